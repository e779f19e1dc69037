#!/bin/bash
# Times the window's own creation run (bench/window_run, offscreen) against the floor
# (floor_create.c) on about 100k entries, alternating the two, and checks both trees are alike.
# Usage: bench/run_window_create.sh [RUNS] [FS]   (needs cmake, a C compiler, python3)
set -euo pipefail
runs=${1:-5}
fs=${2:-/tmp}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
tools=${QUIMBEL_BENCH_TOOLS:-$(dirname "$repo")/shared/bench}
build=${QUIMBEL_BENCH_BUILD:-$repo/build-bench}
work=$(mktemp -d)
target=$(mktemp -d -p "$fs")
trap 'rm -rf "$work" "$target"' EXIT

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target window_run >/dev/null
cc -O2 -o "$work/floor_create" "$tools/floor_create.c"
python3 "$tools/gen_tree.py" 10 4 8 >"$work/100k.txt"

ms() { python3 -c 'import sys,time; print(int(time.time()*1000))'; }
: >"$work/floor.ms"
: >"$work/window.ms"
: >"$work/gaps.ms"
for i in $(seq "$runs"); do
    rm -rf "$target/floor" "$target/window" && sync
    start=$(ms); "$work/floor_create" "$work/100k.txt" "$target/floor"; end=$(ms)
    echo $((end - start)) >>"$work/floor.ms"
    sync
    line=$(QT_QPA_PLATFORM=offscreen "$build/bench/window_run" "$work/100k.txt" "$target/window")
    echo "$line" | sed -E 's/^run ([0-9]+) ms.*/\1/' >>"$work/window.ms"
    echo "$line" | sed -E 's/.*without a paint ([0-9]+) ms.*/\1/' >>"$work/gaps.ms"
done
bash "$tools/same_tree.sh" "$target/floor" "$target/window" >/dev/null
python3 - "$work" <<'PY'
import statistics, sys
d = sys.argv[1]
read = lambda n: [int(x) for x in open(f"{d}/{n}.ms").read().split()]
floor, window, gaps = statistics.median(read("floor")), statistics.median(read("window")), max(read("gaps"))
print(f"window run of 99,990 entries: median {window:,.0f} ms; floor: median {floor:,.0f} ms; "
      f"ratio {window / floor:.2f} (target <= 1.25); longest time without a paint {gaps} ms "
      f"(target <= 50)")
PY
