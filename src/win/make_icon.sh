#!/bin/sh
# Makes Quimbel.ico, the program's icon in Windows, from the logo (96 x 96) at the sizes that
# Explorer and the task bar ask for. Needs ImageMagick (apt-get install imagemagick).
set -eu
here=$(dirname "$0")
convert "$here/../../assets/app_logo2.png" -define icon:auto-resize=96,64,48,32,24,16 "$here/Quimbel.ico"
