#pragma once

#include "MarkSlot.h"
#include "PressableButton.h"

class QHBoxLayout;
class QVBoxLayout;
class QVariantAnimation;

// The clickable header of an ExpansionTile: the title, trailing buttons, then an arrow that
// turns when the tile opens. A click anywhere outside the trailing buttons toggles it.
class TileHeader : public PressableButton
{
    Q_OBJECT
public:
    explicit TileHeader(QWidget* parent = nullptr);

    void addTrailing(QWidget* widget);
    void setArrowTurn(qreal turn);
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
    QHBoxLayout* trailing_;
    QString title_;
    MarkSlot mark_;
    qreal arrowTurn_ = 0;
};

// A tile that shows its body below its header while it is open. Closed at first.
class ExpansionTile : public QWidget
{
    Q_OBJECT
public:
    explicit ExpansionTile(QWidget* parent = nullptr);

    TileHeader* header() const { return header_; }
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    void setTitle(const QString& title);
    QString title() const;
    bool isExpanded() const;
    void setExpanded(bool expanded);

signals:
    void expandedChanged(bool expanded);

private:
    void showBody(bool expanded);
    void showBodyAtOnce();

    TileHeader* header_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
    QVariantAnimation* arrow_ = nullptr;
};
