#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The focus ring of our controls, in place of a dotted rectangle: a solid line of
// Theme::focusRing pixels just inside `bounds`, in a colour that stands out at 3:1 or more
// against what lies around it (the palette's Link, white on a coloured bar).
namespace FocusRing
{
void paint(QPainter& p, const QRectF& bounds, const QColor& color, qreal radius);
void paintRound(QPainter& p, const QRectF& bounds, const QColor& color);
} // namespace FocusRing
