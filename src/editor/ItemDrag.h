#pragma once

#include "DropIndicator.h"

#include <QObject>
#include <QPoint>
#include <optional>

class FolderList;
class QDropEvent;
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
    explicit ItemDrag(FolderList& list);

    // Where the item being dragged would land if dropped at `pos` on `target`; none where it
    // cannot go. Both are item widgets of one list.
    static std::optional<DropSpot> spotFor(const QWidget* dragged, const QWidget* target,
                                           const QPoint& pos);
    // Moves `dragged` to that spot of `target`.
    static void drop(QWidget* dragged, QWidget* target, DropSpot spot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start(QWidget* item);
    bool dragOver(QWidget* target, QDropEvent* event);

    FolderList& list_;
    QPoint pressedAt_;
};
