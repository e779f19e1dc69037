#pragma once

#include <QObject>

class FolderList;
class ItemActions;
class QKeyEvent;
class QWidget;

// The keys of a tree on the folder headers and file rows of a list, and on their buttons: Up
// and Down go through the items shown, Home and End to the first and last; Right opens a closed
// folder or goes into the item's buttons, one after the other; Left comes back out of them,
// closes an open folder or goes to the folder above. Alt+Up and Alt+Down move the item among
// its siblings, F2 renames, Suppr deletes, Insert and Ctrl+Insert add a subfolder and a file,
// and the Menu key, Shift+F10 or a right click open the item's menu. Tab is left to the list,
// which is one stop of the window.
class ItemKeys : public QObject
{
    Q_OBJECT
public:
    ItemKeys(FolderList& list, ItemActions& actions);
    // Watches an item's header or row, and its buttons.
    void watch(QWidget* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handle(int row, const QKeyEvent& key);
    bool plainKey(int row, int key);
    bool onButton(QWidget* button, int row, const QKeyEvent& key);
    bool moveAmongItems(int row, int key);
    void goIn(int row);
    void goOut(int row);
    void showMenu(int row, const QPoint& at);

    FolderList& list_;
    ItemActions& actions_;
};
