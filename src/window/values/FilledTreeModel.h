#pragma once

#include "layout/filling/FilledLayout.h"
#include "layout/plan/DestinationRules.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QStringList>
#include <optional>
#include <vector>

// The tree a run would make, for a view: one row per filled-in folder or file, a folder's
// subfolders before its files, named as filled in; a name that cannot be made reads in the
// error colour with its reason, and so does one that the destination refuses. It is a thin index
// over the filled layout's own folders, built once per fill, so that a refill of ten thousand items
// costs one pass and one reset and the view asks only for the rows it shows. Past maxRows, taken
// level by level from the roots, the rest of the tree is left out of the rows: a view shows a
// million rows no faster than it can open them all.
class FilledTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    static constexpr int maxRows = 1000;

    explicit FilledTreeModel(QObject* parent = nullptr);

    void show(FilledLayout filled);
    // Some items of the tree are not among the rows.
    bool isCut() const { return cut_; }
    const FilledLayout& filled() const { return filled_; }
    // The braces that hold no variable, once each, in the order of the rows.
    const QStringList& unknownTokens() const { return unknownTokens_; }
    // Colours follow the theme: the error colour and the icons are chosen for the page.
    void setDarkMode(bool dark);
    // Where the tree lands: the names it refuses read as refused.
    void setDestination(const Destination& destination);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // One row. Nodes stand breadth first, so the children of a folder stand together.
    struct Node {
        const FolderStructure* folder;
        qsizetype file; // -1: the folder itself
        int parent;     // -1: a root
        int row;
        int firstChild = 0;
        int childCount = 0;
    };

    std::vector<Node> build(const FilledLayout& filled);
    void noteTokens(const FilledLayout& filled, const Node& node);
    static ItemKey keyOf(const Node& node) { return {node.folder, node.file}; }
    // Why the node cannot be made: its name as filled in, or the destination's refusal.
    QString refusalOf(const Node& node, const QString& name) const;

    FilledLayout filled_;
    std::vector<Node> nodes_;
    int rootCount_ = 0;
    QStringList unknownTokens_;
    bool cut_ = false;
    std::optional<DestinationRules> destination_;
    bool dark_ = false;
    QIcon folderIcon_;
    QIcon fileIcon_;
};
