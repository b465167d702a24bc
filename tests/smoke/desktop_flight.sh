#!/usr/bin/env bash
# A whole short flight in the real program on a virtual X display of DEPTH bits under a window
# manager (openbox): 100 m of iron, chosen with the mouse and the keyboard, flies until its
# outcome message, OK closes that, and Ctrl+Q quits with status 0. The program's output must
# hold no sanitizer report.
#
# What the flight draws is looked at: first its track over the globe, then, with the outcome
# message up, the main window's canvas must show what the program's own canvas holds after the
# same flight, as the scenario driver (quendal-scenario, beside the layout tool) flies it on
# the offscreen platform: every pixel that no other window covers, within what a display of
# DEPTH bits can show of its colour.
# Usage: desktop_flight.sh PROGRAM LAYOUT_TOOL SHOTS_FOLDER DEPTH
set -u
tool="desktop flight at depth ${4:-}"
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/quendal_windows.sh"

take_case_arguments depth "$@"

enter_display "$depth" 1280x1024 "$@"
prepare "$shots_folder"
read_layout "$layout_tool"
scenario_tool="$(dirname "$layout_tool")/quendal-scenario"
[ -x "$scenario_tool" ] || fail "there is no scenario driver at $scenario_tool"

# The canvas as the program holds it once the outcome message is up, flown offscreen.
reference="$work/flight-reference.png"
printf '%s\n' 'set Window1 EditFieldDia 100' 'select Window1 PopupMenuType Iron' \
    'click Window1 PushButtonStart' 'run-until message 60000' "snapshot Window1 Canvas1 $reference" \
    | "$scenario_tool" > "$work/reference.out" 2> "$work/reference.log"
grep -q '^message: ' "$work/reference.out" && [ -s "$reference" ] \
    || { cat "$work/reference.out" "$work/reference.log" >&2; fail "the scenario driver did not fly the flight to its message"; }

start_window_manager
start_program "$program"
find_main_windows

# The part of the main window's canvas within its content, on the screen, and how far its
# corner lies from the canvas's own.
corner_of canvas_x canvas_y "$main_canvas"
canvas_width=${main_canvas%%x*}
canvas_height=${main_canvas#*x}
canvas_height=${canvas_height%%+*}
shown_width=$((canvas_width < main_width - canvas_x ? canvas_width : main_width - canvas_x))
shown_height=$((canvas_height < main_height - canvas_y ? canvas_height : main_height - canvas_y))
on_screen canvas_rect "${shown_width}x${shown_height}+$canvas_x+$canvas_y" "$main_x" "$main_y"

# The main window's controls other than the canvas, which lie over it and change as a flight
# starts, in the canvas's coordinates: their places, and what their widgets cover beyond.
control_masks=()
for name in "${layout_controls[@]}"; do
    [[ $name == Window1_* && $name != Window1_Canvas1* ]] || continue
    rect="layout_$name"
    corner_of x y "${!rect}"
    size=${!rect%%+*}
    x=$((x - canvas_x)) y=$((y - canvas_y))
    control_masks+=(-draw "rectangle $x,$y $((x + ${size%%x*} - 1)),$((y + ${size#*x} - 1))")
done

# Paints black over every part of IMAGE, the canvas's shown part, that a control or a frame of
# the program's other windows covers, and writes OUT. Usage: mask_others IMAGE OUT
mask_others() {
    local id fx fy fw fh draws=("${control_masks[@]}")
    for id in $(stacking); do
        [ "$id" = "$((main))" ] && continue
        read -r fx fy fw fh <<< "$(frame_geometry "$id")"
        [ -n "$fh" ] || continue
        fx=$((fx - main_x - canvas_x)) fy=$((fy - main_y - canvas_y))
        draws+=(-draw "rectangle $fx,$fy $((fx + fw - 1)),$((fy + fh - 1))")
    done
    convert "$1" -crop "${shown_width}x${shown_height}+0+0" +repage -fill black "${draws[@]}" "$2" 2> /dev/null \
        || fail "could not mask $1"
}

# The globe with the inputs set, as the flight begins there.
type_diameter 100
choose_row "$type_menu" 3 "$type_menu_rows"
capture "$canvas_rect" "$work/globe.png" globe
mask_others "$work/globe.png" "$shots/globe-masked.png"

# The track over the globe: a look at the canvas that differs from the globe in a few pixels.
# The whole canvas changes once the close-up begins, about 4 s after Start; a look at that first
# shows a flight that drew no track.
click_control "$start_button" "$main_x" "$main_y"
clicked=$(now_us)
track_pixels=0
globe_look() {
    capture "$canvas_rect" "$work/look.png" globe-phase
    mask_others "$work/look.png" "$shots/look-masked.png"
    count_differing "$shots/globe-masked.png" "$shots/look-masked.png"
    track_pixels=$differing
    [ "$differing" -gt 0 ]
}
poll "$(program_bound "$start_bound")" globe_look \
    || fail "the canvas showed no track over the globe within $(program_bound "$start_bound") s of Start (screenshot: $shots/globe-phase.png)"
if [ "$track_pixels" -gt 2000 ]; then
    [ "$(ms_since "$clicked")" -lt 3000 ] \
        || skip "the case's first look at the globe after Start came only $(ms_since "$clicked") ms after it, when the close-up may have begun"
    fail "the first look after Start, $(ms_since "$clicked") ms after it, differs from the globe in $track_pixels pixels: no track over the globe, or the close-up began at once (screenshot: $shots/globe-phase.png)"
fi

wait_for_message_box box 30
screenshot message
crop "$shots/message.png" "$canvas_rect" "$work/canvas.png"
mask_others "$work/canvas.png" "$shots/canvas-masked.png"
cp "$reference" "$shots/program-canvas.png"
mask_others "$reference" "$shots/program-canvas-masked.png"
# A display of 15 or 16 bits keeps 5 or 6 bits of each colour part, so a part may be off by 8
# of 255; one of 30 bits keeps 10, read back as 16 and off in the last of them.
fuzz=()
[ "$depth" -lt 24 ] && fuzz=(-fuzz 4%)
[ "$depth" -gt 24 ] && fuzz=(-fuzz 0.5%)
differing=$(compare -metric AE "${fuzz[@]}" "$shots/program-canvas-masked.png" "$shots/canvas-masked.png" null: 2>&1)
[[ $differing =~ ^[0-9.e+]+$ ]] || fail "could not compare the canvas with the program's own: $differing"
[ "$differing" = 0 ] \
    || fail "with the outcome message up, the canvas differs from the program's own picture of the same flight in $differing pixels (screenshot: $shots/message.png; the program's: $shots/program-canvas.png)"

activate "$box"
keys Return
poll 3 window_closed Quendal || fail "Return did not close the outcome message (screenshot: $shots/message.png)"
expect_running "after its outcome message closed"
quit_with_ctrl_q "$main"
pass "drew its track over the globe in $track_pixels pixels, then what the program's canvas holds; showed its outcome and quit"
