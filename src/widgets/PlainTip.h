#pragma once

#include <QString>

// QToolTip takes a text that looks like markup for rich text; a tip that quotes a name must
// show it as typed, on one line as a plain tip would.
QString plainTip(const QString& tip);
