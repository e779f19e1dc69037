#pragma once

#include "widgets/Icons.h"

#include <QColor>
#include <QString>

// The result of a check shown on an item: a small glyph in a colour, and the words a tool tip
// and a screen reader give for it.
struct ItemMark {
    Glyph glyph;
    QColor color;
    QString tip;
};
