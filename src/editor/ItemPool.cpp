/*
 * Keeps hidden header widgets in a queue, oldest first, and finds them again by folder address,
 * which is compared but never followed. An entry leaves by being taken back, forgotten or pushed
 * out by newer ones.
 */
#include "ItemPool.h"

#include <algorithm>

void ItemPool::setAside(const FolderStructure* folder, QWidget* item)
{
    item->hide();
    items_.emplace_back(folder, item);
    // The 65th entry pushes out the oldest. Its QPointer is null if the widget was already
    // destroyed.
    if (items_.size() > kept) {
        if (items_.front().second)
            items_.front().second->deleteLater();
        items_.pop_front();
    }
}

QWidget* ItemPool::takeBack(const FolderStructure* folder)
{
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [folder](const auto& entry) { return entry.first == folder; });
    if (found == items_.end())
        return nullptr;
    QWidget* item = found->second;
    items_.erase(found);
    if (item)
        item->show();
    return item;
}

void ItemPool::forget(const FolderStructure* folder)
{
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [folder](const auto& entry) { return entry.first == folder; });
    if (found == items_.end())
        return;
    if (found->second)
        found->second->deleteLater();
    items_.erase(found);
}
