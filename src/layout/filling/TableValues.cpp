/*
 * Matches a table's header to the form's fields once, in the constructor, then builds each row's
 * values from the columns kept. valuesOf() starts from a copy of the base values and take()
 * changes it cell by cell, so nothing passes from one row to the next. Two columns for one field
 * throw at construction, while an answer that cannot be read is only noted in its row's problems.
 */
#include "TableValues.h"

#include "layout/base/FoldedText.h"
#include "layout/base/InputError.h"
#include "layout/base/YesNo.h"

#include <optional>

namespace
{

// A spreadsheet's header often drops a question's mark: « Avec vidéos » names « Avec vidéos ? ».
bool names(const QString& column, const FormField& field)
{
    if (column == field.key)
        return true;
    // For the key « photos ? », chopping the mark leaves a trailing space, which trimmed() takes
    // off before comparing.
    return field.kind == FormField::Kind::question && field.key.endsWith(u'?') &&
           column == QStringView(field.key).chopped(1).trimmed();
}

// The field each column gives, or null for a column left aside.
std::vector<const FormField*> fieldsOf(const QStringList& header, const FormFields& asked,
                                       QStringList& ignored)
{
    ignored.reserve(header.size());
    std::vector<const FormField*> columns;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString key = FoldedText::fold(header[i]);
        const auto field = std::find_if(asked.fields.begin(), asked.fields.end(),
                                        [&key](const FormField& f) { return names(key, f); });
        if (field == asked.fields.end()) {
            ignored << (key.isEmpty() ? QStringLiteral("colonne %1").arg(i + 1) : header[i]);
            // The null holds the column's place, so that an index here stays its index in the
            // header.
            columns.push_back(nullptr);
            continue;
        }
        // Fields are compared by address, so « photos » and « photos ? » clash too when both lead
        // to one question.
        for (qsizetype before = 0; before < i; ++before)
            if (columns[std::size_t(before)] == &*field)
                throw InputError(
                    QStringLiteral("Table refusée : les colonnes %1 et %2 donnent toutes deux "
                                   "« %3 »")
                        .arg(before + 1)
                        .arg(i + 1)
                        .arg(field->label));
        columns.push_back(&*field);
    }
    return columns;
}

void take(RowValues& row, const FormField& field, QStringView cell)
{
    // An empty cell takes the label's default, as an untouched field of the form does: its
    // default value, or yes for a question.
    if (field.kind == FormField::Kind::question && cell.trimmed().isEmpty()) {
        row.values.answers.remove(field.key);
    } else if (field.kind == FormField::Kind::question) {
        // An unreadable cell leaves the base's answer in the values: only the problem tells.
        if (const std::optional<bool> answer = YesNo::parse(cell))
            row.values.answers.insert(field.key, *answer);
        else
            row.problems << QStringLiteral("« %1 » se répond par oui ou non, pas « %2 »")
                                .arg(field.label, cell);
    } else if (cell.trimmed().isEmpty()) {
        row.values.values.remove(field.key);
    } else {
        row.values.values.insert(field.key, cell.trimmed().toString());
    }
}

} // namespace

TableValues::TableValues(const QStringList& header, const FormFields& asked, const FillValues& base)
    : base_(base)
{
    const std::vector<const FormField*> fields = fieldsOf(header, asked, ignoredColumns_);
    // The field is copied, as the pointers lead into `asked`, which may not outlive this call.
    // With the second of three columns unmatched, indexes 0 and 2 are kept.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i])
            columns_.push_back({qsizetype(i), *fields[i]});
}

RowValues TableValues::valuesOf(const TableRow& row) const
{
    RowValues values{row.line(), base_, {}};
    // A row shorter than the header gives empty cells here, which remove the base's values as
    // well.
    for (const Column& column : columns_)
        take(values, column.field, row.cell(column.index));
    return values;
}
