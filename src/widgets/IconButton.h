#pragma once

#include "Icons.h"
#include "PressableButton.h"

// A round icon button in a 40 px wide slot: one glyph of the icon font in a fixed colour,
// a hover/focus halo, and a tooltip that is also its accessible name.
class IconButton : public PressableButton
{
    Q_OBJECT
public:
    IconButton(Glyph glyph, const QColor& color, const QString& toolTip, QWidget* parent = nullptr);

    void setGlyph(Glyph glyph);
    void setColor(const QColor& color);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Glyph glyph_;
    QColor color_;
};
