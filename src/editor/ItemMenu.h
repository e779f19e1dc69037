#pragma once

#include "tree/FolderStructure.h"

#include <QMenu>
#include <functional>
#include <optional>

class ItemActions;

// Every action on one item, for the keyboard's Menu key, Shift+F10 and a right click: the
// folder's (or the file's) edits and moves, for a folder the question that makes it optional and
// opening or closing all that it holds, and turning the item into a file or a folder. Each entry
// shows its key. It deletes itself once closed.
class ItemMenu : public QMenu
{
    Q_OBJECT
public:
    // The menu of `folder`, or of its file `file`.
    ItemMenu(ItemActions& actions, FolderStructure& folder, std::optional<std::size_t> file,
             QWidget* parent);

private:
    QAction* add(const QString& text, const QKeySequence& keys, const std::function<void()>& run);
    void addFolderActions(ItemActions& actions, FolderStructure& folder);
    void addFileActions(ItemActions& actions, FolderStructure& folder, std::size_t file);
};
