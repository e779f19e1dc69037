#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>

class QPainter;
class QPalette;

// A Material card: a rounded surface with a soft shadow under it, painted within `bounds`. Its
// content goes 1 px inside the left, top and right edges and 3 px above the bottom one, clear of
// the shadow. Cards nest: a card `depth` cards deep takes a surface a shade apart from the one
// it lies on (darker in the light theme, lighter in the dark one), each with text and secondary
// marks readable on it. Only what lies within `visible` is painted.
namespace Card
{
inline constexpr QMargins margins{1, 1, 1, 3};
// The surface of a card `depth` cards deep; the palette's Base at the top.
QColor surface(const QPalette& palette, int depth);
void paint(QPainter& p, const QRect& bounds, const QRect& visible, const QPalette& palette,
           int depth = 0);
} // namespace Card
