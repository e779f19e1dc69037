#!/bin/bash
# Times the capture of a folder of about 100,000 entries against `find DIR > /dev/null`, for a
# tree of folders and for one flat folder, and checks that the capture counted every entry.
# Usage: bench/run_capture.sh [ROUNDS]   (needs cmake, ninja, a C++ compiler, python3, find)
# QUIMBEL_BENCH_BUILD chooses the Release build folder (default build-capture-bench),
# QUIMBEL_BENCH_TOOLS the shared measuring tools (default ../shared/bench beside the
# repository), QUIMBEL_BENCH_FS the file system the folders are made on (default /tmp).
set -euo pipefail
rounds=${1:-15}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
tools=${QUIMBEL_BENCH_TOOLS:-$(dirname "$repo")/shared/bench}
work=$(mktemp -d "${QUIMBEL_BENCH_FS:-/tmp}/quimbel-capture.XXXXXX")
trap 'rm -rf "$work"' EXIT

build=${QUIMBEL_BENCH_BUILD:-$repo/build-capture-bench}
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target capture create_tree >/dev/null

# "10 4 8": 11,110 folders of 10 subfolders (down to 4 levels) and 8 files each, 99,990
# entries; "1 1 100000": one folder of 100,000 files. Names hold accents and spaces.
for shape in "10 4 8" "1 1 100000"; do
    echo "== gen_tree.py $shape"
    python3 "$tools/gen_tree.py" $shape >"$work/desc.txt"
    "$build/bench/create_tree" "$work/desc.txt" "$work/tree"
    sync
    output=$("$build/bench/capture" "$work/tree" "$rounds")
    echo "$output"
    captured=$(sed -n 's/^capture of \([0-9,]*\) entries.*/\1/p' <<<"$output" | tr -d ,)
    listed=$(($(find "$work/tree" | wc -l) - 1))
    if [ "$captured" != "$listed" ]; then
        echo "run_capture.sh: the capture counted $captured entries, find lists $listed" >&2
        exit 1
    fi
    rm -rf "$work/tree"
done
