#pragma once

#include "layout/compare/ComparisonReport.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QIcon>
#include <array>

// A comparison's report for a tree view, as it stands: one group row per tree, its name with
// its counts (« 3 différences : 1 manquant, 2 en trop », or « aucune différence »), and under
// it one row per difference, its path (with the name on disk when only case or accents differ)
// then its kind with an icon of its own. The kind is always said in words, never by colour
// alone, and each row's accessible text reads the whole line. It reads the report in place:
// a report of many thousand differences costs one reset, and the view asks only for the rows it
// shows.
class ComparisonModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { PathColumn, KindColumn, ColumnCount };

    explicit ComparisonModel(QObject* parent = nullptr);

    // `report` must outlive what the model shows of it, until the next show().
    void show(const ComparisonReport* report);
    void setDarkMode(bool dark);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // « Classe/Élèves (sur le disque : « eleves ») » when only case or accents differ.
    static QString pathText(const Difference& difference);
    // The width that the kind column needs for its widest kind, its icon included.
    static int kindColumnWidth(const QFontMetrics& metrics);

private:
    QVariant treeData(const TreeComparison& tree, int column, int role) const;
    QVariant differenceData(const Difference& difference, int column, int role) const;

    const ComparisonReport* report_ = nullptr;
    std::array<QIcon, Difference::kindCount> kindIcons_;
    QIcon folderIcon_;
    QIcon matchIcon_;
};
