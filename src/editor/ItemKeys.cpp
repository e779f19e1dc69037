#include "ItemKeys.h"

#include "FileRow.h"
#include "FolderList.h"
#include "FolderTree.h"
#include "FolderWidget.h"
#include "ItemMenu.h"
#include "widgets/ExpansionTile.h"
#include "widgets/Guard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <algorithm>

ItemKeys::ItemKeys(FolderWidget* folder) : QObject(folder), folder_(folder) {}

bool ItemKeys::eventFilter(QObject* watched, QEvent* event)
{
    auto* item = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::ContextMenu) {
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        guard([&] { showMenu(item, at); });
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    bool handled = false;
    guard([&] { handled = handle(item, *static_cast<QKeyEvent*>(event)); });
    return handled;
}

bool ItemKeys::handle(QWidget* item, const QKeyEvent& key)
{
    auto* row = qobject_cast<FileRow*>(item);
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    if (modifiers == Qt::NoModifier)
        return plainKey(item, k);
    if (modifiers == Qt::AltModifier && (k == Qt::Key_Up || k == Qt::Key_Down)) {
        const int by = k == Qt::Key_Up ? -1 : 1;
        row ? folder_->moveFileBy(row, by) : folder_->moveBy(by);
        return true;
    }
    if (modifiers == Qt::ControlModifier && k == Qt::Key_Insert)
        folder_->addFile();
    else if (modifiers == Qt::ShiftModifier && k == Qt::Key_F10)
        showMenu(item, item->mapToGlobal(QPoint(0, item->height())));
    else
        return false;
    return true;
}

bool ItemKeys::plainKey(QWidget* item, int key)
{
    auto* row = qobject_cast<FileRow*>(item);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        step(item, key == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Right:
        if (!row)
            goIn();
        return true;
    case Qt::Key_Left:
        goOut(item);
        return true;
    case Qt::Key_F2:
        row ? folder_->editFile(row->text()) : folder_->editFolder();
        return true;
    case Qt::Key_Delete:
        row ? folder_->deleteFile(row->text()) : folder_->deleteFolder();
        return true;
    case Qt::Key_Insert:
        folder_->addSubfolder();
        return true;
    case Qt::Key_Menu:
        showMenu(item, item->mapToGlobal(QPoint(0, item->height())));
        return true;
    default:
        return false;
    }
}

void ItemKeys::step(QWidget* item, int by)
{
    const std::vector<QWidget*> items = folder_->tree().visibleItems();
    const auto at = std::find(items.begin(), items.end(), item);
    if (at == items.end())
        return;
    const auto to = (at - items.begin()) + by;
    if (to >= 0 && to < std::ptrdiff_t(items.size()))
        items[std::size_t(to)]->setFocus(by < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void ItemKeys::goIn()
{
    if (!folder_->isExpanded()) {
        folder_->setExpanded(true);
        return;
    }
    if (!folder_->subfolderList()->items().empty())
        folder_->subfolderList()->items().front()->tile()->header()->setFocus(Qt::TabFocusReason);
    else if (!folder_->fileRows().empty())
        folder_->fileRows().front()->setFocus(Qt::TabFocusReason);
}

void ItemKeys::goOut(QWidget* item)
{
    if (qobject_cast<FileRow*>(item)) {
        folder_->tile()->header()->setFocus(Qt::BacktabFocusReason);
    } else if (folder_->isExpanded()) {
        folder_->setExpanded(false);
    } else if (FolderWidget* parent = folder_->parentItem()) {
        parent->tile()->header()->setFocus(Qt::BacktabFocusReason);
    }
}

void ItemKeys::showMenu(QWidget* item, const QPoint& at)
{
    auto* menu = new ItemMenu(folder_, qobject_cast<FileRow*>(item));
    menu->popup(at);
}
