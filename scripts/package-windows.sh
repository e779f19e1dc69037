#!/bin/sh
# Cross-builds Quimbel and its tests for Windows in build-win, with the installer and the
# portable zip in build-win/packages. Installs nothing (scripts/setup.sh windows does); the Qt
# for Windows comes from the shared folder beside this repository and is unpacked into
# build-win once. QUIMBEL_WARNINGS_AS_ERRORS=ON in the environment fails the build on a warning.
set -eu
cd "$(dirname "$0")/.."
tarball=$PWD/../shared/toolchains/qt6-mingw-6.4.2-static.tar.xz
if [ ! -f "$tarball" ]; then
    echo "package-windows.sh: $tarball is missing; it holds the static Qt for Windows." >&2
    exit 1
fi
qt=$PWD/build-win/qt6-mingw
stamp=$PWD/build-win/qt6-mingw.unpacked
if [ ! -f "$stamp" ] || [ "$tarball" -nt "$stamp" ]; then
    rm -rf "$qt" "$stamp"
    mkdir -p build-win
    tar -xJf "$tarball" -C build-win
    touch "$stamp"
fi
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DQT_MINGW_PREFIX="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQUIMBEL_WARNINGS_AS_ERRORS="${QUIMBEL_WARNINGS_AS_ERRORS:-OFF}"
cmake --build build-win
