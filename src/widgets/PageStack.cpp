/*
 * Takes both size hints from the current page alone, and has the layout ask again whenever that
 * page changes.
 */
#include "PageStack.h"

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, &QWidget::updateGeometry);
}

QSize PageStack::sizeHint() const
{
    const QWidget* page = currentWidget();
    // A minimum set on the page itself is not part of its hint, so it is merged in; an empty stack
    // returns an invalid size.
    return page ? page->sizeHint().expandedTo(page->minimumSize()) : QSize();
}

QSize PageStack::minimumSizeHint() const
{
    const QWidget* page = currentWidget();
    return page ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QSize();
}
