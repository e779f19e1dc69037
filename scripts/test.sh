#!/bin/sh
# Installs what is missing, builds Quimbel and its tests with warnings as errors, and runs them
# all headless: first the native suite, then the readers under libFuzzer, then the Windows suite
# under wine.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh windows
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DQUIMBEL_WARNINGS_AS_ERRORS=ON
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --timeout 300
# The readers under libFuzzer, 20 s each with a fixed random seed.
bench/fuzz.sh 20 --seed 1
QUIMBEL_WARNINGS_AS_ERRORS=ON scripts/test-windows.sh
