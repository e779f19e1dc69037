/*
 * Turns the outcome of a check into the mark shown on an item, and marks names that lead out of
 * the chosen folder without needing a check. markOf() takes the first case that fits, blocked
 * before warnings and warnings before the plain status, while its tip from tipOf() gives the
 * status and the warnings together.
 */
#include "PlanMarks.h"

#include "layout/plan/Plan.h"
#include "tree/OutsideNames.h"
#include "widgets/Theme.h"

namespace PlanMarks
{

// « bloqué : un tube nommé occupe cette place », « nouveau ; hors du dossier choisi »
QString tipOf(const PlanItem& item)
{
    QStringList parts{Plan::statusText(item.status)};
    if (item.status == PlanStatus::Blocked)
        parts.front() += QStringLiteral(" : ") + item.reason;
    parts += Plan::warningTexts(item);
    return parts.join(QStringLiteral(" ; "));
}

ItemMark markOf(const PlanItem& item)
{
    using Level = ItemMark::Level;
    const QString tip = tipOf(item);
    if (item.status == PlanStatus::Blocked)
        return {Glyph::Block, Theme::red, tip, Level::Blocked};
    // Tested before the general case: Outside is itself a warning and would otherwise get the
    // common warning glyph.
    if (item.warnings.testFlag(PlanWarning::Outside))
        return {Glyph::OpenInNew, Theme::orange, tip, Level::Flagged};
    if (item.warnings)
        return {Glyph::Warning, Theme::orange, tip, Level::Flagged};
    if (item.status == PlanStatus::Present)
        return {Glyph::CheckCircle, Theme::blue, tip, Level::Present};
    // Not a « + »: that is the button beside it that adds a subfolder.
    return {Glyph::RadioButtonChecked, Theme::green, tip, Level::New};
}

std::optional<ItemMark> OutsideMarks::standingMark(std::span<const std::string* const> names) const
{
    // The count starts at 0 in the chosen folder and is carried through the names from the first
    // to the last. The loop ends as soon as one leaves that folder, so a later name cannot bring
    // the item back in.
    std::optional<int> depth = 0;
    for (auto name = names.begin(); name != names.end() && depth; ++name)
        depth = OutsideNames::depthAfter(**name, *depth);
    if (depth)
        return std::nullopt;
    return ItemMark{Glyph::OpenInNew, Theme::orange, QStringLiteral("hors du dossier choisi"),
                    ItemMark::Level::Flagged};
}

} // namespace PlanMarks
