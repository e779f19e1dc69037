/*
 * Fills one layout once per table row and keeps, side by side, each row's report and its trees. A
 * single `RowFiller` serves the rows in order, because its item count, name cache and record of
 * root names carry over from one row to the next. Faults are gathered as text in the row rather
 * than stopping the work. `takeRun` then moves the trees out into one list, with or without the
 * rows in error.
 */
#include "ManyTrees.h"

#include "FilledLayout.h"
#include "FormFields.h"
#include "NameTemplate.h"
#include "TableValues.h"
#include "layout/base/FrenchText.h"
#include "layout/base/Limits.h"
#include "tree/TreeWalk.h"

#include <QFileInfo>
#include <QHash>

namespace
{

// Only an input or a choice counts: a date or a repeat comes out the same for every row.
bool takesValue(const std::string& written)
{
    if (NameTemplate::isPlain(written))
        return false;
    const NameTemplate name = NameTemplate::parse(QString::fromStdString(written));
    return std::any_of(name.parts().begin(), name.parts().end(), [](const NamePart& part) {
        return part.kind == NamePart::Kind::input || part.kind == NamePart::Kind::choice;
    });
}

// Fills the layout row after row, with what is learnt once for all rows: the names as read, the
// roots whose names vary from row to row, the first row to make each of those.
class RowFiller
{
public:
    RowFiller(const Folders& layout, const QString& chosenDirectory)
        : layout_(layout), chosenDirectory_(chosenDirectory),
          chosenExists_(QFileInfo(chosenDirectory).isDir())
    {
    }

    Folders fill(const RowValues& values, RowTrees& row)
    {
        row.line = values.line;
        row.problems = values.problems;
        // Tested before filling, so the row that crosses the limit is still filled and counted;
        // those after it get this problem, no trees and counts of zero.
        if (items_ > Limits::maxFilledItems) {
            row.problems << QStringLiteral("la table ferait en tout plus de %1 éléments")
                                .arg(FrenchText::number(Limits::maxFilledItems));
            return {};
        }
        FilledLayout filled = FilledLayout::fill(layout_, values.values, &cache_);
        tellFaults(filled, row);
        for (const auto& root : filled.roots())
            lookAt(*root, filled, row);
        const ItemCounts counts = countFoldersAndFiles(filled.roots());
        row.folders = qint64(counts.folders);
        row.files = qint64(counts.files);
        items_ += row.folders + row.files;
        // Handed over last: the root checks and the counts above read the roots while `filled`
        // still holds them.
        return filled.takeRoots();
    }

private:
    static void tellFaults(const FilledLayout& filled, RowTrees& row)
    {
        if (filled.isTooLarge())
            row.problems << QStringLiteral("elle ferait plus de %1 éléments")
                                .arg(FrenchText::number(Limits::maxFilledItems));
        for (const QString& label : filled.missingLabels())
            row.problems << QStringLiteral("valeur manquante : ") + label;
        // A missing value is said once above, not at each name that takes it.
        for (const FillError& error : filled.errors())
            if (error.problem.kind != NameProblem::Kind::missingValue)
                row.problems
                    << QStringLiteral("nom impossible : %1 — %2").arg(error.path, error.reason());
    }

    void lookAt(const FolderStructure& root, const FilledLayout& filled, RowTrees& row)
    {
        const QString name = QString::fromStdString(root.name);
        row.rootNames << name;
        // Qt refuses a path holding NUL, with an English warning of its own; such a name is
        // refused above.
        if (chosenExists_ && !name.contains(QChar::Null) &&
            QFileInfo::exists(chosenDirectory_ + u'/' + name))
            row.existing << name;
        // A root that is the same in every row would otherwise be reported as a duplicate from the
        // second row on.
        if (!variesByRow(filled.sourceOf(ItemKey::ofFolder(root)).folder))
            return;
        // Case folding makes « Client Dupont » and « CLIENT DUPONT » one key.
        const QString key = name.toCaseFolded();
        const auto first = firstLines_.constFind(key);
        if (first == firstLines_.constEnd())
            firstLines_.insert(key, row.line);
        else if (*first != row.line)
            row.problems
                << QStringLiteral("même dossier que la ligne %1 : %2").arg(*first).arg(name);
    }

    // Remembers the answer per layout folder, so its name is parsed for this once, not at each
    // row. A null source counts as not varying.
    bool variesByRow(const FolderStructure* source)
    {
        auto known = varies_.constFind(source);
        if (known == varies_.constEnd())
            known = varies_.insert(source, source && takesValue(source->name));
        return *known;
    }

    // Held by reference, and `varies_` is keyed by the addresses of its folders: the layout must
    // outlive the filler and stay unchanged meanwhile.
    const Folders& layout_;
    const QString chosenDirectory_;
    const bool chosenExists_; // or nothing in it is looked at
    NameCache cache_;
    QHash<const FolderStructure*, bool> varies_;
    QHash<QString, int> firstLines_; // by root name, case folded
    qint64 items_ = 0;
};

} // namespace

ManyTrees ManyTrees::fill(const Folders& layout, const ValueTable& table, const FillValues& base,
                          const ValueTable::GoOn& goOn)
{
    const TableValues values(table.header(), FormFields::of(layout), base);
    ManyTrees made;
    made.ignoredColumns_ = values.ignoredColumns();
    made.rows_.reserve(table.rows().size());
    made.trees_.reserve(table.rows().size());
    RowFiller filler(layout, base.chosenDirectory);
    for (const TableRow& row : table.rows()) {
        // Each pass adds one entry to both vectors, so index i is the same row in `rows_` and
        // `trees_`, even when `goOn` stops early.
        made.trees_.push_back(filler.fill(values.valuesOf(row), made.rows_.emplace_back()));
        if (goOn && !goOn(qint64(made.rows_.size())))
            break;
    }
    return made;
}

QString ManyTrees::ignoredColumnsLine() const
{
    constexpr qsizetype named = 3;
    const qsizetype count = ignoredColumns_.size();
    if (count == 0)
        return {};
    if (count == 1)
        return QStringLiteral("Colonne ignorée : ") + ignoredColumns_.front();
    const QString start = QStringLiteral("Colonnes ignorées : ");
    // Four columns are all named, since the plural « autres » needs at least two: five give three
    // names « et 2 autres ».
    if (count <= named + 1)
        return start + ignoredColumns_.join(QStringLiteral(", "));
    const qsizetype rest = count - named;
    return start + ignoredColumns_.first(named).join(QStringLiteral(", ")) +
           QStringLiteral(" et %1 autres").arg(FrenchText::number(rest));
}

ManyTreesTotals ManyTrees::totals() const
{
    ManyTreesTotals totals;
    totals.rows = qint64(rows_.size());
    for (const RowTrees& row : rows_) {
        // A row in error may have been filled and have counts of its own; they are left out, as
        // its trees are from a default run.
        if (row.inError()) {
            ++totals.rowsInError;
            continue;
        }
        totals.folders += row.folders;
        totals.files += row.files;
    }
    return totals;
}

ManyTreesRun ManyTrees::takeRun(bool withRowsInError)
{
    ManyTreesRun run;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].inError() && !withRowsInError)
            continue;
        ++run.rows;
        for (auto& root : trees_[i]) {
            run.roots.push_back(std::move(root));
            // The index is that in `rows_`, skipped rows included: with row 1 left out, the roots
            // of rows 0 and 2 carry 0 and 2.
            run.rowOfRoot.push_back(i);
        }
        // The moves leave null pointers behind; clearing keeps them from being handed out later as
        // roots.
        trees_[i].clear();
    }
    return run;
}
