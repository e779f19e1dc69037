#pragma once

#include "Icons.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

class QHelpEvent;
class QPainter;
class QWidget;

// A small coloured glyph at the end of an item's text, with words for its tool tip. Painted by
// its item rather than made a widget, as there may be one on each of thousands of rows.
class MarkSlot
{
public:
    void set(std::optional<Glyph> glyph, const QColor& color, const QString& tip);
    bool isEmpty() const { return !glyph_; }
    std::optional<Glyph> glyph() const { return glyph_; }
    const QString& tip() const { return tip_; }
    // Draws the mark at the end of `text`, which it shortens by its own width.
    void paint(QPainter& p, QRect& text);
    // Shows the tool tip when the pointer is on the mark; false when it is not.
    bool showToolTip(const QHelpEvent* event, QWidget* item) const;

private:
    std::optional<Glyph> glyph_;
    QColor color_;
    QString tip_;
    QRect shown_;
};
