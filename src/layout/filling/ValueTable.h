#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One row of a table below its header, and the line of the text where it begins (the header
// being line 1), for messages.
struct TableRow {
    int line = 0;
    QStringList cells; // as many as the row holds, which may be fewer than the header's
};

// A table of values as a spreadsheet saves or copies it: a header line naming the columns, then
// one row per line. The separator is « ; », « , » or a tab, whichever splits the header into the
// most fields outside quotes; on a tie a tab wins, then « ; », then « , », since a value holds a
// comma more often than a semicolon and a tab least of all. A field between quotes may hold the
// separator, line breaks and doubled quotes (« "" » for « " »). Lines end in LF, CRLF or CR.
// Rows whose cells are all empty (blank lines, a line of separators alone, the empty line after
// the last) are left out. Cells are kept as written; nothing is trimmed.
class ValueTable
{
public:
    // A file's bytes: UTF-8 with or without a byte order mark, UTF-16 with one, and otherwise
    // Windows-1252, as spreadsheets save on Windows. Throws InputError, in French and naming the
    // line, for an empty table, a header without a column name, a quote never closed, a row with
    // more values than the header has columns, or more than Limits::maxInputBytes.
    static ValueTable fromBytes(const QByteArray& bytes);
    // The table in the file at `path`, read as fromBytes() reads bytes; what is wrong with it
    // comes after `shownAs`, the file as the message names it: « clients.csv — ligne 3 : … ».
    static ValueTable fromFile(const QString& path, const QString& shownAs);
    // Text pasted from a spreadsheet (tab-separated) or any text as above.
    static ValueTable fromText(const QString& text);

    const QStringList& header() const { return header_; }
    const std::vector<TableRow>& rows() const { return rows_; }
    QChar separator() const { return separator_; }

private:
    QStringList header_;
    std::vector<TableRow> rows_;
    QChar separator_;
};
