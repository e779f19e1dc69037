/*
 * Polls every 50 ms, through a timer the window owns, until the native window exists and is
 * exposed.
 */
#include "StartupCheck.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

void closeOnceExposed(QWidget& window)
{
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window] {
        if (window.windowHandle() != nullptr && window.windowHandle()->isExposed())
            window.close();
    });
    poll->start(50);
}
