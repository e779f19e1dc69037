/*
 * Turns clicks and keys on the list into signals that carry a row number, and keeps keyboard moves
 * on models. A row counts as a model when its flags make it selectable; clicks, Enter, the menus
 * and the vertical moves all rest on that one test in isModel(). Opening a model or showing its
 * menu is left to whoever receives the signals.
 */
#include "ModelListView.h"

#include "widgets/Guard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

ModelListView::ModelListView(QWidget* parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setBackgroundRole(QPalette::Window);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (isModel(index.row()))
            guard([this, &index] { emit chosen(index.row()); });
    });
}

bool ModelListView::isModel(int row) const
{
    // Accepts any number, so callers may pass the -1 of an invalid index or a row past the end.
    return model() && row >= 0 && row < model()->rowCount() &&
           (model()->index(row, 0).flags() & Qt::ItemIsSelectable);
}

int ModelListView::modelFrom(int row, int step) const
{
    const int rows = model() ? model()->rowCount() : 0;
    // `row` itself is tried first; a start outside the list gives -1 at once.
    for (; row >= 0 && row < rows; row += step)
        if (isModel(row))
            return row;
    return -1;
}

int ModelListView::firstModelRow() const
{
    return modelFrom(0, 1);
}

// The model nearest `row` in the direction of `step`, else the other way.
QModelIndex ModelListView::modelNear(int row, int step) const
{
    int found = modelFrom(row, step);
    // Begins again at the row just left. With models at rows 1 and 3 of four, Down on 3 asks for
    // 4, finds nothing, then tries 3 going up and stays there.
    if (found < 0)
        found = modelFrom(row - step, -step);
    return found < 0 ? QModelIndex() : model()->index(found, 0);
}

QModelIndex ModelListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int at = currentIndex().isValid() ? currentIndex().row() : -1;
    const int rows = model() ? model()->rowCount() : 0;
    switch (action) {
    case MoveDown:
    case MoveNext:
        return at < 0 ? modelNear(0, 1) : modelNear(at + 1, 1);
    case MoveUp:
    case MovePrevious:
        return modelNear(at - 1, -1);
    case MoveHome:
        return modelNear(0, 1);
    case MoveEnd:
        return modelNear(rows - 1, -1);
    case MovePageDown:
    case MovePageUp: {
        const QModelIndex paged = QListView::moveCursor(action, modifiers);
        // The base class pages without regard to headings. If Page Down lands on a heading at row
        // 2, the search goes on downwards to the model at row 3.
        return modelNear(paged.isValid() ? paged.row() : at, action == MovePageDown ? 1 : -1);
    }
    case MoveLeft:
    case MoveRight:
        return currentIndex();
    }
    Q_UNREACHABLE();
}

void ModelListView::keyPressEvent(QKeyEvent* event)
{
    const int at = currentIndex().isValid() ? currentIndex().row() : -1;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool menu = event->key() == Qt::Key_Menu ||
                      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (enter && isModel(at)) {
        guard([this, at] { emit chosen(at); });
    } else if (menu && isModel(at)) {
        const QRect shown = visualRect(currentIndex());
        guard([this, at, &shown] {
            emit menuAsked(at, viewport()->mapToGlobal(shown.bottomLeft()));
        });
    } else if (event->key() == Qt::Key_Up && event->modifiers() == Qt::NoModifier &&
               modelFrom(at - 1, -1) < 0) {
        // Also reached when no row is current, since nothing lies above -1.
        guard([this] { emit leftAtTop(); });
    } else {
        QListView::keyPressEvent(event);
        // Leaves the event as the base class marked it; accepting it here would keep unused keys
        // from the parent.
        return;
    }
    event->accept();
}

void ModelListView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // A request from the keyboard has no meaningful mouse position, so it goes to the current row.
    const QModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    // An invalid index has row -1 and is refused here too, as when the click falls below the last
    // row.
    if (!isModel(index.row()))
        return;
    // Makes the row under the pointer current, so that the highlighted model is the one the menu
    // acts on.
    setCurrentIndex(index);
    const QPoint at =
        byMouse ? event->globalPos() : viewport()->mapToGlobal(visualRect(index).bottomLeft());
    guard([this, &index, at] { emit menuAsked(index.row(), at); });
}
