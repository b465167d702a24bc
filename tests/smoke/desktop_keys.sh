#!/usr/bin/env bash
# Keys and the mouse in the real program under a window manager (openbox) on a virtual X
# display. One case a run:
#   space_after_start      Start clicked, then Space twice: the flight runs on, Stop enabled
#   quit_during_about      Ctrl+Q during the About window's opening animation quits at once
#   popup_row_then_return  a row of a pop-up menu chosen with the mouse, then Return: a flight starts
#   quit_from_main         Ctrl+Q in the main window quits with status 0
#   quit_from_diagram      Ctrl+Q in the diagram quits with status 0
#   quit_from_about        Ctrl+Q in the About window quits with status 0
#   return_after_start_jwm under jwm, which gives a window the keyboard as it maps it: after
#                          start-up the main window has the keyboard, and Return starts a flight
# Usage: desktop_keys.sh PROGRAM LAYOUT_TOOL SHOTS_FOLDER CASE
set -u
tool="desktop ${4:-}"
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/quendal_windows.sh"

take_case_arguments case "$@"

enter_display 24 1280x1024 "$@"
prepare "$shots_folder"
read_layout "$layout_tool"
if [ "$case" = return_after_start_jwm ]; then
    start_window_manager jwm
else
    start_window_manager
fi
start_program "$program"
find_main_windows
on_screen start "$start_button" "$main_x" "$main_y"
on_screen stop "$stop_button" "$main_x" "$main_y"

# The buttons' idle looks, the main window active: Start enabled, Stop disabled.
capture_idle_buttons() {
    activate "$main"
    sleep 0.3
    capture "$start" "$work/start-idle.png" idle
    crop "$shots/idle.png" "$stop" "$work/stop-idle.png"
}

# After Ctrl+Q, sent at the moment SENT (now_us) during the About window's animation, which
# cannot have ended before the moment DEADLINE: looks at the About window until the program shows
# no window. The windows must go within quit_bound of Ctrl+Q, and the animation
# must stop: 1, the reason in `drew_on`, when the windows stayed, or the About window drew on
# three looks in a row, or showed the animation's last pictures; 0 when the windows went by
# DEADLINE, or after a look at a still About window; 2 when the looks were too few to tell.
drew_on=
watch_about_after_ctrl_q() {
    local sent=$1 deadline=$2 gone_by changes=0 still=0 looks=0 x y w h rect=
    gone_by=$((sent + $(microseconds "$(program_bound "$quit_bound")")))
    rm -f "$work/about-look-last.png" "$shots"/about-after-ctrl-q-*.png
    while true; do
        if no_window_left; then
            [ "$(now_us)" -le "$deadline" ] && return 0
            [ $still -ge 1 ] && return 0
            return 2
        fi
        if [ "$(now_us)" -gt "$gone_by" ]; then
            drew_on="the program's windows were still up $(ms_since "$sent") ms after Ctrl+Q, past the bound of $(program_bound "$quit_bound") s"
            return 1
        fi
        # The content, at the bottom of the client window. (A look at the window alone can hang
        # in ImageMagick while the window goes.)
        if [ -z "$rect" ] && read -r x y w h <<< "$(geometry "$about")" && [ -n "$h" ]; then
            rect="${about_width}x${about_height}+$x+$((y + h - about_height))"
        fi
        if [ -n "$rect" ] && import -window root -crop "$rect" +repage "$work/about-look.png" 2> /dev/null; then
            looks=$((looks + 1))
            if [ -f "$work/about-look-last.png" ]; then
                count_differing "$work/about-look-last.png" "$work/about-look.png"
                if [ "$differing" = 0 ]; then
                    changes=0
                    still=$((still + 1))
                else
                    changes=$((changes + 1))
                    still=0
                fi
            fi
            cp "$work/about-look.png" "$shots/about-after-ctrl-q-$looks.png"
            mv "$work/about-look.png" "$work/about-look-last.png"
            if [ $changes -ge 3 ]; then
                drew_on="the About window went on drawing after Ctrl+Q, three looks in a row (screenshots: $shots/about-after-ctrl-q-*.png)"
                return 1
            fi
            # Only a look that changed can have brought the pictures.
            if [ $still = 0 ] && about_pictures_in "$work/about-look-last.png" 0 0; then
                drew_on="the About window drew the last pictures of its animation after Ctrl+Q (screenshot: $shots/about-after-ctrl-q-$looks.png)"
                return 1
            fi
        fi
        sleep "$poll_step"
    done
}

case $case in
space_after_start)
    capture_idle_buttons
    click_control "$start_button" "$main_x" "$main_y"
    wait_for_region changed "$work/start-idle.png" "$start" 3 after-start \
        || fail "a click on Start started no flight (screenshot: $shots/after-start.png)"
    keys space
    sleep 0.3
    keys space
    sleep 1.5
    expect_running "after Start was clicked and Space pressed twice"
    screenshot after-spaces
    crop "$shots/after-spaces.png" "$start" "$work/start-now.png"
    crop "$shots/after-spaces.png" "$stop" "$work/stop-now.png"
    count_differing "$work/stop-idle.png" "$work/stop-now.png"
    [ "$differing" != 0 ] \
        || fail "after Start and Space twice, Stop looks disabled as when idle: the flight was stopped (screenshots: $shots/idle.png, $shots/after-spaces.png)"
    count_differing "$work/start-idle.png" "$work/start-now.png"
    [ "$differing" != 0 ] \
        || fail "after Start and Space twice, Start looks enabled as when idle: no flight runs (screenshots: $shots/idle.png, $shots/after-spaces.png)"
    quit_with_ctrl_q "$main"
    pass "Space after Start left the flight running"
    ;;

quit_during_about)
    # The animation draws a dot a tick, 84 ticks, so it cannot end sooner than 1.35 s after the
    # About window came on the screen. Ctrl+Q goes in within 0.7 s of that, in the window that
    # has the keyboard (every window quits on it), and the animation must stop: the windows gone
    # before it could have ended, or the About window still, never showing its last pictures.
    # The program's answers are bounded and fail past the bound: the About window shown within
    # a second of its command, the windows gone within a second of Ctrl+Q. Only when the case's
    # own looks and xdotool were too slow to send Ctrl+Q in time, or to tell, does it start the
    # program again and try once more, three times in all, then skip.
    cut_about_pictures
    for attempt in 1 2 3; do
        poll_step=0.1
        if [ $attempt -gt 1 ]; then
            restart_program "$program"
            find_main_windows
        fi
        # Short steps: every 0.1 s lost here is lost from the animation.
        poll_step=0.02
        choose_about
        expect_about_shown
        keys ctrl+q
        sent=$(now_us)
        late=$(((sent - about_shown_after) / 1000))
        if [ $late -ge 700 ]; then
            too_slow="Ctrl+Q went in only $late ms after the About window showed: the case's looks and xdotool took that long"
            echo "$tool: try $attempt: $too_slow" >&2
            expect_quit "$sent" "Ctrl+Q late in the About window's animation"
            continue
        fi
        watch_about_after_ctrl_q "$sent" $((about_shown_after + 1350000))
        case $? in
        1) fail "Ctrl+Q, sent $late ms after the About window showed, did not end the animation: $drew_on" ;;
        2)
            too_slow="the case's looks at the About window were too few to tell before its windows went, $(ms_since "$sent") ms after Ctrl+Q"
            echo "$tool: try $attempt: $too_slow" >&2
            expect_quit "$sent" "Ctrl+Q in the About window's animation"
            continue
            ;;
        esac
        closed=$(ms_since "$sent")
        expect_exit 0 "$(program_bound "$exit_bound")" "Ctrl+Q during the About window's animation"
        pass "Ctrl+Q $late ms after the About window showed closed the windows within $closed ms and ended the program within $(ms_since "$sent") ms"
    done
    skip "in three tries the case's tools were too slow to press Ctrl+Q early in the About window's animation, or to tell; last: $too_slow"
    ;;

popup_row_then_return)
    on_screen origin_menu_rect "$origin_menu" "$main_x" "$main_y"
    capture_idle_buttons
    crop "$shots/idle.png" "$origin_menu_rect" "$work/origin-before.png"
    # Row 3: "Near Earth Asteroid, 20 kms".
    choose_row "$origin_menu" 3 "$origin_menu_rows"
    wait_for_region changed "$work/origin-before.png" "$origin_menu_rect" 2 row-chosen \
        || fail "the origin's pop-up menu shows the same row after a click on another (screenshot: $shots/row-chosen.png)"
    keys Return
    wait_for_region changed "$work/start-idle.png" "$start" 3 after-return \
        || fail "Return after a row chosen with the mouse started no flight (screenshots: $shots/row-chosen.png, $shots/after-return.png)"
    quit_with_ctrl_q "$main"
    pass "Return after a row chosen with the mouse started a flight"
    ;;

quit_from_main)
    quit_with_ctrl_q "$main"
    pass "Ctrl+Q in the main window quit"
    ;;

quit_from_diagram)
    quit_with_ctrl_q "$diagram"
    pass "Ctrl+Q in the diagram quit"
    ;;

quit_from_about)
    open_about
    find_window about 'About Quendal'
    content_origin about_x about_y "$about" "$about_width" "$about_height"
    wait_for_about_animation_end
    quit_with_ctrl_q "$about"
    pass "Ctrl+Q in the About window quit"
    ;;

return_after_start_jwm)
    # The diagram maps after the main window; jwm would give it the keyboard. Nothing here
    # activates a window: the keyboard is where start-up left it.
    poll 5 active_window_is "$main" || fail "the main window did not have the keyboard within 5 s of start-up (active: $(active_window), diagram: $((diagram)))"
    [ "$(xdotool getwindowfocus 2> /dev/null)" = "$((main))" ] || fail "jwm names the main window active, but the keyboard is in window $(xdotool getwindowfocus)"
    capture "$start" "$work/start-idle.png" idle
    keys Return
    wait_for_region changed "$work/start-idle.png" "$start" 3 after-return \
        || fail "Return after start-up started no flight (screenshots: $shots/idle.png, $shots/after-return.png)"
    expect_running "after Return"
    quit_with_ctrl_q "$main"
    pass "after start-up under jwm the main window had the keyboard and Return started a flight"
    ;;

*)
    fail "there is no case \"$case\""
    ;;
esac
