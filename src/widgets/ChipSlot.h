#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QFontMetrics;
class QHelpEvent;
class QPainter;
class QPalette;
class QWidget;

// A short text in a pill after an item's title (a folder's question), with words for its tool
// tip. Painted by its item rather than made a widget, as the mark is. Too long for its room, its
// text is shortened at the end; the tool tip then gives it in full.
class ChipSlot
{
public:
    void set(const QString& text, const QString& tip);
    bool isEmpty() const { return text_.isEmpty(); }
    const QString& text() const { return text_; }
    const QString& tip() const { return tip_; }
    bool isElided() const { return shown_ != text_; }
    // The width it takes in a title's room of `room` pixels beside a title `title` pixels wide
    // and `gap` away: its whole text where both fit, else what the title leaves, and at least a
    // part of the room, the title keeping the larger share.
    int widthIn(int room, int title, int gap) const;
    // Places the chip, `width` wide, at `left`, centred on the height of `row`.
    void place(int left, int width, const QRect& row);
    void paint(QPainter& p, const QPalette& palette) const;
    // Shows the tool tip when the pointer is on the chip; false when it is not.
    bool showToolTip(const QHelpEvent* event, QWidget* item) const;

    static QFont font();

private:
    QString text_;
    QString tip_;
    QString shown_;
    QRect rect_;
};
