/*
 * Measures, places and paints a pill of text inside an item that owns the painting. The item sets
 * the text, asks for a width, places the chip in its row, then paints it; the rectangle kept by
 * the placing also serves the tool tip. An empty text turns each of these steps into a no-op.
 */
#include "ChipSlot.h"

#include "PlainTip.h"
#include "Theme.h"
#include "Typeface.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <algorithm>

namespace
{
constexpr int height = 24;
constexpr int padding = 10;
} // namespace

QFont ChipSlot::font()
{
    return Typeface::font(Theme::buttonText);
}

void ChipSlot::set(const QString& text, const QString& tip)
{
    text_ = text;
    tip_ = tip;
    // The full text stands until place() shortens it. A new text keeps the old rectangle, so
    // place() must follow.
    shown_ = text;
    if (text.isEmpty())
        rect_ = QRect();
}

int ChipSlot::widthIn(int room, int title, int gap) const
{
    if (isEmpty())
        return 0;
    const int whole = QFontMetrics(font()).horizontalAdvance(text_) + 2 * padding;
    // With room 300, title 250 and gap 8, the title leaves 42, two fifths are 120 and the floor is
    // 44: a chip of 150 gets 120.
    return std::min(whole, std::max({room - title - gap, room * 2 / 5, 2 * padding + height}));
}

void ChipSlot::place(int left, int width, const QRect& row)
{
    if (isEmpty())
        return;
    // QRect::center() rounds down, hence the 1: in a row from 0 to 47 the centre is 23 and the
    // chip starts at 12, with 12 pixels free on both sides.
    rect_ = QRect(left, row.center().y() - height / 2 + 1, width, height);
    const QFontMetrics metrics(font());
    // Measured as widthIn() measured it: elidedText() may shorten a text that fits exactly.
    shown_ = metrics.horizontalAdvance(text_) <= width - 2 * padding
                 ? text_
                 : metrics.elidedText(text_, Qt::ElideRight, width - 2 * padding);
}

void ChipSlot::paint(QPainter& p, const QPalette& palette) const
{
    // This also covers a chip not placed yet, whose rectangle is still empty.
    if (isEmpty() || rect_.width() <= 2 * padding)
        return;
    const bool dark = palette.color(QPalette::Window).lightness() <= 128;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::chipEdge(dark), 1));
    p.setBrush(Theme::chipFill(dark));
    // The half pixel keeps the 1 px outline inside rect_ and sharp.
    p.drawRoundedRect(QRectF(rect_).adjusted(0.5, 0.5, -0.5, -0.5), height / 2.0, height / 2.0);
    p.setPen(Theme::chipText(dark));
    p.setFont(font());
    p.drawText(rect_.adjusted(padding, 0, -padding, 0), Qt::AlignVCenter | Qt::AlignLeft, shown_);
    p.restore();
}

bool ChipSlot::showToolTip(const QHelpEvent* event, QWidget* item) const
{
    if (isEmpty() || !rect_.contains(event->pos()))
        return false;
    // Given rect_, Qt hides the tip once the pointer leaves the chip, though the item goes on
    // around it.
    QToolTip::showText(event->globalPos(), plainTip(tip_), item, rect_);
    return true;
}
