#pragma once

#include "DropIndicator.h"

#include <QObject>
#include <QPoint>
#include <optional>

class FolderList;
class FolderTree;
class ItemActions;
class QDropEvent;
class QTimer;
class QWidget;

// Moving items with the mouse, on the folder headers and file rows of a list. A folder dropped
// on the top or bottom edge of another folder's header lands before or after it, in that
// folder's list (the roots too), and on the rest of the header inside it; a file dropped on a
// header goes into that folder, and on a file row before or after that file. A folder is never
// let into itself or below itself. Each drop is one command of the document. Held near the
// list's top or bottom edge, a dragged item scrolls the list.
class ItemDrag : public QObject
{
    Q_OBJECT
public:
    ItemDrag(FolderList& list, FolderTree& tree, ItemActions& actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start(QWidget* item);
    bool dragOver(QWidget* target, QDropEvent* event);
    // Where the item being dragged would land if dropped at `pos` on `target`; none where it
    // cannot go.
    std::optional<DropSpot> spotFor(const QWidget* dragged, const QWidget* target,
                                    const QPoint& pos) const;
    void drop(QWidget* dragged, QWidget* target, DropSpot spot);
    // Scrolls the list while the dragged item is held near its top or bottom edge (`at` in the
    // viewport); a point away from the edges stops it.
    void scrollNear(const QPoint& at);

    FolderList& list_;
    FolderTree& tree_;
    ItemActions& actions_;
    QPoint pressedAt_;
    QTimer* scroll_;
    int scrollBy_ = 0;
};
