#!/usr/bin/env bash
# Frame costs side by side with bare SDL2 programs, in one run:
#  1. a window standing still under Xvfb: the game's CPU seconds per second and frames per
#     second (with SDL's renderer of choice, then the software one), against a bare SDL
#     window redrawing a still picture every frame with vsync;
#  2. CPU per frame at 1080 x 1920: the board merging and the board unchanged
#     (bench_merge_frame) against the bare busy frame of bench_render (60 sprites, 40 labels);
#  3. the whole game merging headless at 1080 x 1920 (--autoplay 200): CPU per frame with
#     every frame drawn (--draw-every-frame), against the same bare busy frame, and with
#     frames drawn only on request (the default).
#
#   bench/frames.sh [--build DIR] [--seconds N]
# Needs Xvfb for part 1 (installed here with apt-get when missing).
set -euo pipefail
build=build/release
seconds=12
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        *) sed -n '2,13p' "$0" >&2; exit 2 ;;
    esac
done
game=$build/src/App/number-game
for f in "$game" "$build/bench/Render/bench_bare_window_still" "$build/bench/Render/bench_render" \
         "$build/bench/Number/bench_merge_frame"; do
    [ -x "$f" ] || { echo "$f not found: build $build first" >&2; exit 2; }
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work=$(mktemp -d)
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# CPU seconds (user + system) of a process so far.
cpu_of() { awk '{ print ($14 + $15) / '"$(getconf CLK_TCK)"' }' "/proc/$1/stat"; }

echo "== 1. a still window under Xvfb (${seconds} s, the last $((seconds - 2)) s measured)"
if ! command -v Xvfb >/dev/null; then
    apt-get install -y -qq --no-install-recommends xvfb >/dev/null
fi
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
measure=$((seconds - 2))
DISPLAY=$display SDL_VIDEODRIVER=x11 "$build/bench/Render/bench_bare_window_still" "$seconds" "$measure"
# A fresh player first finishes the novice guide (its hand points on and on), then the game
# panel stands still.
guide=Canvas/NoviceGuideWindow/Content/GameContentZone/GameBoxZone/Item/Btn
printf 'wait 4\ntap %s\nwait 3\ndump %s/a.json\nwait %s\ndump %s/b.json\nquit\n' \
    "$guide" "$work" "$measure" "$work" >"$work/still.txt"
# $1: the name printed; $2: SDL_RENDER_DRIVER ("" lets SDL pick, as a player's run does).
still_game() {
    rm -rf "$work/data" "$work/a.json" "$work/b.json"
    DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$2 "$game" --data-dir "$work/data" \
        --seed 1 --backend off --script "$work/still.txt" --log-level error >/dev/null 2>&1 &
    local pid=$!
    # Start, the guide and its merge are not the still screen: sample from the first dump on.
    until [ -s "$work/a.json" ] || ! kill -0 $pid 2>/dev/null; do sleep 0.05; done
    sleep 0.5
    local cpu0 cpu1 t0 t1
    cpu0=$(cpu_of $pid); t0=$(date +%s.%N)
    sleep "$((measure - 1))"
    cpu1=$(cpu_of $pid); t1=$(date +%s.%N)
    wait $pid
    python3 - "$1" "$work" "$cpu0" "$cpu1" "$t0" "$t1" <<'PY'
import json, sys
name, work, cpu0, cpu1, t0, t1 = sys.argv[1], sys.argv[2], *map(float, sys.argv[3:])
a, b = (json.load(open(f"{work}/{n}.json")) for n in "ab")
fps = (b["frame"] - a["frame"]) / (b["time"] - a["time"])
print(f"game window ({name}): {fps:.1f} frames/s, {(cpu1 - cpu0) / (t1 - t0):.3f} CPU s per s")
PY
}
still_game "SDL's choice" ""
still_game software software

echo "== 2. CPU per frame at 1080 x 1920"
"$build/bench/Render/bench_render" --benchmark_filter=BM_BareSdlFrame \
    --benchmark_out="$work/bare.json" --benchmark_out_format=json >/dev/null 2>&1
"$build/bench/Number/bench_merge_frame" --benchmark_filter='BM_MergeAnimationFrame|BM_BoardIdleFrame' \
    --benchmark_out="$work/merge.json" --benchmark_out_format=json >/dev/null 2>&1
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def cpu_ms(path, name):
    for b in json.load(open(path))["benchmarks"]:
        if b["name"].startswith(name):
            return b["cpu_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
bare = cpu_ms(f"{work}/bare.json", "BM_BareSdlFrame")
merge = cpu_ms(f"{work}/merge.json", "BM_MergeAnimationFrame")
idle = cpu_ms(f"{work}/merge.json", "BM_BoardIdleFrame")
print(f"bare busy frame {bare:.3f} ms; board merging {merge:.3f} ms (ratio {merge / bare:.2f}); "
      f"board unchanged {idle:.4f} ms")
PY

echo "== 3. the whole game merging headless at 1080 x 1920: every frame drawn, and on request"
for mode in every skip; do
    flag=""; [ $mode = every ] && flag=--draw-every-frame
    rm -rf "$work/data"
    /usr/bin/time -v "$game" --headless --size 1080x1920 --data-dir "$work/data" --seed 1 \
        --backend off --autoplay 200 $flag >"$work/$mode.txt" 2>&1
    frames=$(grep -o 'Autoplay: [0-9]* merges in [0-9]* frames' "$work/$mode.txt" | awk '{print $5}')
    cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/$mode.txt")
    echo "$mode: $frames frames, $cpu CPU s" | awk '{ printf "%s %s frames, %.3f ms CPU per frame\n", $1, $2, $4 * 1000 / $2 }'
done
