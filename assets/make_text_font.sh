#!/bin/sh
# Cuts Quimbel's text face, Roboto Regular and Medium, down to the Latin scripts of Western and
# Central Europe, the punctuation and a few signs, from Debian's fonts-roboto-unhinted
# (Apache 2.0, see assets/LICENSE-Roboto). Text in other scripts (« 日本 », emoji) is drawn
# from the system's fonts, which Qt merges in for each missing character.
# Needs: apt-get install fonts-roboto-unhinted python3-fonttools
set -eu
src=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
here=$(dirname "$0")
# Latin-1, Latin Extended-A, Romanian commas, modifier accents, ẞ, general punctuation
# (« », ’, …, no-break spaces), €, №, ™, arrows, − ≈ ≠ ≤ ≥, and the replacement character.
unicodes="U+0020-007E,U+00A0-017F,U+0192,U+0218-021B,U+02C6-02DD,U+1E9E,U+2000-206F,U+20AC"
unicodes="$unicodes,U+2116,U+2122,U+2190-2195,U+2212,U+2248,U+2260,U+2264,U+2265,U+FFFD"
for weight in Regular Medium; do
    /usr/bin/python3 -m fontTools.subset "$src/Roboto-$weight.ttf" --unicodes="$unicodes" \
        --output-file="$here/Roboto-Quimbel-$weight.ttf"
done
