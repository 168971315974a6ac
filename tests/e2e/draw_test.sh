#!/usr/bin/env bash
# End to end, with real input: ZorvaneCheck --draw. A stroke that the frame loses for 60 ms
# at x = 900 is one break there; a stroke drawn after a pause is none; a touch held still
# for 6 seconds is a stuck touch. The report gets a row for each; Escape ends the test
# with exit code 6.
# Usage: draw_test.sh WINDOWS_BUILD_DIR SOURCE_DIR. Exit 77 when Xvfb cannot start.
set -uo pipefail
source "$(dirname "$0")/lib/e2e_session.sh"
begin_e2e_test "$1" "$2"
report=$work/draw.csv

start_check --draw --report "Z:$report" || fail "the draw test did not appear"
draw_stroke 300 400 1500 900
sleep 0.5
draw_stroke 300 600 1500
hold_touch 1200 800 6
sleep 1
screenshot "$work/draw-test.png"
press_key Escape
wait_program_exit 30 || fail "the draw test did not end on Escape"
[ "$PROGRAM_EXIT" = 6 ] || fail "exit code $PROGRAM_EXIT after a break and a stuck touch, not 6"

rows=$(tail -n +2 "$report" | tr -d '\r')
echo "$rows"
[ "$(echo "$rows" | wc -l)" = 2 ] || fail "not one row for the break and one for the stuck touch"
echo "$rows" | grep -q ',1920x1080,break,,,900,400,,,$' || fail "no break row at (900, 400)"
echo "$rows" | grep -q ',1920x1080,stuck,,,1200,800,,,$' || fail "no stuck row at (1200, 800)"

cp "$work/draw-test.png" "${E2E_SCREENSHOTS:-$work}/" 2>/dev/null
echo "draw test end-to-end passed"
