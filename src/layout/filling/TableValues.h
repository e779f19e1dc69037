#pragma once

#include "FillValues.h"
#include "FormFields.h"
#include "ValueTable.h"

#include <QStringList>
#include <vector>

// The values of one row of a table, ready to fill a layout with, and what is wrong with them.
struct RowValues {
    int line = 0;
    FillValues values;
    QStringList problems; // French, one per cell that cannot be used
};

// How a table's columns answer what a layout asks (FormFields): a column whose name, folded
// (FoldedText), is a label gives that label's value on each row (a question's without its « ? »
// too). A cell with text gives the
// value, trimmed; an empty cell leaves the label to its default in the layout, and without one
// to a missing value, which filling in then reports (whatever `base` gave). A question's column
// answers yes with « oui », « x », « 1 » or « vrai », no with « non », « 0 », « faux » or nothing,
// however written; anything else is a problem of the row. Labels without a column keep what
// `base` gives them, as do its date and chosen directory. Columns matching no label are only
// named, so that the caller can say they were left aside. A row's values are made when asked
// for, one row at a time, and only its columns that give a label are read.
class TableValues
{
public:
    // Throws InputError when two columns name the same label.
    TableValues(const QStringList& header, const FormFields& asked, const FillValues& base);

    RowValues valuesOf(const TableRow& row) const;
    // The names of the columns left aside, in order; an unnamed one as « colonne 4 ».
    const QStringList& ignoredColumns() const { return ignoredColumns_; }

private:
    struct Column {
        qsizetype index;
        FormField field;
    };

    std::vector<Column> columns_;
    FillValues base_;
    QStringList ignoredColumns_;
};
