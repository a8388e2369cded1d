#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (ASan + UBSan) and runs each for a
# while. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
seconds=${1:-60}
shift || true
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNUMBER_SANITIZE=ON -DNUMBER_LIBFUZZER=ON -DNUMBER_BUILD_TESTS=OFF -DNUMBER_BUILD_BENCH=OFF
cmake --build build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(find build/fuzz/fuzz -type f -executable -name 'fuzz_*' -printf '%f\n' | sort)
fi
for target in "${targets[@]}"; do
    binary=$(find build/fuzz/fuzz -type f -name "$target" | head -1)
    corpus_src=$(grep -rl "NAME $target" fuzz --include=CMakeLists.txt | head -1 | xargs dirname)
    work="build/fuzz/corpus/$target"
    mkdir -p "$work"
    echo "== $target ($seconds s)"
    "$binary" -max_total_time="$seconds" -print_final_stats=1 "$work" "$corpus_src"/corpus_* 
done
