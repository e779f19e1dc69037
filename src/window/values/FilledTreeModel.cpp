#include "FilledTreeModel.h"

#include "widgets/Icons.h"
#include "widgets/Theme.h"

#include <algorithm>

namespace
{

constexpr int iconSize = 18;

} // namespace

FilledTreeModel::FilledTreeModel(QObject* parent) : QAbstractItemModel(parent)
{
    setDarkMode(false);
}

void FilledTreeModel::setDarkMode(bool dark)
{
    dark_ = dark;
    const QColor icons = Theme::palette(dark).color(QPalette::Mid);
    folderIcon_ = Icons::icon(Glyph::Folder, icons, iconSize);
    fileIcon_ = Icons::icon(Glyph::Description, icons, iconSize);
    if (!nodes_.empty())
        emit dataChanged(index(0, 0), index(rootCount_ - 1, 0));
}

void FilledTreeModel::setDestination(const Destination& destination)
{
#ifdef Q_OS_WIN
    const bool onWindows = true;
#else
    const bool onWindows = false;
#endif
    destination_.emplace(destination, QString(), onWindows);
    if (!nodes_.empty())
        emit dataChanged(index(0, 0), index(rootCount_ - 1, 0));
}

// A refill that keeps every item where it was (a value typed, the date changed) only renames
// rows: the view keeps what is open and where it is scrolled. Otherwise the rows start again.
void FilledTreeModel::show(FilledLayout filled)
{
    std::vector<Node> nodes = build(filled);
    const bool sameShape = std::equal(nodes.cbegin(), nodes.cend(), nodes_.cbegin(), nodes_.cend(),
                                      [](const Node& a, const Node& b) {
                                          return a.file == b.file && a.parent == b.parent &&
                                                 a.childCount == b.childCount;
                                      });
    if (!sameShape)
        beginResetModel();
    std::swap(filled_, filled);
    nodes_ = std::move(nodes);
    rootCount_ = int(std::min(filled_.roots().size(), std::size_t(maxRows)));
    if (!sameShape) {
        endResetModel();
        return;
    }
    if (rootCount_ > 0)
        emit dataChanged(index(0, 0), index(rootCount_ - 1, 0));
    for (std::size_t at = 0; at < nodes_.size(); ++at)
        if (const Node& node = nodes_[at]; node.childCount > 0)
            emit dataChanged(createIndex(0, 0, quintptr(node.firstChild)),
                             createIndex(node.childCount - 1, 0,
                                         quintptr(node.firstChild + node.childCount - 1)));
}

std::vector<FilledTreeModel::Node> FilledTreeModel::build(const FilledLayout& filled)
{
    std::vector<Node> nodes;
    unknownTokens_.clear();
    cut_ = false;
    const auto room = [&nodes, this] {
        cut_ = cut_ || nodes.size() >= std::size_t(maxRows);
        return !cut_;
    };
    const Folders& roots = filled.roots();
    for (std::size_t i = 0; i < roots.size() && room(); ++i)
        nodes.push_back({roots[i].get(), -1, -1, int(i)});
    // Each folder's children are added as the pass reaches it, after every node before it.
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        noteTokens(filled, nodes[at]);
        if (nodes[at].file >= 0)
            continue;
        const FolderStructure* folder = nodes[at].folder;
        const int first = int(nodes.size());
        int row = 0;
        for (std::size_t sub = 0; sub < folder->subfolders.size() && room(); ++sub)
            nodes.push_back({folder->subfolders[sub].get(), -1, int(at), row++});
        for (std::size_t file = 0; file < folder->files.size() && room(); ++file)
            nodes.push_back({folder, qsizetype(file), int(at), row++});
        nodes[at].firstChild = first;
        nodes[at].childCount = row;
    }
    return nodes;
}

void FilledTreeModel::noteTokens(const FilledLayout& filled, const Node& node)
{
    if (const FillNote* note = filled.noteOf(keyOf(node)))
        for (const QString& token : note->unknownTokens)
            if (!unknownTokens_.contains(token))
                unknownTokens_ << token;
}

QModelIndex FilledTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    const int node = parent.isValid() ? nodes_[parent.internalId()].firstChild + row : row;
    return createIndex(row, 0, quintptr(node));
}

QModelIndex FilledTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const int up = nodes_[child.internalId()].parent;
    return up < 0 ? QModelIndex() : createIndex(nodes_[std::size_t(up)].row, 0, quintptr(up));
}

int FilledTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return rootCount_;
    return parent.column() == 0 ? nodes_[parent.internalId()].childCount : 0;
}

int FilledTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant FilledTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node& node = nodes_[index.internalId()];
    const QString name = QString::fromStdString(
        node.file < 0 ? node.folder->name : node.folder->files[std::size_t(node.file)]);
    const QString refusal =
        role == Qt::DisplayRole || role == Qt::ForegroundRole ? refusalOf(node, name) : QString();
    const bool refused = !refusal.isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        return refused ? name + QStringLiteral(" — ") + refusal : name;
    case Qt::DecorationRole:
        return node.file < 0 ? folderIcon_ : fileIcon_;
    case Qt::AccessibleDescriptionRole:
        return node.file < 0 ? QStringLiteral("dossier") : QStringLiteral("fichier");
    case Qt::ForegroundRole:
        return refused ? QVariant(Theme::errorColor(dark_)) : QVariant();
    default:
        return {};
    }
}

QString FilledTreeModel::refusalOf(const Node& node, const QString& name) const
{
    // The destination's own words first, where it refuses the name: they say where it fails.
    // Only the names count here: a path's length is the check's to judge, on the chosen folder.
    if (destination_)
        for (const DestinationFinding& finding :
             destination_->judge({name, name, node.file < 0, node.parent < 0, false}))
            if (finding.blocks)
                return finding.reason;
    if (const FillNote* note = filled_.noteOf(keyOf(node)); note && note->error)
        return note->error->text();
    return {};
}
