#!/bin/bash
# Times create_tree against the floor (floor_create.c) on tmpfs and on /tmp, for about
# 10k and 100k entries, and checks that both create the same tree.
# Usage: bench/run_create.sh [ROUNDS [RUNS_PER_ROUND]]   (needs cmake, a C compiler, python3, hyperfine)
# QUIMBEL_BENCH_BUILD chooses the Release build folder (default build-bench), QUIMBEL_BENCH_TOOLS
# the shared measuring tools (default ../shared/bench beside the repository), QUIMBEL_BENCH_FS the
# file systems (default "/dev/shm /tmp").
set -euo pipefail
rounds=${1:-6}
runs=${2:-4}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
tools=${QUIMBEL_BENCH_TOOLS:-$(dirname "$repo")/shared/bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build=${QUIMBEL_BENCH_BUILD:-$repo/build-bench}
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target create_tree create_filled >/dev/null
create_tree="$build/bench/create_tree"
create_filled="$build/bench/create_filled"
cc -O2 -o "$work/floor_create" "$tools/floor_create.c"
python3 "$tools/gen_tree.py" 10 3 8 >"$work/10k.txt"
python3 "$tools/gen_tree.py" 10 4 8 >"$work/100k.txt"

# The machine may be shared: rounds of a few runs of each program, alternating, so that a
# change of load weighs on both; the median is taken over all runs. The sync after removing
# the previous tree keeps its write-back out of the next timed run.
measure() {
    local desc=$1 ours=$2 floor=$3
    for round in $(seq "$rounds"); do
        hyperfine -N --warmup 2 --runs "$runs" --style none \
            --prepare "sh -c 'rm -rf $ours $floor && sync'" \
            --export-json "$work/round$round.json" \
            -n create_tree "$create_tree $desc $ours" \
            -n create_filled "$create_filled $desc $ours" \
            -n floor "$work/floor_create $desc $floor" >/dev/null
    done
    python3 - "$work"/round*.json <<'PY'
import json, statistics, sys
times = {}
for name in sys.argv[1:]:
    for result in json.load(open(name))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
ours, filled, floor = (statistics.median(times[c]) * 1000
                       for c in ("create_tree", "create_filled", "floor"))
print(f"median of {len(times['floor'])} runs: create_tree {ours:.1f} ms, "
      f"floor {floor:.1f} ms, ratio {ours / floor:.2f}; "
      f"filled in: create_filled {filled:.1f} ms, ratio {filled / floor:.2f}")
PY
    rm -f "$work"/round*.json
}

for fs in ${QUIMBEL_BENCH_FS:-/dev/shm /tmp}; do
    ours="$fs/quimbel-bench-ours.$$"
    floor="$fs/quimbel-bench-floor.$$"
    for shape in 10k 100k; do
        echo "== $shape entries on $fs"
        measure "$work/$shape.txt" "$ours" "$floor"
        rm -rf "$ours" "$floor"
        "$create_tree" "$work/$shape.txt" "$ours"
        "$work/floor_create" "$work/$shape.txt" "$floor"
        "$tools/same_tree.sh" "$ours" "$floor"
        rm -rf "$ours"
        "$create_filled" "$work/$shape.txt" "$ours"
        "$tools/same_tree.sh" "$ours" "$floor"
        rm -rf "$ours" "$floor"
    done
done
