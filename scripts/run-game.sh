#!/usr/bin/env bash
# Builds the game (release) and starts it in a window. Extra arguments go to number-game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUMBER_BUILD_TESTS=OFF \
      -DNUMBER_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target number-game
exec build/release/src/App/number-game "$@"
