#!/bin/sh
# Installs, through apt-get, the Debian packages Quimbel needs that are not there yet.
# Usage: scripts/setup.sh [windows|fuzz]   ("windows" adds the MinGW-w64 compiler and wine,
# "fuzz" clang and libFuzzer for bench/fuzz.sh)
set -eu
packages="cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxkbcommon-dev fonts-dejavu-core xvfb xauth"
# The Linux install check; Roboto, from which assets/make_text_font.sh cuts the window's font.
packages="$packages desktop-file-utils appstream shared-mime-info fonts-roboto-unhinted"
# The window driven through AT-SPI, as a screen reader would.
packages="$packages dbus at-spi2-core python3-gi gir1.2-atspi-2.0"
# The format check of scripts/test.sh.
packages="$packages clang-format"
if [ "${1:-}" = fuzz ]; then
    packages="$packages clang-14 libclang-rt-14-dev"
fi
if [ "${1:-}" = windows ]; then
    packages="$packages g++-mingw-w64-x86-64-posix wine64 wine xz-utils wixl zip unzip xdotool"
fi
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
