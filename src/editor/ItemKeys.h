#pragma once

#include <QObject>

class FolderList;
class ItemActions;
class QKeyEvent;
class QWidget;

// The keys of a tree on the folder headers and file rows of a list: Up and Down go through the
// items shown, Right opens or goes in, Left closes or goes out, Alt+Up and Alt+Down move the
// item among its siblings, F2 renames, Suppr deletes, Insert and Ctrl+Insert add a subfolder
// and a file, and the Menu key, Shift+F10 or a right click open the item's menu.
class ItemKeys : public QObject
{
    Q_OBJECT
public:
    ItemKeys(FolderList& list, ItemActions& actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handle(int row, const QKeyEvent& key);
    bool plainKey(int row, int key);
    void goIn(int row);
    void goOut(int row);
    void showMenu(int row, const QPoint& at);

    FolderList& list_;
    ItemActions& actions_;
};
