#include "NaturalOrder.h"

#include <QLocale>
#include <algorithm>

namespace
{

// Qt's collator ignores the numeric mode for the C locale, which a session without a language
// (LANG=C.UTF-8) gives: fall back to the language of the interface.
QLocale collationLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::French, QLocale::France) : locale;
}

// Below this many names, comparing the names themselves is faster than building a sort key for
// each (measured with ICU on names of folders and files: 3 times faster for 10 names, even at
// 30, twice slower at 300).
constexpr size_t sortKeysFrom = 32;

template <typename Key, typename MakeKey, typename Compare>
void sortBy(std::vector<std::string>& names, MakeKey makeKey, Compare compare)
{
    struct Keyed {
        Key key;
        std::string name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names)
        keyed.push_back({makeKey(QString::fromStdString(name)), std::move(name)});
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int order = compare(a.key, b.key);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        names[i] = std::move(keyed[i].name);
}

} // namespace

NaturalOrder::NaturalOrder() : collator_(collationLocale())
{
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

void NaturalOrder::sort(std::vector<std::string>& utf8Names) const
{
    if (utf8Names.size() < 2)
        return;
    if (utf8Names.size() < sortKeysFrom)
        sortBy<QString>(
            utf8Names, [](QString name) { return name; },
            [this](const QString& a, const QString& b) { return collator_.compare(a, b); });
    else
        sortBy<QCollatorSortKey>(
            utf8Names, [this](const QString& name) { return collator_.sortKey(name); },
            [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b); });
}
