#pragma once

#include <QColor>
#include <QPalette>

// The two Material palettes, applied to the Fusion style. Widgets of ours paint from the
// palette (Window = page, Base = card, Highlight = primary) so that they follow a switch.
namespace Theme
{

inline const QColor red{0xF4, 0x43, 0x36};
inline const QColor green{0x4C, 0xAF, 0x50};
inline const QColor orange{0xFF, 0x98, 0x00};
inline const QColor blue{0x21, 0x96, 0xF3};
inline const QColor nearBlack{0x21, 0x21, 0x21};

QPalette palette(bool dark);
void apply(bool dark);
// Header and footer bars: blue in the light theme, near-black in the dark one.
QColor barColor(bool dark);

} // namespace Theme
