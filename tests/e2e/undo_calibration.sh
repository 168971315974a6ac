#!/usr/bin/env bash
# End to end, the installer's way back, with every write keeping what it replaced in the
# machine's store of backups:
#   1. The board calibrates with real touches; its backup in the store is the record the
#      frame held before, as the frame delivered it.
#   2. ZorvaneRecord undo puts that record back byte for byte (byte 9 too, which the
#      board's write reduced); a second undo puts back what the first one replaced.
#   3. The check's Put back, by touch: the newest backup (what the second undo replaced)
#      comes back byte for byte, what it replaced is saved first, and the check starts
#      again.
#   4. ZorvaneRecord restore of a file leaves a backup of what it replaced.
# Usage: undo_calibration.sh WINDOWS_BUILD_DIR SOURCE_DIR   Exit 77 when Xvfb cannot start.
set -uo pipefail
source "$(dirname "$0")/lib/e2e_session.sh"
begin_e2e_test "$@"

store=$(backup_store) || fail "ZorvaneRecord names no store of backups"
[ -n "$store" ] || fail "ZorvaneRecord names no store of backups"
listing() { ls "$store" 2>/dev/null; }

echo "== 1. the board backs up what it replaces"
before=$(listing)
start_board || fail "the board did not appear"
touch_at 196 105
touch_at 1722 104
touch_at 189 975
touch_at 1675 1040  # OK
wait_program_exit 30 || fail "the program did not end after OK"
[ "$PROGRAM_EXIT" = 0 ] || fail "the calibration was not written (exit code $PROGRAM_EXIT)"
cmp -s "$work/record.bin" "$factory" && fail "nothing changed"
cp "$work/record.bin" "$work/calibrated.bin"
board_backup=$(new_backups "$store" "$before" board)
[ "$(echo "$board_backup" | grep -c .)" = 1 ] || fail "not one board backup: '$board_backup'"
cmp -s "$board_backup" "$factory" || { cmp -l "$board_backup" "$factory"; fail "the board's backup is not the record before"; }

echo "== 2. undo, twice"
record_tool undo || fail "undo failed"
cmp -s "$work/record.bin" "$factory" || fail "undo did not put the record back byte for byte"
record_tool undo || fail "the second undo failed"
cmp -s "$work/record.bin" "$work/calibrated.bin" ||
  fail "the second undo did not put back what the first one replaced"

echo "== 3. Put back by touch on the check's screen"
before=$(listing)
start_check || fail "the check did not appear"
finger_touch_check_targets
touch_at $(check_button putback)  # Put back...
sleep 1
touch_at 960 416  # the newest backup: what the second undo replaced
sleep 2
cmp -s "$work/record.bin" "$factory" || fail "Put back did not put the record back byte for byte"
replaced=$(new_backups "$store" "$before" putback)
[ -n "$replaced" ] && cmp -s "$replaced" "$work/calibrated.bin" ||
  fail "Put back did not save what it replaced first"
finger_touch_check_targets  # the check starts again after a put-back
sleep 1
press_key Escape
wait_program_exit 30 || fail "the check did not end on Escape"
[ "$PROGRAM_EXIT" = 0 ] || [ "$PROGRAM_EXIT" = 1 ] ||
  fail "exit code $PROGRAM_EXIT: the check after the put-back did not reach its result"

echo "== 4. restore keeps what it replaced"
before=$(listing)
record_tool restore "Z:$work/calibrated.bin" >/dev/null || fail "restore failed"
cmp -s "$work/record.bin" "$work/calibrated.bin" || fail "restore did not put the file back"
replaced=$(new_backups "$store" "$before" restore)
[ -n "$replaced" ] && cmp -s "$replaced" "$factory" ||
  fail "restore did not save what it replaced first"
echo "undo end-to-end passed"
