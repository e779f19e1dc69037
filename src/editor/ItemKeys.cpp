/*
 * Turns key presses and context menu events on a list's items, and on their buttons, into focus
 * moves, folders opening or closing, and calls on ItemActions. An item takes part once it has been
 * given to watch(); eventFilter() then finds its row and passes the event to handle(), onButton()
 * or showMenu(). Rows are asked from the list at each event and not stored here, because they are
 * rebuilt when the tree changes. Returning true stops the event there; returning false lets the
 * widget have it.
 */
#include "ItemKeys.h"

#include "FolderList.h"
#include "ItemActions.h"
#include "ItemMenu.h"
#include "widgets/Guard.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <algorithm>
#include <vector>

namespace
{

// The buttons of an item, in the order they stand.
std::vector<QWidget*> buttonsOf(QWidget* item)
{
    std::vector<QWidget*> buttons;
    // isVisibleTo() asks whether the button itself is hidden within the item, so the answer does
    // not depend on the item being on screen.
    for (QAbstractButton* child : item->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (child->isEnabled() && child->isVisibleTo(item))
            buttons.push_back(child);
    // findChildren() does not promise the order on screen. The buttons share one parent, so their
    // x values compare directly.
    std::sort(buttons.begin(), buttons.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return buttons;
}

} // namespace

ItemKeys::ItemKeys(FolderList& list, ItemActions& actions) : list_(list), actions_(actions) {}

void ItemKeys::watch(QWidget* item)
{
    // Only the buttons present now get the filter: one added to the item later needs another call.
    // Calling again does not double the filter, as Qt keeps one entry per filter object.
    item->installEventFilter(this);
    for (QAbstractButton* button : item->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        button->installEventFilter(this);
}

bool ItemKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const int row = list_.rowOf(widget);
    if (row < 0) {
        // One of an item's buttons: the arrows move from it, other keys are the button's.
        const int itemRow = list_.rowOf(widget->parentWidget());
        // A context menu event is left to the button; if the button ignores it, Qt offers it to
        // the parent item, and this filter then sees it with a valid row.
        if (itemRow < 0 || event->type() != QEvent::KeyPress)
            return false;
        // Starts false, so the key counts as handled only if the handler returned and said so.
        bool handled = false;
        guard([&] { handled = onButton(widget, itemRow, *static_cast<QKeyEvent*>(event)); });
        return handled;
    }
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
    // Keys of the numeric pad carry KeypadModifier. The comparisons below are exact, so without
    // this mask Alt with the pad's Up would match none of them.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    if (modifiers == Qt::NoModifier)
        return plainKey(row, k);
    if (modifiers == Qt::AltModifier && (k == Qt::Key_Up || k == Qt::Key_Down)) {
        const int by = k == Qt::Key_Up ? -1 : 1;
        // The row reference must not be read after an action, which can change the tree and
        // rebuild the rows.
        onFile ? actions_.moveFileBy(*r.folder, r.file, by) : actions_.moveFolderBy(*r.folder, by);
        return true;
    }
    if (modifiers == Qt::ControlModifier && k == Qt::Key_Insert) {
        // On a file row, r.folder is the folder holding the file, so the new file is added beside
        // it.
        actions_.addFile(*r.folder);
    } else if (modifiers == Qt::ShiftModifier && k == Qt::Key_F10) {
        // A key gives no pointer position, so the menu opens at the item's lower left corner: (0,
        // 40) in an item 40 px high. The row is revealed first because only rows on screen have
        // widgets.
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
    if (moveAmongItems(row, key))
        return true;
    switch (key) {
    case Qt::Key_Right:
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

// Up, Down, Home and End, from an item or from one of its buttons.
bool ItemKeys::moveAmongItems(int row, int key)
{
    const TreeRows& rows = list_.rows();
    int to = -1;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        to = rows.step(row, key == Qt::Key_Up ? -1 : 1);
        break;
    case Qt::Key_Home:
        // Starting just outside the rows lets step() test the first or last row too. With 10 rows,
        // End starts from 10 and tests 9 first, which is a foot, then goes up to the nearest item.
        to = rows.step(-1, 1);
        break;
    case Qt::Key_End:
        to = rows.step(rows.size(), -1);
        break;
    default:
        return false;
    }
    // At either end `to` is -1 and the focus stays, yet the key still counts as handled.
    if (to >= 0)
        list_.focusRow(to, to < row ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

bool ItemKeys::onButton(QWidget* button, int row, const QKeyEvent& key)
{
    // Refused keys go to the button; those it ignores, such as F2, Qt passes on to the parent
    // item, where handle() answers them.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (moveAmongItems(row, key.key()))
        return true;
    if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right)
        return false;
    QWidget* item = button->parentWidget();
    const std::vector<QWidget*> buttons = buttonsOf(item);
    const auto at = std::find(buttons.begin(), buttons.end(), button) - buttons.begin();
    // With three buttons, Left from 0 gives -1 and focuses the item itself; Right from 2 gives 3,
    // past the end, and the focus stays put.
    const auto to = at + (key.key() == Qt::Key_Right ? 1 : -1);
    if (to < 0)
        item->setFocus(Qt::BacktabFocusReason);
    else if (to < std::ptrdiff_t(buttons.size()))
        buttons[std::size_t(to)]->setFocus(Qt::TabFocusReason);
    return true;
}

// A closed folder opens; an open one, or a file, hands the focus to its first button.
void ItemKeys::goIn(int row)
{
    const TreeRow& r = list_.rows()[row];
    if (r.kind == TreeRow::Kind::Folder && !list_.isOpen(*r.folder)) {
        // Opening is a step of its own: the focus stays on the header, and a second Right reaches
        // the buttons. Return at once, as `r` may no longer be valid.
        list_.setOpen(*r.folder, true);
        return;
    }
    QWidget* item = list_.revealRow(row);
    const std::vector<QWidget*> buttons = item ? buttonsOf(item) : std::vector<QWidget*>{};
    if (!buttons.empty())
        buttons.front()->setFocus(Qt::TabFocusReason);
}

void ItemKeys::goOut(int row)
{
    const TreeRow& r = list_.rows()[row];
    // A file or a closed folder goes to its parent's header instead; a closed root has parent -1,
    // so nothing happens.
    if (r.kind == TreeRow::Kind::Folder && list_.isOpen(*r.folder))
        list_.setOpen(*r.folder, false);
    else if (r.parent >= 0)
        list_.focusRow(r.parent, Qt::BacktabFocusReason);
}

void ItemKeys::showMenu(int row, const QPoint& at)
{
    const TreeRow& r = list_.rows()[row];
    const auto file = r.kind == TreeRow::Kind::File ? std::optional(r.file) : std::nullopt;
    // popup() returns while the menu is still open, so the menu lives on the heap and deletes
    // itself when closed.
    auto* menu = new ItemMenu(actions_, *r.folder, file, &list_);
    menu->popup(at);
}
