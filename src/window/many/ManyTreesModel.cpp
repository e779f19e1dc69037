/*
 * Presents filled-in rows to a table view as text, icon, colour and accessible wording. show()
 * replaces the rows under a model reset; setLeavingOut() and setDarkMode() keep the rows and have
 * refreshAll() announce that the cells look different. data() works out its answers on request
 * from rows_, leaveOut_ and dark_, while the icons are made once per theme and reused.
 */
#include "ManyTreesModel.h"

#include "widgets/Icons.h"
#include "widgets/PlainTip.h"
#include "widgets/Theme.h"

namespace
{

constexpr int iconSize = 18;

} // namespace

ManyTreesModel::ManyTreesModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Fills the icons before a view can ask for one; with no rows yet, refreshAll() emits nothing.
    setDarkMode(false);
}

void ManyTreesModel::show(const std::vector<RowTrees>& rows)
{
    beginResetModel();
    // A copy, so the rows shown do not depend on how long the caller keeps its own.
    rows_ = rows;
    endResetModel();
}

void ManyTreesModel::setLeavingOut(bool leaveOut)
{
    leaveOut_ = leaveOut;
    refreshAll();
}

void ManyTreesModel::setDarkMode(bool dark)
{
    dark_ = dark;
    errorIcon_ = Icons::icon(Glyph::Error, Theme::errorColor(dark), iconSize);
    leftOutIcon_ = Icons::icon(Glyph::Block, Theme::errorColor(dark), iconSize);
    const QColor quiet = Theme::palette(dark).color(QPalette::Mid);
    existingIcon_ = Icons::icon(Glyph::FolderOpen, quiet, iconSize);
    readyIcon_ = Icons::icon(Glyph::CheckCircle, quiet, iconSize);
    refreshAll();
}

void ManyTreesModel::refreshAll()
{
    // Without rows the lower corner would be row -1, which is no valid index. With 3 rows it is
    // row 2, column 2.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int ManyTreesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ManyTreesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ManyTreesModel::stateText(const RowTrees& row) const
{
    // Errors win over roots already present: a row with both shows its problems. Two problems « a
    // » and « b » give « laissée de côté — a ; b » once rows in error are left out.
    if (row.inError())
        return (leaveOut_ ? QStringLiteral("laissée de côté — ") : QString()) +
               row.problems.join(QStringLiteral(" ; "));
    if (!row.existing.isEmpty())
        return QStringLiteral("déjà présent : ") + row.existing.join(QStringLiteral(", "));
    return QStringLiteral("à créer");
}

QString ManyTreesModel::stateWord(const RowTrees& row) const
{
    if (row.inError())
        return leaveOut_ ? QStringLiteral("en erreur, laissée de côté")
                         : QStringLiteral("en erreur");
    return row.existing.isEmpty() ? QStringLiteral("à créer") : QStringLiteral("déjà présente");
}

QIcon ManyTreesModel::stateIcon(const RowTrees& row) const
{
    if (row.inError())
        return leaveOut_ ? leftOutIcon_ : errorIcon_;
    return row.existing.isEmpty() ? readyIcon_ : existingIcon_;
}

QVariant ManyTreesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const RowTrees& row = rows_[std::size_t(index.row())];
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the cell's text in full, since the view may cut it short; the line
    // number gets none.
    case Qt::ToolTipRole: {
        if (column == Line)
            return role == Qt::DisplayRole ? QVariant(QString::number(row.line)) : QVariant();
        const QString text =
            column == Roots ? row.rootNames.join(QStringLiteral(", ")) : stateText(row);
        return role == Qt::ToolTipRole ? plainTip(text) : text;
    }
    case Qt::AccessibleTextRole:
        // Empty for the other columns, where Qt's accessibility falls back to the display text.
        return column == Line ? QStringLiteral("Ligne %1").arg(row.line) : QVariant();
    case Qt::AccessibleDescriptionRole:
        return stateWord(row);
    case Qt::DecorationRole:
        return column == State ? QVariant(stateIcon(row)) : QVariant();
    case Qt::ForegroundRole:
        return row.inError() ? QVariant(Theme::errorColor(dark_)) : QVariant();
    case Qt::TextAlignmentRole:
        return column == Line ? QVariant(Qt::AlignCenter) : QVariant();
    default:
        return {};
    }
}

QVariant ManyTreesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The numbers of the lines stand under the middle of their heading.
    if (role == Qt::TextAlignmentRole)
        return section == Line ? QVariant(Qt::AlignCenter)
                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (Column(section)) {
    case Line:
        return QStringLiteral("Ligne");
    case Roots:
        return QStringLiteral("Arborescence");
    case State:
        return QStringLiteral("État");
    // Not a real column; listed so that the switch names every enumerator and needs no default.
    case ColumnCount:
        break;
    }
    return {};
}
