/*
 * Holds the result of a check, finds its items by key, and turns them into counts and French text.
 * The constructor takes the items in the order of the run and indexes them; Plan::checked() then
 * sets the destination and the notes, which totals() relies on for its word. The texts build on
 * each other: describe() uses details(), which uses the warning texts, while summary() is made
 * from the counts that totals() gathers.
 */
#include "Plan.h"

#include "layout/base/FailureReason.h"
#include "layout/base/FrenchText.h"

namespace
{

// Ranks copies that share a key. Blocked outranks any warning, and New and Present weigh the same:
// without warnings both are 0.
int severity(const PlanItem& item)
{
    return item.status == PlanStatus::Blocked ? 2 : item.warnings ? 1 : 0;
}

} // namespace

// The index holds positions in items_ rather than pointers, so it stays right when the plan is
// moved or copied. It is built once, so items_ must not be reordered or have its keys changed
// afterwards.
Plan::Plan(PlanItem chosen, std::vector<PlanItem> items)
    : chosen_(std::move(chosen)), items_(std::move(items))
{
    indexByKey_.reserve(qsizetype(items_.size()));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The comparison is strict, so the first of equally bad copies stays. Copies with
        // severities 0, 2, 1 and 2 leave the key on the second one.
        auto found = indexByKey_.find(items_[i].key);
        if (found == indexByKey_.end())
            indexByKey_.insert(items_[i].key, i);
        else if (severity(items_[i]) > severity(items_[*found]))
            *found = i;
    }
}

// The pointer leads into items_ and lasts only as long as this plan holds them.
const PlanItem* Plan::find(const ItemKey& key) const
{
    const auto found = indexByKey_.constFind(key);
    return found != indexByKey_.cend() ? &items_[*found] : nullptr;
}

// Goes through items_, not the index, so each copy of a repeated item counts; the chosen directory
// does not. An item has one status but can also count in both warning totals: a blocked one with
// an outside and a destination warning adds to three.
PlanTotals Plan::totals() const
{
    PlanTotals totals;
    for (const PlanItem& item : items_) {
        switch (item.status) {
        case PlanStatus::New:
            ++totals.newItems;
            break;
        case PlanStatus::Present:
            ++totals.present;
            break;
        case PlanStatus::Blocked:
            ++totals.blocked;
            break;
        }
        // The Destination bit is masked out, so an item with that warning alone is not counted
        // here.
        if (item.warnings & ~PlanWarnings(PlanWarning::Destination))
            ++totals.warned;
        if (item.warnings.testFlag(PlanWarning::Destination))
            ++totals.destinationWarned;
    }
    totals.destinationWord = destination_.word();
    return totals;
}

QString Plan::summary(const PlanTotals& totals)
{
    QStringList counts;
    for (const PlanCount count :
         {PlanCount::New, PlanCount::Present, PlanCount::Blocked, PlanCount::Warned})
        counts << countText(count, totals);
    // A local disk has no word, and the count would end in a bare « pour ».
    if (!totals.destinationWord.isEmpty())
        counts << countText(PlanCount::DestinationWarned, totals);
    return counts.join(QStringLiteral(", "));
}

QString Plan::countText(PlanCount which, const PlanTotals& totals)
{
    // Every enumerator is listed and there is no default, so a compiler can point out one added
    // later. Warned leaves the switch for the return at the end, which also gives every path a
    // value.
    switch (which) {
    case PlanCount::New:
        return FrenchText::count(totals.newItems, QStringLiteral("nouveau"),
                                 QStringLiteral("nouveaux"));
    case PlanCount::Present:
        return FrenchText::count(totals.present, QStringLiteral("déjà présent"),
                                 QStringLiteral("déjà présents"));
    case PlanCount::Blocked:
        return FrenchText::count(totals.blocked, QStringLiteral("bloqué"),
                                 QStringLiteral("bloqués"));
    case PlanCount::DestinationWarned:
        return FrenchText::count(totals.destinationWarned, QStringLiteral("avertissement"),
                                 QStringLiteral("avertissements")) +
               QStringLiteral(" pour ") + totals.destinationWord;
    case PlanCount::Warned:
        break;
    }
    return FrenchText::count(totals.warned, QStringLiteral("avertissement"),
                             QStringLiteral("avertissements"));
}

QString Plan::statusText(PlanStatus status)
{
    switch (status) {
    case PlanStatus::New:
        return QStringLiteral("nouveau");
    case PlanStatus::Present:
        return QStringLiteral("déjà présent");
    case PlanStatus::Blocked:
        break;
    }
    return QStringLiteral("bloqué");
}

// The texts come in the order of the table, whatever the values of the flags. Destination has no
// entry, because its texts are the item's own destinationReasons: that flag alone gives an empty
// list.
QStringList Plan::warningTexts(PlanWarnings warnings)
{
    // Built on the first call and kept, so windowsNameRefusal() is asked once.
    static const std::pair<PlanWarning, QString> texts[] = {
        {PlanWarning::Outside, QStringLiteral("hors du dossier choisi")},
        {PlanWarning::EmptyName,
         QStringLiteral("nom vide : son contenu sera créé dans le dossier parent")},
        {PlanWarning::WindowsName, windowsNameRefusal()},
        {PlanWarning::LongPath, QStringLiteral("chemin de plus de 260 caractères")},
        {PlanWarning::CaseCollision,
         QStringLiteral("même nom qu'un élément voisin, à la casse près")},
        {PlanWarning::Duplicate, QStringLiteral("nom donné deux fois dans ce dossier")},
        {PlanWarning::UnknownVariable,
         QStringLiteral("variable inconnue : le nom sera créé tel quel")},
    };
    QStringList list;
    for (const auto& [warning, text] : texts)
        if (warnings.testFlag(warning))
            list << text;
    return list;
}

QStringList Plan::warningTexts(const PlanItem& item)
{
    // UnknownVariable is held back so that it can be told by token below. The masked value is a
    // set of flags, so this calls the other overload, not this one again.
    QStringList texts = warningTexts(item.warnings & ~PlanWarnings(PlanWarning::UnknownVariable));
    // The general sentence is used only when no token is known; an item with two unknown tokens
    // gets two sentences and not this one.
    if (item.warnings.testFlag(PlanWarning::UnknownVariable) && item.unknownTokens.isEmpty())
        texts << warningTexts(PlanWarning::UnknownVariable);
    for (const QString& token : item.unknownTokens)
        texts << QStringLiteral("%1 n'est pas une variable connue : le nom sera créé tel quel")
                     .arg(token);
    return texts + item.destinationReasons;
}

// For a new item outside the chosen folder this gives « sera créé ; hors du dossier choisi ».
QString Plan::details(const PlanItem& item)
{
    return (QStringList{item.reason} + warningTexts(item)).join(QStringLiteral(" ; "));
}

// The path is written as the plan holds it, without a change to native separators.
QString Plan::describe(const PlanItem& item)
{
    return statusText(item.status) + QStringLiteral(" : ") + item.path + QStringLiteral(" — ") +
           details(item);
}
