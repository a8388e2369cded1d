#!/usr/bin/env bash
# Builds the sanitizer configuration and runs every test there, then builds the release
# configuration (game, benchmarks) so both stay green.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Line tables are enough for sanitizer reports and keep the debug build quick.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DNUMBER_SANITIZE=ON \
      -DNUMBER_BUILD_BENCH=OFF
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300

# The fuzz targets were built and replayed under the sanitizers above.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUMBER_BUILD_TESTS=OFF \
      -DNUMBER_BUILD_FUZZ=OFF
cmake --build build/release -j "$jobs"
echo "release build ok"
