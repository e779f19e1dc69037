#!/bin/sh
# Cross-builds Quimbel, its tests and its packages for Windows in build-win
# (scripts/package-windows.sh) and runs the tests under wine, the packages' test included.
set -eu
cd "$(dirname "$0")/.."
scripts/package-windows.sh
ctest --test-dir build-win --output-on-failure --timeout 300
