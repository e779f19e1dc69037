#!/bin/sh
# Cuts the few glyphs Quimbel draws out of the Material Icons font of Debian's
# fonts-material-design-icons-iconfont package (Apache 2.0, see assets/LICENSE-MaterialIcons).
# Needs: apt-get install fonts-material-design-icons-iconfont python3-fonttools
# The code points are those of src/widgets/Icons.h.
set -eu
src=/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
out=$(dirname "$0")/MaterialIcons-Quimbel.ttf
# add, delete, description, edit, expand_more, folder, create_new_folder,
# light_mode, dark_mode, folder_open, check_circle, error, undo, redo, more_vert, warning,
# block, open_in_new, add_circle, unfold_more, unfold_less, radio_button_checked, help_outline
/usr/bin/python3 -m fontTools.subset "$src" --output-file="$out" --no-layout-closure --layout-features= \
    --unicodes=U+E145,U+E872,U+E873,U+E3C9,U+E5CF,U+E2C7,U+E2CC,U+E518,U+E51C,U+E2C8,U+E86C,U+E000,\
U+E166,U+E15A,U+E5D4,U+E002,U+E14B,U+E89E,U+E147,U+E5D7,U+E5D6,U+E837,U+E8FD
