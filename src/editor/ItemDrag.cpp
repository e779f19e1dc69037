/*
 * Turns mouse events on the list's items into drags and drops. A press is remembered, a long
 * enough move calls start, and start waits in QDrag::exec while the drag events come back through
 * the same eventFilter. The dragged widget and the drop mark are shared through FolderTree:
 * dragOver sets the mark from spotFor, and a drop reads its spot from there before ItemActions
 * makes the change. Meanwhile a timer scrolls the list.
 */
#include "ItemDrag.h"

#include "FolderList.h"
#include "FolderTree.h"
#include "ItemActions.h"
#include "widgets/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace
{

// The format alone identifies the drag: its data is empty, and the item is read from the tree's
// dragged().
const QString itemFormat = QStringLiteral("application/x-quimbel-item");

// Whether the row `row` is the header of `folder` or lies inside that folder.
bool within(const TreeRows& rows, int row, const FolderStructure* folder)
{
    for (int at = row; at >= 0; at = rows[at].parent)
        if (rows[at].kind == TreeRow::Kind::Folder && rows[at].folder == folder)
            return true;
    return false;
}

// What follows the pointer in a drag: the start of the item (its name, without its buttons) at
// half its size, see-through, on a card of its surface, below and right of the pointer, so that
// the row under the pointer and the mark of where it would land stay in sight.
QPixmap dragImage(QWidget* item)
{
    constexpr qreal scale = 0.5;
    constexpr int beside = 16; // from the pointer to the picture
    const QRect part(0, 0, std::min(item->width(), 320), item->height());
    const QPixmap shot = item->grab(part);
    const QSizeF shown = QSizeF(part.size()) * scale;
    const qreal ratio = shot.devicePixelRatio();
    // In device pixels: an item of 400 by 40 is cut to 320 by 40, shown as 160 by 20, and with the
    // margin takes 176 by 36, or 352 by 72 at a ratio of 2.
    QPixmap image((QSizeF(beside, beside) + shown).toSize() * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(0.7);
    const QRectF face(QPointF(beside, beside), shown);
    p.setPen(item->palette().color(QPalette::Mid));
    p.setBrush(item->palette().color(QPalette::Base));
    // The half pixel keeps the outline inside the picture.
    p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // The source rectangle is in the shot's device pixels, the target in logical ones.
    p.drawPixmap(face, shot, QRectF(shot.rect()));
    return image;
}

} // namespace

ItemDrag::ItemDrag(FolderList& list, FolderTree& tree, ItemActions& actions)
    : list_(list), tree_(tree), actions_(actions), scroll_(new QTimer(this))
{
    scroll_->setInterval(50);
    connect(scroll_, &QTimer::timeout, this, [this] {
        // The timer stops itself, at the first tick after the drag is over or the pointer has left
        // the edges.
        if (!tree_.dragged() || !scrollBy_) {
            scroll_->stop();
            return;
        }
        list_.verticalScrollBar()->setValue(list_.verticalScrollBar()->value() + scrollBy_);
    });
}

std::optional<DropSpot> ItemDrag::spotFor(const QWidget* dragged, const QWidget* target,
                                          const QPoint& pos) const
{
    if (dragged == target)
        return std::nullopt;
    const int from = list_.rowOf(dragged);
    const int to = list_.rowOf(target);
    if (from < 0 || to < 0)
        return std::nullopt;
    const TreeRows& rows = list_.rows();
    const bool fileDragged = rows[from].kind == TreeRow::Kind::File;
    const bool onFile = rows[to].kind == TreeRow::Kind::File;
    if (fileDragged && onFile)
        return pos.y() < target->height() / 2 ? DropSpot::Before : DropSpot::After;
    if (fileDragged)
        return DropSpot::Into;
    // A folder has no place among files, nor on a header that is its own or lies below it.
    if (onFile || within(rows, to, rows[from].folder))
        return std::nullopt;
    // On a header 40 high, 0 to 9 means before, 10 to 29 into, and 30 onwards after.
    const int edge = target->height() / 4;
    return pos.y() < edge                       ? DropSpot::Before
           : pos.y() >= target->height() - edge ? DropSpot::After
                                                : DropSpot::Into;
}

void ItemDrag::drop(QWidget* dragged, QWidget* target, DropSpot spot)
{
    const int from = list_.rowOf(dragged);
    const int to = list_.rowOf(target);
    if (from < 0 || to < 0)
        return;
    // Copies, because the move changes the rows they come from.
    const TreeRow moved = list_.rows()[from];
    const TreeRow at = list_.rows()[to];
    if (moved.kind == TreeRow::Kind::Folder) {
        actions_.moveFolderTo(*moved.folder, *at.folder, spot);
        return;
    }
    const auto targetFile = at.kind == TreeRow::Kind::File ? std::optional(at.file) : std::nullopt;
    actions_.moveFileTo(*moved.folder, moved.file, *at.folder, targetFile, spot);
}

bool ItemDrag::eventFilter(QObject* watched, QEvent* event)
{
    // The cast is unchecked, so this filter may be installed on widgets only.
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
        tree_.dropIndicator()->hide();
        return true;
    case QEvent::Drop: {
        auto* dropEvent = static_cast<QDropEvent*>(event);
        DropIndicator* indicator = tree_.dropIndicator();
        QWidget* dragged = tree_.dragged();
        // dragOver works out the spot anew for the point of release. It always returns true, so
        // the event's acceptance is what tells whether the item may land.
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
    // The position is relative to the target, while the edges that scroll are those of the
    // viewport.
    scrollNear(target->mapTo(list_.viewport(), event->position().toPoint()));
    const QWidget* dragged = tree_.dragged();
    const auto spot = dragged && event->mimeData()->hasFormat(itemFormat)
                          ? spotFor(dragged, target, event->position().toPoint())
                          : std::nullopt;
    if (!spot) {
        event->ignore();
        tree_.dropIndicator()->hide();
        return true;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    tree_.dropIndicator()->showAt(target, *spot);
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
    drag->setPixmap(dragImage(item));
    // The picture's own empty margin sets the card off from the pointer.
    drag->setHotSpot(QPoint(0, 0));
    tree_.setDragged(item);
    // exec returns when the drag ends, dropped or not, so the steps after it serve both cases.
    drag->exec(Qt::MoveAction);
    tree_.setDragged(nullptr);
    tree_.dropIndicator()->hide();
}

void ItemDrag::scrollNear(const QPoint& at)
{
    constexpr int edge = 32;
    const int height = list_.viewport()->height();
    const int step = list_.metrics().file / 2;
    // In a viewport 400 high, anything above 32 scrolls up, 368 to 399 scrolls down, and the rest
    // gives 0.
    scrollBy_ = at.y() < edge ? -step : at.y() >= height - edge && at.y() < height ? step : 0;
    // Starting a running timer would begin its interval again, and a steady stream of moves could
    // hold off the next tick.
    if (scrollBy_ && !scroll_->isActive())
        scroll_->start();
}
