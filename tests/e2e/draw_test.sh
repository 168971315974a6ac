#!/usr/bin/env bash
# End to end, with real input: ZorvaneCheck --draw.
#   1. A touch held still for 7 seconds, then for 5.5 on the same spot: one stuck touch,
#      one row with its longest hold. (One down before the test opens is held from its
#      start: the window tests show it, as Wine tells a new window of no press made before.)
#   2. Three strokes that the frame loses for 60 ms near x = 900: three breaks, named as a
#      strip where they are; a stroke drawn after a pause is none.
#   3. A tap and, at once, a stroke from the same spot (a double click to Windows): the
#      stroke is drawn.
# The report gets a summary and a row per finding; Escape ends the test with exit code 6.
# Usage: draw_test.sh WINDOWS_BUILD_DIR SOURCE_DIR. Exit 77 when Xvfb cannot start.
set -uo pipefail
source "$(dirname "$0")/lib/e2e_session.sh"
begin_e2e_test "$1" "$2"
report=$work/draw.csv

start_check --draw --report "Z:$report" || fail "the draw test did not appear"
echo "== 1. a touch held twice on one spot"
hold_touch 1700 250 7
sleep 0.5
hold_touch 1702 251 5.5

echo "== 2. breaks near x = 900"
for y in 400 550 700; do draw_stroke 300 "$y" 1500 900; sleep 0.5; done
draw_stroke 300 850 1500

echo "== 3. a tap, then at once a stroke from the same spot"
xdotool mousemove 600 980 mousedown 1 sleep 0.05 mouseup 1 sleep 0.08 mousedown 1 \
  sleep 0.02 mousemove 600 1000 sleep 0.02 mousemove 600 1020 sleep 0.02 mousemove 600 1040 \
  sleep 0.02 mouseup 1
sleep 1
screenshot "$work/draw-test.png"
stroke=$(pixel "$work/draw-test.png" 600 1030)
[ "$stroke" = "0 255 255" ] || fail "the stroke after the tap is not drawn (pixel $stroke)"

press_key Escape
wait_program_exit 30 || fail "the draw test did not end on Escape"
[ "$PROGRAM_EXIT" = 6 ] || fail "exit code $PROGRAM_EXIT after breaks and a stuck touch, not 6"

rows=$(tail -n +2 "$report" | tr -d '\r')
echo "$rows"
kinds=$(echo "$rows" | cut -d, -f12 | sort | uniq -c | awk '{print $2 "=" $1}' | tr '\n' ' ')
[ "$kinds" = "break=3 cluster=1 outcome=1 stuck=1 summary=1 " ] ||
  fail "not a summary, three breaks, a strip, a stuck touch and the outcome: $kinds"
echo "$rows" | grep -Eq ',break,(8[89][0-9]|90[0-9]),(400|550|700),' || fail "no break near x = 900"
echo "$rows" | grep -Eq ',cluster,(8[89][0-9]|90[0-9]),,' || fail "the strip is not named near x = 900"
held=$(echo "$rows" | grep ',stuck,1700,250,' | cut -d, -f15)
[ -n "$held" ] && awk -v h="$held" 'BEGIN { exit !(h >= 6.5 && h < 8) }' ||
  fail "the stuck touch is not held its longest hold, 7 s (held: $held s)"

cp "$work/draw-test.png" "${E2E_SCREENSHOTS:-$work}/" 2>/dev/null
echo "draw test end-to-end passed"
