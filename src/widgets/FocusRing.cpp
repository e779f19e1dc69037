/*
 * Strokes a rounded rectangle or an ellipse inside given bounds. One helper sets the pen and
 * returns the inset path, so each caller wraps it in a save and restore.
 */
#include "FocusRing.h"

#include "Theme.h"

#include <QPainter>

namespace FocusRing
{

namespace
{

QRectF strokeInside(QPainter& p, const QRectF& bounds, const QColor& color)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, Theme::focusRing));
    p.setBrush(Qt::NoBrush);
    // A pen straddles its path: moving in by half its width keeps the stroke within bounds.
    const qreal half = Theme::focusRing / 2;
    return bounds.adjusted(half, half, -half, -half);
}

} // namespace

void paint(QPainter& p, const QRectF& bounds, const QColor& color, qreal radius)
{
    p.save();
    p.drawRoundedRect(strokeInside(p, bounds, color), radius, radius);
    p.restore();
}

void paintRound(QPainter& p, const QRectF& bounds, const QColor& color)
{
    p.save();
    p.drawEllipse(strokeInside(p, bounds, color));
    p.restore();
}

} // namespace FocusRing
