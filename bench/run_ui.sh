#!/bin/bash
# Start-up and editing benchmarks of the window.
#  - startup against minimal_window, both on one Xvfb display: wall time from process start
#    to the first painted window (hyperfine, both commands in each round, rounds repeated so
#    that the two alternate; medians of all runs and of the per-round ratios) and peak RSS
#    (/usr/bin/time -v, alternated; medians);
#  - edit_latency on the offscreen platform.
# Usage: bench/run_ui.sh [ROUNDS]   (installs what is missing: the build tools and Xvfb through
# scripts/setup.sh, then hyperfine, time and python3 through apt-get)
set -euo pipefail
rounds=${1:-15}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
"$repo/scripts/setup.sh"
missing=""
for p in hyperfine time python3; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi
build="$repo/build-ui-bench"
work=$(mktemp -d)

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target startup minimal_window edit_latency >/dev/null
startup="$build/bench/startup"
minimal="$build/bench/minimal_window"

# Xvfb picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
while [ ! -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=:$(cat "$work/display") XDG_RUNTIME_DIR="$work"

echo "== Machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p')"
echo "== Start-up to first paint (Xvfb), $rounds rounds of 3 runs each"
for r in $(seq "$rounds"); do
    hyperfine -N --style none --warmup 1 --runs 3 --export-json "$work/round$r.json" \
        -n startup "$startup" -n minimal_window "$minimal" >/dev/null 2>&1
    for p in "$startup" "$minimal"; do
        /usr/bin/time -v "$p" 2>&1 | sed -n "s|.*Maximum resident set size (kbytes): |$(basename "$p") |p" \
            >>"$work/rss.txt"
    done
done
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {"startup": [], "minimal_window": []}
ratios = []
for r in range(1, rounds + 1):
    runs = {b["command"]: b["times"] for b in json.load(open(f"{work}/round{r}.json"))["results"]}
    for name in times:
        times[name] += runs[name]
    ratios.append(statistics.median(runs["startup"]) / statistics.median(runs["minimal_window"]))
rss = {"startup": [], "minimal_window": []}
for line in open(f"{work}/rss.txt"):
    name, kb = line.split()
    rss[name].append(int(kb))
for name in times:
    print(f"  {name:15} first paint median {statistics.median(times[name]) * 1000:6.1f} ms"
          f"   peak RSS median {statistics.median(rss[name]) / 1024:6.1f} MiB")
t = statistics.median(times["startup"]) / statistics.median(times["minimal_window"])
m = statistics.median(rss["startup"]) / statistics.median(rss["minimal_window"])
print(f"  ratio first paint {t:.2f} (median of per-round ratios {statistics.median(ratios):.2f}; target <= 1.2)")
print(f"  ratio peak RSS    {m:.2f} (target <= 1.15)")
PY

echo "== Edit latency (offscreen)"
QT_QPA_PLATFORM=offscreen "$build/bench/edit_latency"
