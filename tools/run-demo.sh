#!/usr/bin/env bash
# Runs the installer's workflow under Wine on the simulated touch frame: back the
# device's calibration up with ZorvaneRecord, calibrate with the board, show what
# changed, restore the backup, and show that the calibration is back.
#   With a display ($DISPLAY): the board opens for you to calibrate with the mouse.
#   Without one: starts Xvfb and openbox, plays a calibration whose touches land a few
#   pixels off each target, and saves a screenshot of each step.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
./tools/setup.sh

echo "building (first run: a few minutes)..."
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j "$(nproc)" --target ZorvaneController ZorvaneRecord ZorvaneLib >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target touchparam-show >/dev/null
BUILD_DIR=$root/build/windows-x64
show=$root/build/native/tools/touchparam-show
source tools/lib/board_session.sh

out=$root/demo-output/$(date +%Y%m%d-%H%M%S)
mkdir -p "$out"
# The frame starts from a factory record: a realistic block, byte 9 = 23.
save_factory_record "$out/before.bin"
cp "$out/before.bin" "$out/ZorvaneSim.bin"
export ZORVANE_SIM_RECORD=$out/ZorvaneSim.bin ZORVANE_SIM_LOG=$out/device-calls.log
record() { "$BUILD_DIR/wine-run.sh" "$BUILD_DIR/bin/ZorvaneRecord.exe" "$@" | tr -d '\r'; }

echo
echo "== 1. back up the device's calibration: ZorvaneRecord save backup.bin =="
record save "Z:$out/backup.bin"
echo
echo "== 2. calibrate: ZorvaneController =="
if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "The board opens on $DISPLAY: touch (click) each target, then OK (or Exit)."
  ZORVANE_WINE_DRIVER=x11 "$BUILD_DIR/wine-run.sh" "$BUILD_DIR/bin/ZorvaneController.exe"
else
  trap stop_x_display EXIT
  start_x_display 1920 1080 || { echo "Xvfb cannot start here; no display to show the board on"; exit 1; }
  echo "No display: playing a calibration on a virtual 1920 x 1080 screen."
  start_board || { echo "the board did not appear"; exit 1; }
  screenshot "$out/0-start.png"
  step=1
  for touch in "196 105" "1722 104" "189 975"; do
    touch_at $touch
    screenshot "$out/$step-touched-$(echo "$touch" | tr ' ' 'x').png"
    step=$((step + 1))
  done
  touch_at 1675 1040  # OK
  wait_board_exit 30 || { echo "the program did not end after OK"; exit 1; }
  echo "Touches (196, 105), (1722, 104), (189, 975) for targets (192, 108), (1728, 108), (192, 972)."
  echo "The board ended with exit code $BOARD_EXIT (0: a calibration was written)."
  echo "Screenshots of each step: $out"
fi
cp "$out/ZorvaneSim.bin" "$out/calibrated.bin"

echo
echo "== 3. what the calibration changed on the device =="
"$show" "$out/before.bin" "$out/calibrated.bin"
echo
echo "== 4. undo it: ZorvaneRecord restore backup.bin =="
record restore "Z:$out/backup.bin"
echo
echo "== 5. the device now, against the backup =="
"$show" "$out/backup.bin" "$out/ZorvaneSim.bin"
echo "(byte 9 keeps the last digit the board stored: only the calibration goes back)"
echo
echo "== the device's record now, decoded: ZorvaneRecord show =="
record show
echo
echo "device calls: $out/device-calls.log"
