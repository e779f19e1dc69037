#include "FolderList.h"

#include "FolderTree.h"
#include "FolderWidget.h"
#include "layout/LayoutDocument.h"

#include <QVBoxLayout>
#include <unordered_set>

namespace
{

QVBoxLayout* makeColumn(QWidget* list)
{
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

bool sameFolders(const std::vector<FolderWidget*>& items, const FolderList::Folders& folders)
{
    if (items.size() != folders.size())
        return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (&items[i]->structure() != folders[i].get())
            return false;
    return true;
}

} // namespace

FolderList::FolderList(QWidget* parent) : QWidget(parent)
{
    makeColumn(this);
}

FolderList::FolderList(FolderTree& tree) : tree_(&tree)
{
    makeColumn(this);
}

FolderList::~FolderList() = default;

void FolderList::sync(const Folders& folders, LayoutDocument& document)
{
    if (!tree_) {
        ownTree_ = std::make_unique<FolderTree>(document, *this);
        tree_ = ownTree_.get();
    }
    syncItems(folders);
    tree_->dropSetAside();
}

void FolderList::syncItems(const Folders& folders)
{
    if (!sameFolders(items_, folders)) {
        std::vector<FolderWidget*> next;
        next.reserve(folders.size());
        for (const auto& folder : folders)
            next.push_back(itemFor(*folder));
        placeItems(std::move(next));
    }
    for (FolderWidget* item : items_)
        item->sync();
}

// The item already shown for `folder`, wherever it is on the page, or a new one.
FolderWidget* FolderList::itemFor(FolderStructure& folder)
{
    if (FolderWidget* shown = tree_->find(&folder)) {
        tree_->takeBack(shown);
        return shown;
    }
    LayoutDocument& document = tree_->document();
    const FolderStructure* key = &folder;
    auto* item = new FolderWidget(
        *tree_, folder, [&document, key] { document.removeFolder(*key); }, this);
    tree_->add(item);
    return item;
}

void FolderList::placeItems(std::vector<FolderWidget*> next)
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    const std::unordered_set<FolderWidget*> kept(next.begin(), next.end());
    for (FolderWidget* item : items_)
        if (!kept.count(item) && item->parentWidget() == this) {
            column->removeWidget(item);
            tree_->setAside(item);
        }
    for (int i = 0; i < int(next.size()); ++i) {
        if (next[i]->parentWidget() != this)
            next[i]->setParent(this);
        if (column->indexOf(next[i]) != i) {
            column->removeWidget(next[i]);
            column->insertWidget(i, next[i]);
        }
        next[i]->show();
    }
    items_ = std::move(next);
}

void FolderList::expandAll(bool open)
{
    for (FolderWidget* item : items_)
        item->expandAll(open);
}
