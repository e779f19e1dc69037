#pragma once

#include <functional>

class QWidget;

// Applies `change` to `window` at once, then fades a picture of how the window looked
// before it out over 200 ms, so that the old look blends linearly into the new one.
void crossFade(QWidget* window, const std::function<void()>& change);
