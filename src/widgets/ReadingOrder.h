#pragma once

class QWidget;

// Moves the keyboard focus to the next (or previous) control of `window` in reading order:
// top to bottom, then left to right, whatever order the controls were created in. A control
// inside a scroll area is scrolled into view.
bool focusInReadingOrder(QWidget* window, bool next);
