#pragma once

#include "FolderTree.h"

#include <QMenu>
#include <functional>

// Every action on one item, for the keyboard's Menu key, Shift+F10 and a right click: the
// folder's (or the file's) edits and moves, and for a folder opening or closing all that it
// holds. Each entry shows its key. It deletes itself once closed.
class ItemMenu : public QMenu
{
    Q_OBJECT
public:
    ItemMenu(FolderTree& tree, const ItemRef& item);

private:
    void add(const QString& text, const QKeySequence& keys, const std::function<void()>& run);
    void addFolderActions(FolderTree& tree, FolderStructure& folder);
    void addFileActions(FolderTree& tree, FolderStructure& folder, std::size_t file);
};
