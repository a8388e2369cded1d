#!/usr/bin/env bash
# Start-up time: runs the bare SDL + SDL_ttf first-frame program and a command of ours
# alternately, several times each, and prints both medians (wall time from exec to exit)
# and their ratio (goal: at most 1.5).
#
#   bench/startup.sh [--runs N] [--bare PATH] COMMAND [ARGS...]
#   e.g. bench/startup.sh build/release/src/App/number-game --headless --draw-every-frame \
#            --script bench/quit.txt
#        bench/startup.sh build/release/bench/Render/bench_platform_first_frame
set -euo pipefail

runs=21
bare="build/release/bench/Render/bench_bare_first_frame"
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --bare) bare="$2"; shift 2 ;;
        --) shift; break ;;
        *) break ;;
    esac
done
if [ $# -eq 0 ]; then
    sed -n '2,10p' "$0" >&2
    exit 2
fi
if [ ! -x "$bare" ]; then
    echo "bare baseline $bare not found: build it with cmake --build build/release --target bench_bare_first_frame" >&2
    exit 2
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Prints the wall time of one run in microseconds; a failing run stops the script.
time_once() {
    local start end
    start=$(date +%s%N)
    if ! "$@" >/dev/null 2>&1; then
        echo "command failed: $*" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm the page cache and the dynamic loader's caches first.
time_once "$bare" >/dev/null
time_once "$@" >/dev/null

bare_times=()
ours_times=()
for ((i = 0; i < runs; i++)); do
    bare_times+=("$(time_once "$bare")")
    ours_times+=("$(time_once "$@")")
done

bare_median=$(printf '%s\n' "${bare_times[@]}" | median)
ours_median=$(printf '%s\n' "${ours_times[@]}" | median)
max_rss() {
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1
    else
        echo "?"
    fi
}
awk -v b="$bare_median" -v o="$ours_median" -v n="$runs" -v br="$(max_rss "$bare")" \
    -v orss="$(max_rss "$@")" -v cmd="$*" 'BEGIN {
    printf "runs each:    %d\n", n
    printf "bare:         %.1f ms median, max RSS %s KiB\n", b / 1000, br
    printf "ours:         %.1f ms median, max RSS %s KiB  (%s)\n", o / 1000, orss, cmd
    printf "ratio:        %.2f (goal <= 1.5)\n", o / b
}'
