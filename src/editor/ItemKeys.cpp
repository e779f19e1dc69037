#include "ItemKeys.h"

#include "FolderList.h"
#include "FolderTree.h"
#include "ItemActions.h"
#include "ItemMenu.h"
#include "widgets/Guard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

ItemKeys::ItemKeys(FolderList& list) : QObject(&list), list_(list) {}

bool ItemKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu && event->type() != QEvent::KeyPress)
        return false;
    const int row = list_.rowOf(static_cast<QWidget*>(watched));
    if (row < 0)
        return false;
    if (event->type() == QEvent::ContextMenu) {
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        guard([&] { showMenu(row, at); });
        return true;
    }
    bool handled = false;
    guard([&] { handled = handle(row, *static_cast<QKeyEvent*>(event)); });
    return handled;
}

bool ItemKeys::handle(int row, const QKeyEvent& key)
{
    const TreeRow& r = list_.rows()[row];
    FolderTree& tree = *list_.tree();
    const bool onFile = r.kind == TreeRow::Kind::File;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    if (modifiers == Qt::NoModifier)
        return plainKey(row, k);
    if (modifiers == Qt::AltModifier && (k == Qt::Key_Up || k == Qt::Key_Down)) {
        const int by = k == Qt::Key_Up ? -1 : 1;
        onFile ? ItemActions::moveFileBy(tree, *r.folder, r.file, by)
               : ItemActions::moveFolderBy(tree, *r.folder, by);
        return true;
    }
    if (modifiers == Qt::ControlModifier && k == Qt::Key_Insert) {
        ItemActions::addFile(tree, *r.folder);
    } else if (modifiers == Qt::ShiftModifier && k == Qt::Key_F10) {
        QWidget* item = list_.revealRow(row);
        showMenu(row, item->mapToGlobal(QPoint(0, item->height())));
    } else {
        return false;
    }
    return true;
}

bool ItemKeys::plainKey(int row, int key)
{
    const TreeRow& r = list_.rows()[row];
    FolderTree& tree = *list_.tree();
    const bool onFile = r.kind == TreeRow::Kind::File;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int to = list_.rows().step(row, key == Qt::Key_Up ? -1 : 1);
        if (to >= 0)
            list_.focusRow(to, key == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    case Qt::Key_Right:
        if (!onFile)
            goIn(row);
        return true;
    case Qt::Key_Left:
        goOut(row);
        return true;
    case Qt::Key_F2:
        onFile ? ItemActions::renameFile(tree, *r.folder, r.file)
               : ItemActions::renameFolder(tree, *r.folder);
        return true;
    case Qt::Key_Delete:
        onFile ? ItemActions::deleteFile(tree, *r.folder, r.file)
               : ItemActions::deleteFolder(tree, *r.folder);
        return true;
    case Qt::Key_Insert:
        ItemActions::addSubfolder(tree, *r.folder);
        return true;
    case Qt::Key_Menu: {
        QWidget* item = list_.revealRow(row);
        showMenu(row, item->mapToGlobal(QPoint(0, item->height())));
        return true;
    }
    default:
        return false;
    }
}

void ItemKeys::goIn(int row)
{
    const TreeRow& r = list_.rows()[row];
    if (!list_.isOpen(*r.folder)) {
        list_.setOpen(*r.folder, true);
        return;
    }
    if (row + 1 < list_.rows().size() && list_.rows()[row + 1].isItem())
        list_.focusRow(row + 1, Qt::TabFocusReason);
}

void ItemKeys::goOut(int row)
{
    const TreeRow& r = list_.rows()[row];
    if (r.kind == TreeRow::Kind::Folder && list_.isOpen(*r.folder))
        list_.setOpen(*r.folder, false);
    else if (r.parent >= 0)
        list_.focusRow(r.parent, Qt::BacktabFocusReason);
}

void ItemKeys::showMenu(int row, const QPoint& at)
{
    const TreeRow& r = list_.rows()[row];
    auto* menu =
        new ItemMenu(*list_.tree(), {r.folder, r.kind == TreeRow::Kind::File ? std::optional(r.file)
                                                                             : std::nullopt});
    menu->popup(at);
}
