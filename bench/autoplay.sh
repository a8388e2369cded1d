#!/usr/bin/env bash
# Autoplay throughput: the whole game headless at the fixed frame time playing N merges
# (windows answered as a hurried player would), timed with /usr/bin/time -v.
# Prints merges per second of wall time, frames per second, peak RSS, and the peak RSS
# as a ratio to the bare SDL scene (bench_bare_first_frame at the same size: SDL, SDL_ttf,
# the same fonts and software renderer; goal: at most 2).
#
#   bench/autoplay.sh [--merges N] [--size WxH] [--game PATH] [--bare PATH]
#   e.g. bench/autoplay.sh --merges 2000
set -euo pipefail

merges=2000
size=540x960
game=build/release/src/App/number-game
bare=build/release/bench/Render/bench_bare_first_frame
while [ $# -gt 0 ]; do
    case "$1" in
        --merges) merges="$2"; shift 2 ;;
        --size) size="$2"; shift 2 ;;
        --game) game="$2"; shift 2 ;;
        --bare) bare="$2"; shift 2 ;;
        *) sed -n '2,10p' "$0" >&2; exit 2 ;;
    esac
done
if [ ! -x "$game" ]; then
    echo "$game not found: build it with cmake --build build/release --target number-game" >&2
    exit 2
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
data=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$data" "$out"' EXIT

/usr/bin/time -v "$game" --headless --size "$size" --data-dir "$data" --seed 1 \
    --autoplay "$merges" >"$out" 2>&1 || { tail -20 "$out" >&2; exit 1; }

summary=$(grep -o 'Autoplay: [0-9]* merges in [0-9]* frames' "$out" | tail -1)
played=$(echo "$summary" | awk '{print $2}')
frames=$(echo "$summary" | awk '{print $5}')
wall=$(grep 'Elapsed (wall clock)' "$out" | awk '{print $NF}')
seconds=$(echo "$wall" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
rss=$(grep 'Maximum resident set size' "$out" | awk '{print $NF}')
user=$(grep 'User time' "$out" | awk '{print $NF}')
echo "merges:       $played of $merges in $frames frames at $size"
echo "wall time:    ${seconds} s (user ${user} s)"
awk -v m="$played" -v f="$frames" -v s="$seconds" \
    'BEGIN { printf "throughput:   %.2f merges/s, %.0f frames/s\n", m / s, f / s }'
echo "peak RSS:     $((rss / 1024)) MiB"
if [ -x "$bare" ]; then
    bare_rss=$(/usr/bin/time -f '%M' "$bare" "$size" 2>&1 >/dev/null | tail -n 1)
    awk -v o="$rss" -v b="$bare_rss" \
        'BEGIN { printf "bare scene:   %.1f MiB peak RSS; ratio %.2f (goal <= 2)\n", b / 1024, o / b }'
fi
