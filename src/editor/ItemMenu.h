#pragma once

#include <QMenu>

class FileRow;
class FolderWidget;

// Every action on one item, for the keyboard's Menu key, Shift+F10 and a right click: the
// folder's (or, given a row, that file's) edits and moves, and for a folder opening or closing
// all that it holds. Each entry shows its key. It deletes itself once closed.
class ItemMenu : public QMenu
{
    Q_OBJECT
public:
    ItemMenu(FolderWidget* folder, FileRow* row);

private:
    void add(const QString& text, const QKeySequence& keys, const std::function<void()>& run);
    void addFolderActions(FolderWidget* folder);
    void addFileActions(FolderWidget* folder, FileRow* row);
};
