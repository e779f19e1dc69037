/*
 * Sets the cursor and focus policy for derived buttons and turns Enter and Return into an animated
 * click, which shows the pressed state before the click fires. Other keys, Space among them, go to
 * QAbstractButton.
 */
#include "PressableButton.h"

#include <QKeyEvent>

PressableButton::PressableButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PressableButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        animateClick();
    else
        QAbstractButton::keyPressEvent(event);
}
