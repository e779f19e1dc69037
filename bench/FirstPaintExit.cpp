/*
 * Installs an event filter that, at the window's first paint event, queues a zero-delay timer
 * ending the process with status 0.
 */
#include "FirstPaintExit.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace
{

class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(QWidget* window) : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            // Removed at once, so that a further paint cannot queue a second exit.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { _exit(0); });
        }
        return false;
    }
};

} // namespace

void exitAfterFirstPaint(QWidget* window)
{
    new FirstPaintWatch(window);
}
