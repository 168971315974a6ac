#!/usr/bin/env bash
# End to end, with real input: the check's result in each language the screen speaks, at the
# smallest and the largest screen (the demo shows 1920 x 1080). Each passes (the factory
# record is some way off, more so on a larger screen; the tolerance takes it), shows its
# buttons where the layout puts them, draws its verdict in the passing colour, and words it
# otherwise than the other languages do, each judged on a screenshot of its own.
# Usage: languages.sh WINDOWS_BUILD_DIR SOURCE_DIR. Exit 77 when Xvfb cannot start.
set -uo pipefail
source "$(dirname "$0")/lib/e2e_session.sh"
BUILD_DIR=$1
SOURCE_DIR=$2
work=$(mktemp -d)
trap 'stop_x_display; rm -rf "$work"' EXIT
fresh_simulated_device || fail "no factory record from the simulated frame"

for size in 800x600 3840x2160; do
  width=${size%x*} height=${size#*x}
  stop_x_display
  if ! start_x_display "$width" "$height"; then
    echo "SKIPPED: Xvfb cannot start here, so there is no display for real input"
    exit 77
  fi
  read -r improve_x improve_y <<<"$(check_button improve "$width" "$height")"
  for spoken in en de zh-Hans; do
    echo "== $spoken at $size"
    export ZORVANE_LANGUAGE=$spoken
    start_check --tolerance 300 || fail "the check did not appear"
    finger_touch_check_targets "$width" "$height" || fail "no targets to touch"
    sleep 1
    shot=$work/check-$spoken-$size.png
    screenshot "$shot"
    press_key Escape
    wait_program_exit 30 || fail "the check did not end on Escape"
    [ "$PROGRAM_EXIT" = 0 ] || fail "exit code $PROGRAM_EXIT, not 0 within the tolerance"
    [ "$(pixel "$shot" "$improve_x" "$improve_y")" != "0 0 0" ] ||
      fail "no Improve button at ($improve_x, $improve_y)"
    # The verdict's line: its band a tenth of the height from 3/10 of it, in green.
    band=$work/verdict-$spoken-$size.png
    convert "$shot" -crop "${width}x$((height / 10))+0+$((height * 3 / 10 - height / 40))" \
      +repage "$band"
    green=$(convert "$band" -format '%[fx:int(255*maxima.g)] %[fx:int(255*maxima.r)]' info:)
    [ "${green%% *}" -ge 150 ] || fail "no verdict in the passing colour ($green)"
  done
  unset ZORVANE_LANGUAGE
  for other in de zh-Hans; do
    difference=$(compare -metric AE "$work/verdict-en-$size.png" "$work/verdict-$other-$size.png" \
      null: 2>&1)
    [ "${difference%% *}" != 0 ] || fail "$other at $size says what English says, pixel for pixel"
  done
done
echo "PASS: the check speaks English, German and Chinese at 800 x 600 and 3840 x 2160"
