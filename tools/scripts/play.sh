#!/usr/bin/env bash
# Builds the game and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELO_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
cd build/bin
exec ./pelo13c
