#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

// Enter and Return press a focused button too, not only Space.
inline bool activateOnEnter(QAbstractButton* button, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    button->animateClick();
    return true;
}
