#pragma once

#include "tree/FolderStructure.h"

#include <QPointer>
#include <QWidget>
#include <deque>
#include <utility>

// Folder headers that an edit took out of the list, kept hidden for a while: a folder that an
// undo brings back comes back as the same widget. The most recent ones are kept; older ones,
// and those of folders that left for good, are deleted.
class ItemPool
{
public:
    // Hides `item`, the header of `folder`, and keeps it.
    void setAside(const FolderStructure* folder, QWidget* item);
    // The kept header of `folder`, shown again and no longer kept; nullptr if there is none.
    QWidget* takeBack(const FolderStructure* folder);
    // Deletes the kept header of `folder`, if any.
    void forget(const FolderStructure* folder);

private:
    static constexpr std::size_t kept = 64;
    std::deque<std::pair<const FolderStructure*, QPointer<QWidget>>> items_;
};
