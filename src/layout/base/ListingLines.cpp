/*
 * Cuts a text into numbered lines without copying it, and throws the French error that names one
 * of them.
 */
#include "ListingLines.h"

#include "InputError.h"

bool ListingLines::next(QStringView& line)
{
    if (done_)
        return false;
    const qsizetype end = rest_.indexOf(u'\n');
    if (end < 0) {
        line = rest_;
        // A text ending in "\n" therefore gives one last, empty line.
        done_ = true;
    } else {
        line = rest_.first(end);
        rest_ = rest_.sliced(end + 1);
    }
    if (line.endsWith(u'\r'))
        line.chop(1);
    ++number_;
    return true;
}

void ListingLines::refuse(int line, const QString& what)
{
    throw InputError(QStringLiteral("Liste illisible, ligne %1 : %2.").arg(line).arg(what));
}

QString ListingLines::quoted(QStringView name)
{
    constexpr qsizetype shown = 60;
    if (name.size() <= shown)
        return QStringLiteral("« %1 »").arg(name);
    // Never splits a surrogate pair: when the 60th unit opens one, 59 are kept.
    const qsizetype cut = name.at(shown - 1).isHighSurrogate() ? shown - 1 : shown;
    return QStringLiteral("« %1… »").arg(name.first(cut));
}
