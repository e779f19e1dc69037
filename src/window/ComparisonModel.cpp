/*
 * Shows a comparison report as a tree of two levels: a row for each compared tree and, under it, a
 * row for each of its differences. The report is borrowed and read again at every request, so it
 * must stay alive and unchanged until show() receives another one or null. index() stores the link
 * from a difference to its tree in the internal id, which parent(), rowCount() and data() decode.
 * The icons are painted by setDarkMode() and kept, so data() only hands out ready pictures.
 */
#include "ComparisonModel.h"

#include "widgets/Icons.h"
#include "widgets/Theme.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace
{

constexpr int iconSize = 18;
// A group row's internal id; a difference row's is its tree's index plus one.
constexpr quintptr groupId = 0;

QIcon glyphIcon(Glyph glyph, const QColor& color)
{
    // The picture is 36 by 36 pixels with a device pixel ratio of 2, so the painter still counts
    // in 18 by 18 units and the glyph stays sharp on dense screens.
    QPixmap picture(iconSize * 2, iconSize * 2);
    picture.setDevicePixelRatio(2);
    // A new pixmap holds undefined pixels; without this fill they would show around the glyph.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setFont(Icons::font(iconSize));
    p.setPen(color);
    p.drawText(QRect(0, 0, iconSize, iconSize), Qt::AlignCenter, Icons::text(glyph));
    return QIcon(picture);
}

// With no default branch, a compiler that checks switches over enums can point out a kind added
// without a glyph. A value outside the enum ends in Q_UNREACHABLE(), which is undefined behaviour
// in a release build.
Glyph glyphOf(Difference::Kind kind)
{
    switch (kind) {
    case Difference::Kind::missing:
        return Glyph::AddCircle;
    case Difference::Kind::extra:
    case Difference::Kind::unmatchedRoot:
        return Glyph::Warning;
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
    // Paints the icons once at the start, so that data() has pictures to give before a theme is
    // passed on.
    setDarkMode(false);
}

void ComparisonModel::show(const ComparisonReport* report)
{
    // The pointer changes between the two reset calls because views hold row numbers of the old
    // report, which could lie past the end of a shorter one. Null is allowed: rowCount() then
    // gives 0.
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
    // The kinds are made from the numbers 0 to kindCount - 1, so the enum must stay contiguous
    // from 0. differenceData() finds the icon by the same number.
    for (int kind = 0; kind < Difference::kindCount; ++kind)
        kindIcons_[std::size_t(kind)] = glyphIcon(glyphOf(Difference::Kind(kind)), ink);
    folderIcon_ = glyphIcon(Glyph::Folder, ink);
    matchIcon_ = glyphIcon(Glyph::CheckCircle, palette.color(QPalette::Link));
    // With no row the corner indexes would be invalid, so nothing is announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

QString ComparisonModel::kindText(const Difference& difference)
{
    const QString label = Difference::label(difference.kind);
    return difference.diskName.isEmpty() ? label
                                         : label + QStringLiteral(" : « ") + difference.diskName +
                                               QStringLiteral(" » sur le disque");
}

QModelIndex ComparisonModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0 || row >= rowCount(parent))
        return {};
    // The third difference of the second tree gets row 2 and id 2. Adding one keeps the
    // differences of the first tree, id 1, apart from the group rows, id 0.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : groupId);
}

QModelIndex ComparisonModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == groupId)
        return {};
    // Undoes the sum made in index(): id 2 gives back row 1. The parent is in column 0, the one
    // column under which rowCount() reports children.
    return createIndex(int(child.internalId() - 1), 0, groupId);
}

int ComparisonModel::rowCount(const QModelIndex& parent) const
{
    if (!report_)
        return 0;
    if (!parent.isValid())
        return int(report_->trees.size());
    // A difference is a leaf. index() relies on this zero to refuse children under one, as its
    // range check calls rowCount().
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
    case Qt::ToolTipRole:
        return text;
    case Qt::DecorationRole:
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
    const QString kind = kindText(difference);
    switch (role) {
    case Qt::DisplayRole:
        return column == PathColumn ? difference.path : kind;
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return kind + QStringLiteral(" : ") + difference.path;
    case Qt::DecorationRole:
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
