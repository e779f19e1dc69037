#pragma once

#include <QMargins>
#include <QRect>

class QPainter;
class QPalette;

// A Material card: a rounded surface with a soft shadow under it, painted within `bounds`. Its
// content goes 1 px inside the left, top and right edges and 3 px above the bottom one, clear of
// the shadow. A card on another card leaves its inside to the surface already painted there.
// Only what lies within `visible` is painted.
namespace Card
{
inline constexpr QMargins margins{1, 1, 1, 3};
void paint(QPainter& p, const QRect& bounds, const QRect& visible, const QPalette& palette,
           bool onCard);
} // namespace Card
