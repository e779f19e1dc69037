#pragma once

#include "FillValues.h"
#include "ValueTable.h"
#include "tree/FolderStructure.h"

#include <QStringList>
#include <vector>

// What one row of a table makes of a layout.
struct RowTrees {
    int line = 0;          // of the table, the header being line 1
    QStringList rootNames; // the filled-in roots, in order
    // Why the row cannot be made, in French: « valeur manquante : Client », « nom impossible :
    // Dupont/a:b — … », « même dossier que la ligne 7 : Client Dupont »…
    QStringList problems;
    // Root folders already in the chosen directory: not a fault, the run goes into them.
    QStringList existing;
    qint64 folders = 0;
    qint64 files = 0;

    bool inError() const { return !problems.isEmpty(); }
};

struct ManyTreesTotals {
    qint64 rows = 0;
    qint64 rowsInError = 0;
    // Of the rows without error.
    qint64 folders = 0;
    qint64 files = 0;
};

// The trees of rows kept, as one list for one run (one report, one undo).
struct ManyTreesRun {
    Folders roots;                      // in row order
    std::vector<std::size_t> rowOfRoot; // for each root, its row's index in ManyTrees::rows()
    std::size_t rows = 0;               // the rows kept, a row whose folders are all left out too
};

// A layout filled in once per row of a table (TableValues, FilledLayout), each row's trees
// checked as the run will need them: values, names that cannot be made, and two rows making the
// same folder, compared as Windows compares names, without regard to case. The folders compared
// are the roots whose written name takes a value of the row; a root written plain (« Clients »
// above « {saisie=Client} ») is the same for every row, and the rows go into it together.
// Nothing is written; the disk is only asked which root folders exist already.
class ManyTrees
{
public:
    // Throws InputError as TableValues does. `goOn` is told after each row filled in, as
    // ValueTable's is after each row read; false stops there, with the rows filled in so far.
    static ManyTrees fill(const Folders& layout, const ValueTable& table, const FillValues& base,
                          const ValueTable::GoOn& goOn = {});

    const std::vector<RowTrees>& rows() const { return rows_; }
    // Columns that match nothing the layout asks, named as in the header.
    const QStringList& ignoredColumns() const { return ignoredColumns_; }
    // « Colonne ignorée : Ville », « Colonnes ignorées : a, b, c et 999 997 autres »: a few
    // named, the rest counted, so that a table of a million columns makes one short line.
    QString ignoredColumnsLine() const;
    ManyTreesTotals totals() const;
    // Hands over the trees of every row, or of the rows without error only; once.
    ManyTreesRun takeRun(bool withRowsInError = false);

private:
    std::vector<RowTrees> rows_;
    std::vector<Folders> trees_;
    QStringList ignoredColumns_;
};
