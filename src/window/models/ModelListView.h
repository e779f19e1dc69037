#pragma once

#include <QListView>

// The list of the model library. The arrows, Page Up/Down, Home and End go from model to
// model over the headings; Up on the first model leaves the list upwards (leftAtTop()). A click
// or Enter chooses a model; a right click, the Menu key or Shift+F10 asks for its menu.
class ModelListView : public QListView
{
    Q_OBJECT
public:
    explicit ModelListView(QWidget* parent = nullptr);

    // The first model's row, -1 when none shows.
    int firstModelRow() const;

signals:
    void chosen(int row);
    void menuAsked(int row, const QPoint& globalPos);
    void leftAtTop();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool isModel(int row) const;
    // The nearest model's row from `row` on, going by `step`; -1 when none.
    int modelFrom(int row, int step) const;
    QModelIndex modelNear(int row, int step) const;
};
