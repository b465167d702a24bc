#!/usr/bin/env bash
# Where the keyboard goes when a window that had it goes, in the real program under jwm, which
# then gives the focus to the window on top, the diagram, on a virtual X display. One case a run:
#   message_dismissed_jwm  the outcome message dismissed with Return: the main window has the
#                          keyboard, and Return there starts a flight
#   about_closed_jwm       a click closes the About window: the same
# Usage: desktop_focus.sh PROGRAM LAYOUT_TOOL SHOTS_FOLDER CASE
set -u
tool="desktop ${4:-}"
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/quendal_windows.sh"

take_case_arguments case "$@"

enter_display 24 1280x1024 "$@"
prepare "$shots_folder"
read_layout "$layout_tool"
start_window_manager jwm
start_program "$program"
find_main_windows
on_screen start "$start_button" "$main_x" "$main_y"

# True when the X server names the main window the focus and jwm names it active.
main_has_keyboard() {
    [ "$(xdotool getwindowfocus 2> /dev/null)" = "$((main))" ] && active_window_is "$main"
}

# The name of window ID, or its id where it has none (the root, a frame).
window_name() {
    xdotool getwindowname "$1" 2> /dev/null || echo "window $1"
}

# After WHAT: the main window has the keyboard, without anything here activating a window, and
# Return pressed there starts a flight. Usage: expect_keyboard_in_main WHAT
expect_keyboard_in_main() {
    local focus
    if ! poll 5 main_has_keyboard; then
        focus=$(xdotool getwindowfocus 2> /dev/null)
        fail "5 s after $1 the keyboard is in \"$(window_name "$focus")\" and jwm names \"$(window_name "$(active_window)")\" active, not the main window"
    fi
    # Start's look once the main window's activation has been drawn.
    sleep 0.3
    capture "$start" "$work/start-idle.png" idle
    keys Return
    wait_for_region changed "$work/start-idle.png" "$start" "$(program_bound "$start_bound")" after-return \
        || fail "Return after $1 started no flight within $(program_bound "$start_bound") s (screenshots: $shots/idle.png, $shots/after-return.png)"
    expect_running "after Return"
}

case $case in
message_dismissed_jwm)
    start_short_flight
    wait_for_message_box box 30
    poll 5 active_window_is "$box" || fail "the outcome message did not have the keyboard within 5 s of coming up"
    keys Return
    poll 3 window_closed Quendal || fail "Return did not close the outcome message"
    expect_keyboard_in_main "the outcome message was dismissed"
    quit_with_ctrl_q "$main"
    pass "once the outcome message was dismissed the main window had the keyboard and Return started a flight"
    ;;

about_closed_jwm)
    open_about
    find_window about 'About Quendal'
    content_origin about_x about_y "$about" "$about_width" "$about_height"
    wait_for_about_animation_end
    poll 5 active_window_is "$about" || fail "the About window did not have the keyboard within 5 s of opening"
    click_control "$about_canvas" "$about_x" "$about_y"
    poll 3 window_closed 'About Quendal' || fail "a click in the About window did not close it within 3 s"
    expect_keyboard_in_main "a click closed the About window"
    quit_with_ctrl_q "$main"
    pass "once a click closed the About window the main window had the keyboard and Return started a flight"
    ;;

*)
    fail "there is no case \"$case\""
    ;;
esac
