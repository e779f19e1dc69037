#!/bin/sh
# Installs what is missing, builds Quimbel and its tests, and runs them all headless:
# first the native suite, then the Windows suite under wine.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh windows
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --timeout 300
scripts/test-windows.sh
