#pragma once

class QWidget;

// Ends the process as soon as `window` has been painted for the first time: the exit runs
// from the event loop right after the paint event (and the flush that follows it) has been
// handled. The process leaves through _exit, so teardown is not counted in its run time.
void exitAfterFirstPaint(QWidget* window);
