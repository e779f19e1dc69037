#include "PlanMarks.h"

#include "editor/FolderList.h"
#include "editor/FolderWidget.h"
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

void show(FolderList& roots, const MarkOf& markOf)
{
    std::vector<FolderList*> lists{&roots};
    while (!lists.empty()) {
        FolderList* list = lists.back();
        lists.pop_back();
        for (FolderWidget* item : list->items()) {
            const FolderStructure& folder = item->structure();
            if (const auto mark = markOf(ItemKey::ofFolder(folder)))
                item->setMark(*mark);
            if (!item->isExpanded())
                continue;
            for (std::size_t i = 0; i < item->fileRows().size(); ++i)
                if (const auto mark = markOf(ItemKey::ofFile(folder, qsizetype(i))))
                    item->setFileMark(i, *mark);
            lists.push_back(item->subfolderList());
        }
    }
}

} // namespace PlanMarks
