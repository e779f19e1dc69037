#pragma once

#include "widgets/Icons.h"

#include <QColor>
#include <QString>

// The result of a check shown on an item: a small glyph in a colour, and the words a tool tip
// and a screen reader give for it. Its level says which of two marks weighs more: a closed
// folder shows the heaviest mark of what it holds.
struct ItemMark {
    enum class Level { New, Present, Flagged, Blocked };
    Glyph glyph;
    QColor color;
    QString tip;
    Level level = Level::New;
};
