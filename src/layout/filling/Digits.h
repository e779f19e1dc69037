#pragma once

#include <QStringView>

// Whether `text` is 1 to 9 ASCII digits: a number that variables write and read back, and that
// always fits an int.
inline bool isShortNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
