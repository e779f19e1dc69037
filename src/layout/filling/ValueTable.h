#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

// One row of a table below its header, and the line of the text where it begins (the header
// being line 1), for messages. Its cells are kept end to end in one string, so that a row costs
// a few bytes per cell beyond its text, however many cells it holds.
class TableRow
{
public:
    TableRow(int line, QString text, std::vector<int> ends);

    int line() const { return line_; }
    // As many as the row holds, which may be fewer than the header's.
    qsizetype size() const { return qsizetype(ends_.size()); }
    // Empty past the last cell.
    QStringView cell(qsizetype index) const;

private:
    int line_;
    QString text_;
    std::vector<int> ends_; // where each cell ends in text_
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
    // Told after each row with the number of rows read; false stops the reading there, with the
    // rows read so far (the caller that stops knows it did).
    using GoOn = std::function<bool(qint64 rows)>;

    // A file's bytes: UTF-8 with or without a byte order mark, UTF-16 with one, and otherwise
    // Windows-1252, as spreadsheets save on Windows. Throws InputError, in French and naming the
    // line, for an empty table, a header without a column name, a quote never closed, a row with
    // more values than the header has columns, more than Limits::maxInputBytes, or more than
    // Limits::maxTableRows rows (refused at the first row beyond, before reading on).
    static ValueTable fromBytes(const QByteArray& bytes, const GoOn& goOn = {});
    // The table in the file at `path`, read as fromBytes() reads bytes; what is wrong with it
    // comes after `shownAs`, the file as the message names it: « clients.csv — ligne 3 : … ».
    static ValueTable fromFile(const QString& path, const QString& shownAs, const GoOn& goOn = {});
    // Text pasted from a spreadsheet (tab-separated) or any text as above.
    static ValueTable fromText(const QString& text, const GoOn& goOn = {});

    const QStringList& header() const { return header_; }
    const std::vector<TableRow>& rows() const { return rows_; }
    QChar separator() const { return separator_; }

private:
    QStringList header_;
    std::vector<TableRow> rows_;
    QChar separator_;
};
