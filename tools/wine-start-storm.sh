#!/usr/bin/env bash
# Starts one quick GoogleTest case of a Windows build tree through its runner many times,
# many at once, and tallies how each start ended: a start that fails once in thousands is
# invisible in a test run and obvious here.
# Usage: tools/wine-start-storm.sh WINDOWS_BUILD_DIR [STARTS [AT_ONCE]]
#   (default 5000 starts, as many at once as nproc says)
# Prints the tally and each failure's output; exits 1 when any start did not pass.
set -euo pipefail
build=$(cd "$1" && pwd)
starts=${2:-5000}
at_once=${3:-$(nproc)}
program=$build/bin/calibration_tests.exe
case=TouchesMatchTargets.EachTouchMustBeNearestToItsOwnTarget
[ -x "$build/wine-run.sh" ] && [ -f "$program" ] ||
  { echo "wine-start-storm: $build holds no built Windows tree" >&2; exit 2; }

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
export build program case results
start_one() {
  local out status
  out=$("$build/wine-run.sh" "$program" "--gtest_filter=$case" 2>&1)
  status=$?
  if [ "$status" = 0 ] && [[ $out == *"[  PASSED  ] 1 test."* ]]; then
    echo passed
  else
    printf '%s\n' "$out" >"$results/failure-$1"
    if [ -z "$out" ]; then echo "failed, silent, exit $status"; else echo "failed, exit $status"; fi
  fi
}
export -f start_one

begin=$SECONDS
seq "$starts" | xargs -P "$at_once" -I{} bash -c 'start_one {}' >"$results/tally"
sort "$results/tally" | uniq -c
echo "$starts starts, $at_once at once, in $((SECONDS - begin)) s"
for failure in "$results"/failure-*; do
  [ -e "$failure" ] || continue
  echo "--- ${failure##*/}:"
  head -n 20 "$failure"
done
! grep -qv '^passed$' "$results/tally"
