#pragma once

#include <QStringList>

class QWidget;

// Looks through the shown widgets of a window for what a number proves wrong at the scale it
// is drawn at: a one-line text wider or taller than the label or button that shows it, a
// wrapped text given fewer lines than it needs, a widget given less room than it can live
// with, a widget running out of the one that holds it (a dialog out of its window, a button
// out of its dialog), buttons and labels over each other. The contents of a scrolled view may
// run past it: that is what scrolling is for. Each fault is one line that names the widget and
// where it stands in the window.
namespace LayoutCheck
{
QStringList faults(const QWidget* window);
} // namespace LayoutCheck
