#include "Card.h"

#include <QPainter>

Card::Card(QWidget* parent) : QWidget(parent)
{
    setContentsMargins(1, 1, 1, 3);
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -3);
    const int shadowAlpha = palette().color(QPalette::Window).lightness() > 128 ? 18 : 60;
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= 3; ++i) {
        p.setBrush(QColor(0, 0, 0, shadowAlpha));
        p.drawRoundedRect(face.translated(0, i * 0.7).adjusted(-0.5, 0, 0.5, 0.5), 5, 5);
    }
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(face, 4, 4);
}
