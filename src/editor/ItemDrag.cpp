#include "ItemDrag.h"

#include "FileRow.h"
#include "FolderTree.h"
#include "FolderWidget.h"
#include "layout/LayoutDocument.h"
#include "widgets/ExpansionTile.h"
#include "widgets/Guard.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

namespace
{

const QString itemFormat = QStringLiteral("application/x-quimbel-item");

FolderWidget* ownerOf(const QWidget* item)
{
    for (QWidget* w = item->parentWidget(); w; w = w->parentWidget())
        if (auto* folder = qobject_cast<FolderWidget*>(w))
            return folder;
    return nullptr;
}

bool within(const FolderWidget* item, const FolderWidget* folder)
{
    for (const FolderWidget* f = item; f; f = f->parentItem())
        if (f == folder)
            return true;
    return false;
}

std::size_t rowIndex(const FolderWidget* owner, const QWidget* row)
{
    const auto& rows = owner->fileRows();
    return std::size_t(std::find(rows.begin(), rows.end(), row) - rows.begin());
}

std::size_t folderIndex(LayoutDocument& document, const FolderStructure& folder)
{
    const auto& list = document.siblingsOf(folder);
    return std::size_t(
        std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.get() == &folder; }) -
        list.begin());
}

QString quoted(const std::string& name)
{
    return QStringLiteral("« ") + QString::fromStdString(name) + QStringLiteral(" »");
}

void moveFolder(FolderWidget* moved, FolderWidget* target, DropSpot spot)
{
    LayoutDocument& document = moved->tree().document();
    FolderStructure& folder = moved->structure();
    FolderStructure& at = target->structure();
    if (spot == DropSpot::Into) {
        document.moveFolder(folder, &at, at.subfolders.size());
        moved->tree().announce(
            QStringLiteral("Dossier %1 déplacé dans %2").arg(quoted(folder.name), quoted(at.name)));
        return;
    }
    FolderStructure* parent = document.parentOf(at);
    std::size_t index = folderIndex(document, at) + (spot == DropSpot::After ? 1 : 0);
    if (&document.siblingsOf(folder) == &document.siblingsOf(at) &&
        folderIndex(document, folder) < index)
        --index; // the index is counted without the moved folder
    document.moveFolder(folder, parent, index);
    moved->tree().announce(
        QStringLiteral("Dossier %1 déplacé %2 %3")
            .arg(quoted(folder.name),
                 spot == DropSpot::Before ? QStringLiteral("avant") : QStringLiteral("après"),
                 quoted(at.name)));
}

void moveFile(FolderWidget* from, std::size_t index, FolderWidget* to, std::size_t toIndex)
{
    const QString name = quoted(from->structure().files.at(index));
    if (from == to && index < toIndex)
        --toIndex;
    from->tree().document().moveFile(from->structure(), index, to->structure(), toIndex);
    from->tree().announce(
        QStringLiteral("Fichier %1 déplacé dans %2").arg(name, quoted(to->structure().name)));
}

} // namespace

ItemDrag::ItemDrag(FolderWidget* folder) : QObject(folder), folder_(folder) {}

std::optional<DropSpot> ItemDrag::spotFor(const QWidget* dragged, const QWidget* target,
                                          const QPoint& pos)
{
    const FolderWidget* from = ownerOf(dragged);
    const FolderWidget* to = ownerOf(target);
    if (!from || !to || dragged == target)
        return std::nullopt;
    const bool fileDragged = qobject_cast<const FileRow*>(dragged);
    const bool onFile = qobject_cast<const FileRow*>(target);
    if (fileDragged && onFile)
        return pos.y() < target->height() / 2 ? DropSpot::Before : DropSpot::After;
    if (fileDragged)
        return DropSpot::Into;
    if (onFile || within(to, from))
        return std::nullopt;
    const int edge = target->height() / 4;
    return pos.y() < edge                       ? DropSpot::Before
           : pos.y() >= target->height() - edge ? DropSpot::After
                                                : DropSpot::Into;
}

void ItemDrag::drop(QWidget* dragged, QWidget* target, DropSpot spot)
{
    FolderWidget* from = ownerOf(dragged);
    FolderWidget* to = ownerOf(target);
    if (!qobject_cast<FileRow*>(dragged)) {
        moveFolder(from, to, spot);
        return;
    }
    const std::size_t index = rowIndex(from, dragged);
    if (spot == DropSpot::Into)
        moveFile(from, index, to, to->structure().files.size());
    else
        moveFile(from, index, to, rowIndex(to, target) + (spot == DropSpot::After ? 1 : 0));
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
        folder_->tree().dropIndicator()->hide();
        return true;
    case QEvent::Drop: {
        auto* dropEvent = static_cast<QDropEvent*>(event);
        QWidget* dragged = folder_->tree().dragged();
        if (dragOver(item, dropEvent) && dropEvent->isAccepted())
            guard([&] { drop(dragged, item, folder_->tree().dropIndicator()->spot()); });
        folder_->tree().dropIndicator()->hide();
        return true;
    }
    default:
        return false;
    }
}

bool ItemDrag::dragOver(QWidget* target, QDropEvent* event)
{
    FolderTree& tree = folder_->tree();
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

void ItemDrag::start(QWidget* item)
{
    if (auto* header = qobject_cast<QAbstractButton*>(item))
        header->setDown(false); // the drag takes the release that would have clicked it
    auto* data = new QMimeData;
    data->setData(itemFormat, {});
    auto* drag = new QDrag(item);
    drag->setMimeData(data);
    drag->setPixmap(item->grab());
    drag->setHotSpot(pressedAt_);
    FolderTree& tree = folder_->tree();
    tree.setDragged(item);
    drag->exec(Qt::MoveAction);
    tree.setDragged(nullptr);
    tree.dropIndicator()->hide();
}
