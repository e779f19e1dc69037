/*
 * showAt lays this widget over the target, in the parent's coordinates, and keeps the spot that
 * paintEvent reads to choose a filled line or a frame. The target must lie below the indicator's
 * parent, as mapTo requires.
 */
#include "DropIndicator.h"

#include "widgets/Theme.h"

#include <QPainter>

DropIndicator::DropIndicator(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void DropIndicator::showAt(QWidget* target, DropSpot spot)
{
    spot_ = spot;
    const QRect item(target->mapTo(parentWidget(), QPoint(0, 0)), target->size());
    const int line = Theme::dropLine;
    if (spot == DropSpot::Into)
        setGeometry(item);
    else
        setGeometry(item.left(), (spot == DropSpot::Before ? item.top() : item.bottom()) - line / 2,
                    item.width(), line);
    raise();
    show();
    update();
}

void DropIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor ink = palette().color(QPalette::Link);
    if (spot_ != DropSpot::Into) {
        p.fillRect(rect(), ink);
        return;
    }
    p.setPen(QPen(ink, Theme::dropLine));
    // The pen is centred on its path, so a frame drawn on the widget's very edge would lose its
    // outer half.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}
