#!/bin/sh
# Installs what is missing, builds Quimbel and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build --target Quimbel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/src/Quimbel
fi
echo "No display found: starting Quimbel on a virtual X display (Xvfb)." >&2
exec xvfb-run -a -s "-screen 0 1280x800x24" build/src/Quimbel
