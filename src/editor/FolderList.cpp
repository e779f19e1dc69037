#include "FolderList.h"

#include "FolderWidget.h"
#include "layout/LayoutDocument.h"

#include <QVBoxLayout>
#include <unordered_map>

FolderList::FolderList(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
}

namespace
{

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

void FolderList::sync(const Folders& folders, LayoutDocument& document)
{
    if (!sameFolders(items_, folders)) {
        std::unordered_map<const FolderStructure*, FolderWidget*> previous;
        for (FolderWidget* item : items_)
            previous.emplace(&item->structure(), item);
        std::vector<FolderWidget*> next;
        next.reserve(folders.size());
        for (const auto& folder : folders) {
            const auto found = previous.find(folder.get());
            if (found == previous.end()) {
                const FolderStructure* key = folder.get();
                next.push_back(new FolderWidget(
                    document, *folder, [&document, key] { document.removeFolder(*key); }, this));
            } else {
                next.push_back(found->second);
                previous.erase(found);
            }
        }
        auto* column = static_cast<QVBoxLayout*>(layout());
        for (const auto& gone : previous) {
            column->removeWidget(gone.second);
            gone.second->hide();
            gone.second->deleteLater();
        }
        for (int i = 0; i < int(next.size()); ++i) {
            if (column->indexOf(next[i]) != i) {
                column->removeWidget(next[i]);
                column->insertWidget(i, next[i]);
                next[i]->show();
            }
        }
        items_ = std::move(next);
    }
    for (FolderWidget* item : items_)
        item->sync();
}
