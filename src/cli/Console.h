#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The standard streams of quimbel-cli. Text goes out as UTF-8, or as UTF-16 to a Windows
// console, so that « é » and « 日本 » show whatever the console's code page; bytes pass
// unchanged (no CRLF translation on Windows).
namespace Console
{
// Once, before any input or output.
void setUp();

// Each line gets its "\n", and its control characters and line-reordering marks escaped as
// EscapedText.h says: a name holding "\r\x1B[2K" shows as such and cannot rewrite the terminal.
// A failure to write standard output is kept for finishOutput(); standard error has nobody to
// tell of its own failures.
void out(const QString& line);
void err(const QString& line);
// One line of fields separated by tabs, each escaped as out() escapes a line, so that a tab
// within a field cannot add a column.
void outFields(const QStringList& fields);
// Data such as a listing or a layout, written as it is and flushed at once; throws as
// finishOutput() does.
void outData(const QByteArray& utf8);
// Flushes standard output. Throws OutputError (« Échec de l'écriture sur la sortie standard : »
// and the reason: full disk, closed…) when anything written to it since the start was lost.
void finishOutput();

// At most maxBytes bytes of standard input. Throws InputError when it cannot be read (closed,
// failing device).
QByteArray readInput(qint64 maxBytes);
} // namespace Console
