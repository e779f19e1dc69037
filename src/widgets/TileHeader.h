#pragma once

#include "MarkSlot.h"
#include "PressableButton.h"

class QHBoxLayout;
class QVariantAnimation;

// The clickable header of an expandable tile: the title, trailing buttons, then an arrow that
// turns when the tile opens. A click anywhere outside the trailing buttons toggles it; it is
// checked while the tile is open, with a divider along its bottom edge.
class TileHeader : public PressableButton
{
    Q_OBJECT
public:
    explicit TileHeader(QWidget* parent = nullptr);

    void addTrailing(QWidget* widget);
    // Checks or unchecks the header; the arrow turns there in 200 ms, or at once.
    void setOpen(bool open, bool animated);
    // Kept apart from the button's text, where an "&" would make a keyboard shortcut.
    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    // A mark after the title (none without a glyph); its tip is also the header's description.
    void setMark(std::optional<Glyph> glyph, const QColor& color, const QString& tip);
    const MarkSlot& mark() const { return mark_; }
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void setArrowTurn(qreal turn);

    QHBoxLayout* trailing_;
    QVariantAnimation* arrow_ = nullptr;
    QString title_;
    MarkSlot mark_;
    qreal arrowTurn_ = 0;
};
