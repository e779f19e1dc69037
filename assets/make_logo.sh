#!/bin/sh
# Draws Quimbel's logo, app_logo2.png (96 x 96): a folder whose front carries a small tree
# of three branches. Usage: make_logo.sh [SIZE OUTPUT] draws it SIZE pixels wide instead, for
# the icons of the Linux desktop. Needs ImageMagick (apt-get install imagemagick).
set -eu
size=${1:-96}
out=${2:-$(dirname "$0")/app_logo2.png}
# Drawn in the coordinates of the 96-pixel logo, scaled, stroke widths included.
scale=$(echo "scale=6; $size / 96" | bc)
convert -size "${size}x$size" xc:none -affine "$scale,0,0,$scale,0,0" \
    -fill '#FFA000' -draw 'roundrectangle 6,14 44,34 6,6' \
    -fill '#FFA000' -draw 'roundrectangle 6,22 90,84 8,8' \
    -fill '#FFCA28' -draw 'roundrectangle 6,30 90,88 8,8' \
    -stroke white -strokewidth 5 -fill none \
    -draw 'line 30,44 30,74' -draw 'line 30,50 52,50' -draw 'line 30,72 52,72' \
    -stroke none -fill white \
    -draw 'roundrectangle 52,43 74,57 3,3' -draw 'roundrectangle 52,65 74,79 3,3' \
    -draw 'circle 30,44 30,49' \
    "PNG32:$out"
