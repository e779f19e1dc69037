#include "PlanMarks.h"

#include "layout/OutsideNames.h"
#include "layout/Plan.h"
#include "widgets/Theme.h"

namespace PlanMarks
{

// « bloqué : un tube nommé occupe cette place », « nouveau ; hors du dossier choisi »
QString tipOf(const PlanItem& item)
{
    QStringList parts{Plan::statusText(item.status)};
    if (item.status == PlanStatus::Blocked)
        parts.front() += QStringLiteral(" : ") + item.reason;
    parts += Plan::warningTexts(item.warnings);
    return parts.join(QStringLiteral(" ; "));
}

ItemMark markOf(const PlanItem& item)
{
    const QString tip = tipOf(item);
    if (item.status == PlanStatus::Blocked)
        return {Glyph::Block, Theme::red, tip};
    if (item.warnings.testFlag(PlanWarning::Outside))
        return {Glyph::OpenInNew, Theme::orange, tip};
    if (item.warnings)
        return {Glyph::Warning, Theme::orange, tip};
    if (item.status == PlanStatus::Present)
        return {Glyph::CheckCircle, Theme::blue, tip};
    return {Glyph::AddCircle, Theme::green, tip};
}

std::optional<ItemMark> OutsideMarks::standingMark(std::span<const std::string* const> names) const
{
    std::optional<int> depth = 0;
    for (auto name = names.begin(); name != names.end() && depth; ++name)
        depth = OutsideNames::depthAfter(**name, *depth);
    if (depth)
        return std::nullopt;
    return ItemMark{Glyph::OpenInNew, Theme::orange, QStringLiteral("hors du dossier choisi")};
}

} // namespace PlanMarks
