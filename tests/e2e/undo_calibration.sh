#!/usr/bin/env bash
# End to end, the installer's way back: ZorvaneRecord backs the device's calibration up,
# the board calibrates with real touches and writes a new one, ZorvaneRecord restores the
# backup, and the device holds the saved block again (the rest of its record as the
# calibration left it).
# Usage: undo_calibration.sh WINDOWS_BUILD_DIR SOURCE_DIR   Exit 77 when Xvfb cannot start.
set -uo pipefail
source "$(dirname "$0")/../../tools/lib/board_session.sh"
begin_e2e_test "$@"
block_of() { run_windows "$BUILD_DIR/bin/touchparam-show.exe" "Z:$1" | head -n 2; }

run_windows "$BUILD_DIR/bin/ZorvaneRecord.exe" save "Z:$work/backup.bin" || fail "save failed"
cmp -s "$factory" "$work/backup.bin" || fail "the backup is not the device's record as delivered"

start_board || fail "the board did not appear"
touch_at 196 105
touch_at 1722 104
touch_at 189 975
touch_at 1675 1040  # OK
wait_board_exit 30 || fail "the program did not end after OK"
[ "$BOARD_EXIT" = 0 ] || fail "the calibration was not written (exit code $BOARD_EXIT)"
[ "$(block_of "$work/record.bin")" != "$(block_of "$factory")" ] || fail "nothing changed"
cp "$work/record.bin" "$work/calibrated.bin"

run_windows "$BUILD_DIR/bin/ZorvaneRecord.exe" restore "Z:$work/backup.bin" || fail "restore failed"
[ "$(block_of "$work/record.bin")" = "$(block_of "$factory")" ] ||
  fail "the device's block is not the saved one after restore"
# Only the block went back: byte 9 stays as the calibration left it (3, not 23).
differences=$(run_windows "$BUILD_DIR/bin/touchparam-show.exe" "Z:$work/calibrated.bin" "Z:$work/record.bin")
echo "$differences" | grep -qv '^nMap' && fail "restore changed more than the block: $differences"
echo "undo end-to-end passed"
