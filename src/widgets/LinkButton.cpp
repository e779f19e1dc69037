/*
 * Draws underlined text in the palette's link colour, over a tint while hovered or pressed and
 * under a ring while focused. The underline is part of the widget's font, so measuring and
 * painting use the same one.
 */
#include "LinkButton.h"

#include "FocusRing.h"

#include <QPainter>

LinkButton::LinkButton(const QString& text, QWidget* parent) : PressableButton(parent)
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkButton::sizeHint() const
{
    // Text measuring 80 by 16 asks for 86 by 22, which leaves the ring clear of the letters.
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2 * ringRoom, 2 * ringRoom);
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor ink = palette().color(QPalette::Link);
    if (isDown() || underMouse()) {
        QColor tint = ink;
        tint.setAlphaF(isDown() ? 0.16 : 0.08);
        p.fillRect(rect(), tint);
    }
    p.setPen(ink);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus())
        FocusRing::paint(p, rect(), palette().color(QPalette::Link), 2);
}
