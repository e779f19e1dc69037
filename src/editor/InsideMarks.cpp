/*
 * Tallies marks per folder and sums them up for a folder shown closed. add and addInside both end
 * in count, which merges a level tally and a heaviest mark into the folder's entry. addInside
 * copies what the inner folder holds at that moment, so everything inside that one must be counted
 * first, from the deepest folders up.
 */
#include "InsideMarks.h"

#include <QStringList>
#include <algorithm>

namespace
{

using Level = ItemMark::Level;

// « 1 élément bloqué à l'intérieur », « 6 éléments bloqués à l'intérieur »
QString insideText(Level level, qsizetype count)
{
    const bool one = count == 1;
    QString what;
    switch (level) {
    case Level::Blocked:
        what = one ? QStringLiteral("élément bloqué") : QStringLiteral("éléments bloqués");
        break;
    case Level::Flagged:
        what = one ? QStringLiteral("élément signalé") : QStringLiteral("éléments signalés");
        break;
    case Level::Present:
        what =
            one ? QStringLiteral("élément déjà présent") : QStringLiteral("éléments déjà présents");
        break;
    case Level::New:
        what = one ? QStringLiteral("nouvel élément") : QStringLiteral("nouveaux éléments");
        break;
    }
    return QStringLiteral("%1 %2 à l'intérieur").arg(count).arg(what);
}

} // namespace

void InsideMarks::count(Inside& inside, const ItemMark& heaviest,
                        const std::array<qsizetype, 4>& counts)
{
    // A new entry's heaviest mark is only a default, so the first mark replaces it whatever its
    // level; this must be read before the counts grow. Later, a mark of equal level leaves the
    // earlier one in place.
    const bool none =
        std::all_of(inside.counts.begin(), inside.counts.end(), [](qsizetype c) { return c == 0; });
    if (none || heaviest.level > inside.heaviest.level)
        inside.heaviest = heaviest;
    for (std::size_t level = 0; level < counts.size(); ++level)
        inside.counts[level] += counts[level];
}

void InsideMarks::add(const FolderStructure& folder, const ItemMark& mark)
{
    std::array<qsizetype, 4> one{};
    one[std::size_t(mark.level)] = 1;
    count(inside_[&folder], mark, one);
}

void InsideMarks::addInside(const FolderStructure& folder, const FolderStructure& inner)
{
    const auto found = inside_.find(&inner);
    if (found == inside_.end())
        return;
    const Inside held = found->second; // the insertion below may move it
    count(inside_[&folder], held.heaviest, held.counts);
}

std::optional<ItemMark> InsideMarks::closedMark(const FolderStructure& folder,
                                                const std::optional<ItemMark>& own) const
{
    const auto found = inside_.find(&folder);
    if (found == inside_.end())
        return own;
    const Inside& inside = found->second;
    // On equal levels the folder's own mark gives the glyph and colour.
    ItemMark mark = own && own->level >= inside.heaviest.level ? *own : inside.heaviest;
    QStringList parts;
    if (own)
        parts << own->tip;
    // From heaviest to lightest, leaving out levels with no item: one blocked and two new items
    // add « 1 élément bloqué à l'intérieur ; 2 nouveaux éléments à l'intérieur ».
    for (int level = int(Level::Blocked); level >= int(Level::New); --level)
        if (const qsizetype n = inside.counts[std::size_t(level)])
            parts << insideText(Level(level), n);
    mark.tip = parts.join(QStringLiteral(" ; "));
    return mark;
}
