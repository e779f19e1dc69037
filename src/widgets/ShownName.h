#pragma once

#include <QRect>
#include <QString>

class QFontMetrics;
class QHelpEvent;
class QPainter;
class QWidget;

// A name on one line of a row. Too long for its room, it is shortened in its middle, its
// extension kept whole ("rapport annu…2026.pdf"), and the row's tool tip gives it in full, as
// typed, never read as markup.
class ShownName
{
public:
    void setText(const QString& text) { text_ = text; }
    const QString& text() const { return text_; }
    // Fits the name in `room` (in the row's coordinates); true when that changed whether it is
    // shortened.
    bool fit(const QFontMetrics& metrics, const QRect& room);
    bool isElided() const { return elided_; }
    // The width of the text as shown, shortened or not.
    int shownWidth(const QFontMetrics& metrics) const;
    const QRect& room() const { return room_; }
    void paint(QPainter& p) const;
    // Shows the whole name as the tool tip when it is shortened and the pointer is on it.
    bool showToolTip(const QHelpEvent* event, QWidget* row) const;

    // A row's accessible description: the whole name when it is shortened, then `more`.
    static QString description(const ShownName& name, const QString& more);
    // The text of `name` that fits `width`.
    static QString elided(const QFontMetrics& metrics, const QString& name, int width);

private:
    QString text_;
    QString shown_;
    QRect room_;
    bool elided_ = false;
};
