#pragma once

#include "ChipSlot.h"
#include "MarkSlot.h"
#include "PressableButton.h"
#include "ShownName.h"

class QHBoxLayout;
class QVariantAnimation;

// The clickable header of an expandable tile: the title, maybe a chip after it, trailing
// buttons, then an arrow that turns when the tile opens. A click anywhere outside the trailing
// buttons toggles it; it is checked while the tile is open, with a divider along its bottom edge.
class TileHeader : public PressableButton
{
    Q_OBJECT
public:
    explicit TileHeader(QWidget* parent = nullptr);

    void addTrailing(QWidget* widget);
    // Checks or unchecks the header; the arrow turns there in 200 ms, or at once.
    void setOpen(bool open, bool animated);
    // Kept apart from the button's text, where an "&" would make a keyboard shortcut. A title
    // too long for the header is shortened in its middle; the tool tip and the accessible
    // description then give it in full. Its tokens, if any, are set apart.
    void setTitle(const QString& title, NameTokens tokens = {});
    const QString& title() const { return name_.text(); }
    bool isTitleElided() const { return name_.isElided(); }
    // A mark after the title (none without a glyph); its tip is also the header's description.
    void setMark(std::optional<Glyph> glyph, const QColor& color, const QString& tip);
    const MarkSlot& mark() const { return mark_; }
    // A chip after the title (none for an empty text); its tip also joins the description.
    void setChip(const QString& text, const QString& tip);
    const ChipSlot& chip() const { return chip_; }
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setArrowTurn(qreal turn);
    // Fits the title and the chip beside the buttons and the mark, and says in the description
    // what the header does not show.
    void fitTitle();

    QHBoxLayout* trailing_;
    QVariantAnimation* arrow_ = nullptr;
    ShownName name_;
    MarkSlot mark_;
    ChipSlot chip_;
    QRect titleRoom_; // the title's, the chip's and the mark's
    qreal arrowTurn_ = 0;
};
