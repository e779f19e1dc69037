#pragma once

#include <QObject>

class FolderWidget;
class QKeyEvent;
class QWidget;

// The keys of a tree on one folder's header and file rows: Up and Down go through the items
// shown, Right opens or goes in, Left closes or goes out, Alt+Up and Alt+Down move the item
// among its siblings, F2 renames, Suppr deletes, Insert and Ctrl+Insert add a subfolder and a
// file, and the Menu key, Shift+F10 or a right click open the item's menu.
class ItemKeys : public QObject
{
    Q_OBJECT
public:
    explicit ItemKeys(FolderWidget* folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handle(QWidget* item, const QKeyEvent& key);
    bool plainKey(QWidget* item, int key);
    void step(QWidget* item, int by);
    void goIn();
    void goOut(QWidget* item);
    void showMenu(QWidget* item, const QPoint& at);

    FolderWidget* folder_;
};
