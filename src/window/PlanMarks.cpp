#include "PlanMarks.h"

#include "editor/FolderList.h"
#include "editor/FolderTree.h"
#include "layout/LayoutDocument.h"
#include "layout/OutsideNames.h"
#include "layout/Plan.h"
#include "tree/TreeWalk.h"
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

std::optional<ItemMark> outsideMark(const TreeRows& rows, int row)
{
    const TreeRow& item = rows[row];
    std::vector<const std::string*> path;
    if (item.kind == TreeRow::Kind::File)
        path.push_back(&item.folder->files[item.file]);
    for (int at = item.kind == TreeRow::Kind::File ? item.parent : row; at >= 0;
         at = rows[at].parent)
        path.push_back(&rows[at].folder->name);
    std::optional<int> depth = 0;
    for (auto name = path.rbegin(); name != path.rend() && depth; ++name)
        depth = OutsideNames::depthAfter(**name, *depth);
    if (depth)
        return std::nullopt;
    return ItemMark{Glyph::OpenInNew, Theme::orange, QStringLiteral("hors du dossier choisi")};
}

void show(FolderList& list, const MarkOf& markOf)
{
    FolderTree& tree = *list.tree();
    walkTree(
        tree.document().folders(), 0,
        [&](int, const FolderStructure& folder, std::size_t) {
            if (const auto mark = markOf(ItemKey::ofFolder(folder)))
                tree.setMark(&folder, *mark);
            return 0;
        },
        [&](int, const FolderStructure& folder, std::size_t file) {
            if (const auto mark = markOf(ItemKey::ofFile(folder, qsizetype(file))))
                tree.setFileMark(&folder, file, *mark);
        });
    list.placeItems();
}

} // namespace PlanMarks
