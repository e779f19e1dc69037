#pragma once

#include "layout/filling/ManyTrees.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

// The rows of a table as a layout fills them in, for a view, before anything is written: each
// row's line, the root folders it makes and its state. A row in error reads in the error colour
// with the error icon and its problems; once rows in error are left out, they say so with an
// icon of their own. A root already on the disk is told, not refused: the run goes into it.
// Every cell's accessible description is its row's state, for screen readers.
class ManyTreesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Line, Roots, State, ColumnCount };

    explicit ManyTreesModel(QObject* parent = nullptr);

    void show(const std::vector<RowTrees>& rows);
    void setLeavingOut(bool leaveOut);
    // Colours follow the theme: the error colour and the icons are chosen for the page.
    void setDarkMode(bool dark);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString stateText(const RowTrees& row) const;
    QString stateWord(const RowTrees& row) const;
    QIcon stateIcon(const RowTrees& row) const;
    void refreshAll();

    std::vector<RowTrees> rows_;
    bool leaveOut_ = false;
    bool dark_ = false;
    QIcon errorIcon_;
    QIcon leftOutIcon_;
    QIcon existingIcon_;
    QIcon readyIcon_;
};
