#include "ItemKeys.h"

#include "FolderList.h"
#include "ItemActions.h"
#include "ItemMenu.h"
#include "widgets/Guard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

ItemKeys::ItemKeys(FolderList& list, ItemActions& actions) : list_(list), actions_(actions) {}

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
    const bool onFile = r.kind == TreeRow::Kind::File;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    if (modifiers == Qt::NoModifier)
        return plainKey(row, k);
    if (modifiers == Qt::AltModifier && (k == Qt::Key_Up || k == Qt::Key_Down)) {
        const int by = k == Qt::Key_Up ? -1 : 1;
        onFile ? actions_.moveFileBy(*r.folder, r.file, by) : actions_.moveFolderBy(*r.folder, by);
        return true;
    }
    if (modifiers == Qt::ControlModifier && k == Qt::Key_Insert) {
        actions_.addFile(*r.folder);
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
        onFile ? actions_.renameFile(*r.folder, r.file) : actions_.renameFolder(*r.folder);
        return true;
    case Qt::Key_Delete:
        onFile ? actions_.deleteFile(*r.folder, r.file) : actions_.deleteFolder(*r.folder);
        return true;
    case Qt::Key_Insert:
        actions_.addSubfolder(*r.folder);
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
    const auto file = r.kind == TreeRow::Kind::File ? std::optional(r.file) : std::nullopt;
    auto* menu = new ItemMenu(actions_, *r.folder, file, &list_);
    menu->popup(at);
}
