#!/bin/sh
# Draws the logo at the sizes of the hicolor icon theme, into icons/. Needs ImageMagick.
set -eu
here=$(dirname "$0")
for size in 16 24 32 48 64 128 256; do
    "$here/../../assets/make_logo.sh" "$size" "$here/icons/$size.png"
done
