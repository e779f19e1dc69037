/*
 * Lays a title and an action side by side in a band of fixed height, and paints the band's colour
 * with a dark line along its bottom.
 */
#include "HeaderBar.h"

#include <QHBoxLayout>
#include <QPainter>

HeaderBar::HeaderBar(QWidget* title, QWidget* action, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(barHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 8, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives the title the spare width, which pushes the action to the far end.
    layout->addWidget(title, 1);
    layout->addWidget(action, 0, Qt::AlignVCenter);
    // The bar's buttons are white on its colour: so are their focus rings.
    QPalette white = palette();
    // Children inherit this palette: a flat MaterialButton reads Highlight, an IconButton's ring
    // reads Link.
    white.setColor(QPalette::Highlight, Qt::white);
    white.setColor(QPalette::Link, Qt::white);
    setPalette(white);
}

void HeaderBar::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void HeaderBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color_);
    const QRect below(0, height() - 1, width(), 1);
    p.fillRect(below, QColor(0, 0, 0, 40));
}
