/*
 * Matches the entries a layout folder wants with those on disk, each disk entry serving once.
 * Exact names of the same kind go first; what is left is compared by a folded key, first within
 * its kind, then across kinds. The used marks on the disk entries carry the state from one pass to
 * the next.
 */
#include "EntryPairing.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace
{

QString nameKey(const std::string& utf8Name)
{
    // Decomposition splits an accented letter into its base and a combining mark, which the loop
    // drops: "Élèves" gives "eleves".
    const QString decomposed =
        QString::fromStdString(utf8Name).normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            key += c.toCaseFolded();
    return key;
}

} // namespace

EntryPairing::EntryPairing(const std::vector<NamedEntry>& wanted, std::vector<NamedEntry>& disk)
    : wanted_(wanted), disk_(disk), pairings_(wanted.size())
{
}

std::vector<Pairing> EntryPairing::pair(const std::vector<NamedEntry>& wanted,
                                        std::vector<NamedEntry>& disk)
{
    EntryPairing pairing(wanted, disk);
    pairing.pairByName();
    if (std::any_of(pairing.pairings_.begin(), pairing.pairings_.end(),
                    [](const Pairing& p) { return !p.found; }))
        pairing.pairByKey();
    return std::move(pairing.pairings_);
}

void EntryPairing::pairByName()
{
    // The views point into the caller's strings, which must stay unchanged while pairing runs.
    std::unordered_map<std::string_view, std::size_t> byName;
    for (std::size_t j = 0; j < disk_.size(); ++j)
        byName.emplace(*disk_[j].name, j);
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        const auto found = byName.find(*wanted_[i].name);
        // A disk file bearing the exact name of a wanted folder is not taken here, but left for
        // the last pass by key.
        if (found != byName.end() && isFree(found->second, i, true))
            take(i, found->second);
    }
}

void EntryPairing::pairByKey()
{
    QHash<QString, std::vector<std::size_t>> byKey;
    for (std::size_t j = 0; j < disk_.size(); ++j)
        if (!disk_[j].used)
            byKey[nameKey(*disk_[j].name)].push_back(j);
    std::vector<QString> keys(wanted_.size());
    for (std::size_t i = 0; i < wanted_.size(); ++i)
        if (!pairings_[i].found)
            keys[i] = nameKey(*wanted_[i].name);
    // The kind is the outer loop so that every wanted entry seeks its own kind first. With a
    // folder "Plans" and a file "PLANS" wanted and only a file "plans" on disk, the file gets it
    // and the folder stays unfound.
    for (const bool sameKindOnly : {true, false})
        for (std::size_t i = 0; i < wanted_.size(); ++i)
            if (!pairings_[i].found)
                pairByKey(i, byKey.value(keys[i]), sameKindOnly);
}

void EntryPairing::pairByKey(std::size_t i, const std::vector<std::size_t>& candidates,
                             bool sameKindOnly)
{
    // An entry listed here may have been taken since the lists were built, hence the new check.
    for (const std::size_t j : candidates)
        if (isFree(j, i, sameKindOnly)) {
            take(i, j);
            return;
        }
}

bool EntryPairing::isFree(std::size_t j, std::size_t i, bool sameKindOnly) const
{
    return !disk_[j].used && (!sameKindOnly || disk_[j].folder == wanted_[i].folder);
}

void EntryPairing::take(std::size_t i, std::size_t j)
{
    disk_[j].used = true;
    pairings_[i] = {*disk_[j].name, true, disk_[j].folder == wanted_[i].folder};
}
