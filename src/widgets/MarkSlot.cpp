/*
 * Keeps a glyph, its colour and its tip, and remembers where the glyph was last painted. Tool tips
 * are matched against that place, so they work only after a paint, and in the coordinates the
 * painter used.
 */
#include "MarkSlot.h"

#include "PlainTip.h"
#include "Theme.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

void MarkSlot::set(std::optional<Glyph> glyph, const QColor& color, const QString& tip)
{
    glyph_ = glyph;
    color_ = color;
    tip_ = tip;
    if (!glyph)
        shown_ = QRect();
}

void MarkSlot::paint(QPainter& p, QRect& text)
{
    if (!glyph_)
        return;
    // QRect's right edge is inclusive: with a slot of 20, text over 0 to 99 ends at 79 and the
    // mark starts at 80.
    text.setRight(text.right() - Theme::markSlot);
    shown_ = QRect(text.right() + 1, text.top(), Theme::markSlot, text.height());
    p.save();
    p.setFont(Icons::font(Theme::markGlyph));
    p.setPen(color_);
    p.drawText(shown_, Qt::AlignCenter, Icons::text(*glyph_));
    p.restore();
}

bool MarkSlot::showToolTip(const QHelpEvent* event, QWidget* item) const
{
    if (!glyph_ || !shown_.contains(event->pos()))
        return false;
    QToolTip::showText(event->globalPos(), plainTip(tip_), item, shown_);
    return true;
}
