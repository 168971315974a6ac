#!/usr/bin/env bash
# End to end, with real input: the board never writes a wrong map or fails silently.
#   1. Three touches, then the window manager takes the board out of full screen and
#      gives it 1366 x 768: the touches are dropped; the board asks again at the new
#      size, and OK then writes what calibration-replay predicts for that size. Exit 0.
#   2. Three touches on one line, OK: a message box says the touches cannot be used, the
#      board starts again; Escape ends it with exit code 1 and nothing written.
#   3. The device reports itself not connected: its box, then exit code 2.
# Usage: field_safety.sh WINDOWS_BUILD_DIR SOURCE_DIR   Exit 77 when Xvfb cannot start.
set -uo pipefail
source "$(dirname "$0")/../../tools/lib/board_session.sh"
begin_e2e_test "$@"

echo "== 1. a new size after the touches"
fresh_simulated_device
start_board || fail "the board did not appear"
window=$(board_window)
touch_at 196 105
touch_at 1722 104
touch_at 189 975
wmctrl -i -r "$window" -b remove,fullscreen,maximized_vert,maximized_horz
sleep 0.5
xdotool windowsize "$window" 1366 768
sleep 1
read -r X Y WIDTH HEIGHT < <(xdotool getwindowgeometry --shell "$window" |
                             sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')
[ "$WIDTH x $HEIGHT" = "1366 x 768" ] || fail "the board is $WIDTH x $HEIGHT, not 1366 x 768"
screenshot "$work/resized.png"
[ "$(pixel "$work/resized.png" $((X + 1366 - 285 + 40)) $((Y + 768 - 40)))" = "0 0 0" ] ||
  fail "OK is still shown after the size change"
# Targets of 1366 x 768: (136, 76), (1230, 76), (136, 692); touches a few pixels off.
touch_at $((X + 140)) $((Y + 73))
touch_at $((X + 1234)) $((Y + 79))
touch_at $((X + 133)) $((Y + 695))
touch_at $((X + 1366 - 285 + 40)) $((Y + 768 - 40))  # OK
wait_board_exit 30 || fail "the program did not end after OK"
[ "$BOARD_EXIT" = 0 ] || fail "exit code $BOARD_EXIT after a write, not 0"
predicted=$(echo "1366 768 140 73 1234 79 133 695 4100 80 -20480 -120 4050 40960 4096" |
            run_windows "$BUILD_DIR/bin/calibration-replay.exe")
written=$(run_windows "$BUILD_DIR/bin/touchparam-show.exe" "Z:$work/record.bin" | head -n 2)
echo "replay: $predicted"
echo "$written"
read -r -a block <<<"${predicted#*-> }"
[ "$written" = "coefficient block: ${block[*]:0:6}"$'\n'"scale: ${block[6]}" ] ||
  fail "the written block is not the one for 1366 x 768"

echo "== 2. touches the arithmetic refuses"
fresh_simulated_device
start_board || fail "the board did not appear"
touch_at 192 108
touch_at 1728 108
touch_at 960 108  # all three on one line
touch_at 1675 1040  # OK
wait_message_box 10 || fail "no message box after OK with touches on one line"
screenshot "$work/refused.png"
press_key Return
sleep 1
kill -0 "$BOARD_PID" 2>/dev/null || fail "the board closed after refusing the touches"
screenshot "$work/again.png"
[ "$(pixel "$work/again.png" $((192 + 60)) $((108 + 60)))" = "192 192 192" ] ||
  fail "target 0 is not shown again"
[ "$(pixel "$work/again.png" 1675 1040)" = "0 0 0" ] || fail "OK is still shown"
escape_writes_nothing "refused touches"

echo "== 3. no device connected"
fresh_simulated_device
ZORVANE_SIM_DEVICES=0 start_board || fail "the board did not appear"
wait_message_box 10 || fail "no message box for a device that is not connected"
press_key Return
wait_board_exit 30 || fail "the program did not end after the not-connected box"
[ "$BOARD_EXIT" = 2 ] || fail "exit code $BOARD_EXIT with no device, not 2"

echo "field safety end-to-end passed"
