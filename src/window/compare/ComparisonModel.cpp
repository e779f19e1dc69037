/*
 * Answers Qt's questions about a two-level tree straight from the report, with no nodes of its
 * own. Each index carries an internal id, from which parent() and data() find the tree it belongs
 * to. The report is borrowed, and is swapped only inside a model reset. Icons are made once per
 * theme by setDarkMode() and then looked up by kind.
 */
#include "ComparisonModel.h"

#include "widgets/Icons.h"
#include "widgets/PlainTip.h"
#include "widgets/Theme.h"

#include <QFont>
#include <algorithm>

namespace
{

constexpr int iconSize = 18;
// A group row's internal id; a difference row's is its tree's index plus one.
constexpr quintptr groupId = 0;

// On a selected row the icon takes the selected text's colour, as its text does.
QIcon glyphIcon(Glyph glyph, const QColor& color, const QPalette& palette)
{
    return Icons::icon(glyph, color, iconSize, palette.color(QPalette::HighlightedText));
}

// The switch has no default, so a compiler can warn when a new kind has no glyph. A value outside
// the enumeration must not get here: the end is declared unreachable.
Glyph glyphOf(Difference::Kind kind)
{
    switch (kind) {
    case Difference::Kind::missing:
        return Glyph::AddCircle;
    case Difference::Kind::extra:
    case Difference::Kind::unmatchedRoot:
        return Glyph::Warning;
    case Difference::Kind::unfillable:
        return Glyph::Block;
    case Difference::Kind::fileInsteadOfFolder:
    case Difference::Kind::folderInsteadOfFile:
        return Glyph::Error;
    case Difference::Kind::nameDiffers:
        return Glyph::Edit;
    case Difference::Kind::unreadable:
        return Glyph::Block;
    }
    Q_UNREACHABLE();
}

} // namespace

ComparisonModel::ComparisonModel(QObject* parent) : QAbstractItemModel(parent)
{
    // Gives the icons a first theme, so they exist before anyone sets one. No report is set yet,
    // so no change is announced.
    setDarkMode(false);
}

void ComparisonModel::show(const ComparisonReport* report)
{
    // Ids are positions in the report, so those of the old one mean nothing in the new. The reset
    // makes views drop their indexes.
    beginResetModel();
    report_ = report;
    endResetModel();
}

// Icons take the secondary text's colour, and a tree that matches the primary's, as the run's
// report does: both read on the page in either theme.
void ComparisonModel::setDarkMode(bool dark)
{
    const QPalette palette = Theme::palette(dark);
    const QColor ink = palette.color(QPalette::Mid);
    // The kind's numeric value is its place in the array, so kinds must run from 0 to kindCount -
    // 1 without a gap.
    for (int kind = 0; kind < Difference::kindCount; ++kind)
        kindIcons_[std::size_t(kind)] = glyphIcon(glyphOf(Difference::Kind(kind)), ink, palette);
    folderIcon_ = glyphIcon(Glyph::Folder, ink, palette);
    matchIcon_ = glyphIcon(Glyph::CheckCircle, palette.color(QPalette::Link), palette);
    // Without rows the last index would be at row -1, which is not valid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

QString ComparisonModel::pathText(const Difference& difference)
{
    if (difference.diskName.isEmpty())
        return difference.path;
    return difference.path + QStringLiteral(" (sur le disque : « ") + difference.diskName +
           QStringLiteral(" »)");
}

int ComparisonModel::kindColumnWidth(const QFontMetrics& metrics)
{
    int widest = 0;
    for (int kind = 0; kind < Difference::kindCount; ++kind)
        widest =
            std::max(widest, metrics.horizontalAdvance(Difference::label(Difference::Kind(kind))));
    // The text alone is measured with the given metrics; the icon's size is the one the icons are
    // made with.
    return widest + iconSize + 24; // the icon, the spaces around it and at the end
}

QModelIndex ComparisonModel::index(int row, int column, const QModelIndex& parent) const
{
    // rowCount() gives 0 without a report or under a difference, so both yield an invalid index
    // here.
    if (column < 0 || column >= ColumnCount || row < 0 || row >= rowCount(parent))
        return {};
    // The fifth difference of the third tree is row 4 with id 3, from parent row 2 plus one. The
    // plus one keeps the first tree's differences, id 1, apart from group rows, id 0.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : groupId);
}

QModelIndex ComparisonModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == groupId)
        return {};
    // Undoes the shift made by index(): id 3 leads back to group row 2, in column 0, where
    // children hang.
    return createIndex(int(child.internalId() - 1), 0, groupId);
}

int ComparisonModel::rowCount(const QModelIndex& parent) const
{
    if (!report_)
        return 0;
    if (!parent.isValid())
        return int(report_->trees.size());
    // Differences have no children, and a group has them under its first column only, as Qt's tree
    // models do by convention.
    if (parent.internalId() != groupId || parent.column() != 0)
        return 0;
    return int(report_->trees[std::size_t(parent.row())].differences.size());
}

int ComparisonModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant ComparisonModel::data(const QModelIndex& index, int role) const
{
    // A valid index is made only while a report is set, so report_ is not tested again. An index
    // kept from before a reset must not be used here.
    if (!index.isValid())
        return {};
    if (index.internalId() == groupId)
        return treeData(report_->trees[std::size_t(index.row())], index.column(), role);
    const TreeComparison& tree = report_->trees[std::size_t(index.internalId() - 1)];
    return differenceData(tree.differences[std::size_t(index.row())], index.column(), role);
}

// A tree's row spans both columns in the view: its text says it all.
QVariant ComparisonModel::treeData(const TreeComparison& tree, int column, int role) const
{
    if (column != PathColumn)
        return {};
    const QString text = tree.name + QStringLiteral(" — ") + tree.counts.summary();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text;
    case Qt::ToolTipRole:
        return plainTip(text);
    case Qt::DecorationRole:
        // A total of zero differences gives the check mark; one or more gives the folder.
        return tree.counts.total() == 0 ? matchIcon_ : folderIcon_;
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    default:
        return {};
    }
}

QVariant ComparisonModel::differenceData(const Difference& difference, int column, int role) const
{
    const QString kind = Difference::label(difference.kind);
    const QString path = pathText(difference);
    switch (role) {
    case Qt::DisplayRole:
        return column == PathColumn ? path : kind;
    case Qt::AccessibleTextRole:
        // The path column reads out the kind as well, so the whole difference is heard from that
        // one cell.
        return column == PathColumn ? kind + QStringLiteral(" : ") + path : kind;
    case Qt::ToolTipRole:
        return plainTip(kind + QStringLiteral(" : ") + path);
    case Qt::DecorationRole:
        // Only the kind column has an icon, for which kindColumnWidth() leaves room.
        return column == KindColumn ? kindIcons_[std::size_t(difference.kind)] : QVariant();
    default:
        return {};
    }
}

QVariant ComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == PathColumn ? QStringLiteral("Chemin") : QStringLiteral("Différence");
}
