#!/bin/sh
# Installs what is missing, checks that every source is formatted as .clang-format asks, builds
# Quimbel and its tests with warnings as errors, and runs them all headless: first the native
# suite, then the readers under libFuzzer, then the Windows suite under wine.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh windows
find src tests bench tools fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DQUIMBEL_WARNINGS_AS_ERRORS=ON
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --timeout 300
# The readers under libFuzzer, 20 s each with a fixed random seed.
bench/fuzz.sh 20 --seed 1
QUIMBEL_WARNINGS_AS_ERRORS=ON scripts/test-windows.sh
