#!/usr/bin/env bash
# Start-up to the first frame with the cash layer on, as a ratio to the same start with it
# off (goal: at most 1.1: the conversation with the reward server never delays the first
# frame). Each run is a fresh install on the embedded backend: "on" is judged a campaign
# install (the layer starts), "off" an organic one (it never starts). Prints both medians of
# the wall time from exec to exit and their ratio.
#
#   bench/cashlayer_startup.sh [--runs N] GAME
#   e.g. bench/cashlayer_startup.sh build/release/src/App/number-game
set -euo pipefail

runs=15
if [ "${1:-}" = "--runs" ]; then
    runs="$2"
    shift 2
fi
if [ $# -ne 1 ]; then
    sed -n '2,9p' "$0" >&2
    exit 2
fi
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Prints the wall time of one fresh run in microseconds.
time_once() {
    local dir start end
    dir="$(mktemp -d "$work/run.XXXXXX")"
    start=$(date +%s%N)
    if ! "$game" --headless --draw-every-frame --script "$here/quit.txt" --data-dir "$dir" \
        "$@" >/dev/null 2>&1; then
        echo "command failed: $game $*" >&2
        exit 1
    fi
    end=$(date +%s%N)
    rm -rf "$dir"
    echo $(((end - start) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

on=()
off=()
for _ in $(seq "$runs"); do
    on+=("$(time_once)")
    off+=("$(time_once --attribution-network Organic)")
done
on_median=$(printf '%s\n' "${on[@]}" | median)
off_median=$(printf '%s\n' "${off[@]}" | median)
echo "layer on:  median ${on_median} us over ${runs} runs"
echo "layer off: median ${off_median} us over ${runs} runs"
awk -v a="$on_median" -v b="$off_median" 'BEGIN { printf "ratio on/off: %.3f (goal: at most 1.1)\n", a / b }'
