/*
 * Filters the widget's paint events and keeps the longest interval; clock_ is valid only while
 * measuring.
 */
#include "PaintGaps.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

PaintGaps::PaintGaps(QWidget* watched)
{
    watched->installEventFilter(this);
}

void PaintGaps::start()
{
    longest_ = 0;
    clock_.start();
}

void PaintGaps::stop()
{
    longest_ = std::max(longest_, clock_.elapsed());
    clock_.invalidate();
}

bool PaintGaps::eventFilter(QObject*, QEvent* event)
{
    // restart() returns the gap just ended and begins the next.
    if (event->type() == QEvent::Paint && clock_.isValid())
        longest_ = std::max(longest_, clock_.restart());
    return false;
}
