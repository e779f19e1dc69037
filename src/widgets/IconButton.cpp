/*
 * Paints a round button in layers: a halo for the pressed, focused or hovered state, the focus
 * ring, then the glyph on top. The setters store a value and ask for a repaint, and the size stays
 * fixed.
 */
#include "IconButton.h"

#include "FocusRing.h"

#include <QPainter>

IconButton::IconButton(Glyph glyph, const QColor& color, const QString& toolTip, QWidget* parent)
    : PressableButton(parent), glyph_(glyph), color_(color)
{
    setFixedSize(40, 40);
    if (!toolTip.isEmpty()) {
        setToolTip(toolTip);
        setAccessibleName(toolTip);
    }
}

void IconButton::setGlyph(Glyph glyph)
{
    glyph_ = glyph;
    update();
}

void IconButton::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF halo = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (isDown() || underMouse() || hasFocus()) {
        QColor tint = color_;
        // Pressed wins over focused, and focused over hovered. The value replaces the colour's own
        // alpha.
        tint.setAlphaF(isDown() ? 0.24 : hasFocus() ? 0.18 : 0.10);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(halo);
    }
    // The icon's own colour may be faint on the card (orange): the ring takes the palette's.
    if (hasFocus())
        FocusRing::paintRound(p, halo, palette().color(QPalette::Link));
    p.setFont(Icons::font(24));
    QColor ink = color_;
    // Dimming multiplies the alpha, so a translucent colour stays fainter than an opaque one: 0.5
    // becomes 0.19.
    if (!isEnabled())
        ink.setAlphaF(ink.alphaF() * 0.38);
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, Icons::text(glyph_));
}
