#include "ItemDrag.h"

#include "FileRow.h"
#include "FolderList.h"
#include "FolderTree.h"
#include "FolderWidget.h"
#include "ItemActions.h"
#include "widgets/Guard.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace
{

const QString itemFormat = QStringLiteral("application/x-quimbel-item");

FolderList* listOf(const QWidget* item)
{
    for (QWidget* w = item ? item->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* list = qobject_cast<FolderList*>(w))
            return list;
    return nullptr;
}

// Whether the row `row` is the header of `folder` or lies inside that folder.
bool within(const TreeRows& rows, int row, const FolderStructure* folder)
{
    for (int at = row; at >= 0; at = rows[at].parent)
        if (rows[at].kind == TreeRow::Kind::Folder && rows[at].folder == folder)
            return true;
    return false;
}

} // namespace

ItemDrag::ItemDrag(FolderList& list) : QObject(&list), list_(list) {}

std::optional<DropSpot> ItemDrag::spotFor(const QWidget* dragged, const QWidget* target,
                                          const QPoint& pos)
{
    FolderList* list = listOf(target);
    if (!list || listOf(dragged) != list || dragged == target)
        return std::nullopt;
    const int from = list->rowOf(dragged);
    const int to = list->rowOf(target);
    if (from < 0 || to < 0)
        return std::nullopt;
    const TreeRows& rows = list->rows();
    const bool fileDragged = rows[from].kind == TreeRow::Kind::File;
    const bool onFile = rows[to].kind == TreeRow::Kind::File;
    if (fileDragged && onFile)
        return pos.y() < target->height() / 2 ? DropSpot::Before : DropSpot::After;
    if (fileDragged)
        return DropSpot::Into;
    if (onFile || within(rows, to, rows[from].folder))
        return std::nullopt;
    const int edge = target->height() / 4;
    return pos.y() < edge                       ? DropSpot::Before
           : pos.y() >= target->height() - edge ? DropSpot::After
                                                : DropSpot::Into;
}

void ItemDrag::drop(QWidget* dragged, QWidget* target, DropSpot spot)
{
    FolderList* list = listOf(target);
    const int from = list ? list->rowOf(dragged) : -1;
    const int to = list ? list->rowOf(target) : -1;
    if (from < 0 || to < 0)
        return;
    const TreeRow moved = list->rows()[from];
    const TreeRow at = list->rows()[to];
    FolderTree& tree = *list->tree();
    if (moved.kind == TreeRow::Kind::Folder) {
        ItemActions::moveFolderTo(tree, *moved.folder, *at.folder, spot);
        return;
    }
    const auto targetFile = at.kind == TreeRow::Kind::File ? std::optional(at.file) : std::nullopt;
    ItemActions::moveFileTo(tree, *moved.folder, moved.file, *at.folder, targetFile, spot);
}

bool ItemDrag::eventFilter(QObject* watched, QEvent* event)
{
    auto* item = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        return false;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - pressedAt_).manhattanLength() <
                QApplication::startDragDistance())
            return false;
        guard([&] { start(item); });
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return dragOver(item, static_cast<QDropEvent*>(event));
    case QEvent::DragLeave:
        list_.tree()->dropIndicator()->hide();
        return true;
    case QEvent::Drop: {
        auto* dropEvent = static_cast<QDropEvent*>(event);
        DropIndicator* indicator = list_.tree()->dropIndicator();
        QWidget* dragged = list_.tree()->dragged();
        if (dragOver(item, dropEvent) && dropEvent->isAccepted())
            guard([&] { drop(dragged, item, indicator->spot()); });
        indicator->hide();
        return true;
    }
    default:
        return false;
    }
}

bool ItemDrag::dragOver(QWidget* target, QDropEvent* event)
{
    FolderTree& tree = *list_.tree();
    list_.dragNear(target->mapTo(list_.viewport(), event->position().toPoint()));
    const QWidget* dragged = tree.dragged();
    const auto spot = dragged && event->mimeData()->hasFormat(itemFormat)
                          ? spotFor(dragged, target, event->position().toPoint())
                          : std::nullopt;
    if (!spot) {
        event->ignore();
        tree.dropIndicator()->hide();
        return true;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    tree.dropIndicator()->showAt(target, *spot);
    return true;
}

// The dragged item keeps its widget through the drag: it holds the focus, so the list keeps
// it even when the pointer scrolls it out of view.
void ItemDrag::start(QWidget* item)
{
    if (auto* header = qobject_cast<QAbstractButton*>(item))
        header->setDown(false); // the drag takes the release that would have clicked it
    item->setFocus(Qt::MouseFocusReason);
    auto* data = new QMimeData;
    data->setData(itemFormat, {});
    auto* drag = new QDrag(item);
    drag->setMimeData(data);
    drag->setPixmap(item->grab());
    drag->setHotSpot(pressedAt_);
    FolderTree& tree = *list_.tree();
    tree.setDragged(item);
    drag->exec(Qt::MoveAction);
    tree.setDragged(nullptr);
    tree.dropIndicator()->hide();
}
