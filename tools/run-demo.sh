#!/usr/bin/env bash
# Shows what a calibration computes: the replay tool on the worked example.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native --target calibration-replay -j "$(nproc)" >/dev/null
echo "touches 4 px right of and 3 px above each target on a 1920 x 1080 board, identity block:"
echo "1920 1080 196 105 1732 105 196 969 1000 0 0 0 1000 0 1000" | build/native/tools/calibration-replay
