#pragma once

#include <QByteArray>
#include <QString>

// The standard streams of quimbel-cli. Text goes out as UTF-8, or as UTF-16 to a Windows
// console, so that « é » and « 日本 » show whatever the console's code page; bytes pass
// unchanged (no CRLF translation on Windows).
namespace Console
{
// Once, before any input or output.
void setUp();

// Each line gets its "\n", and its control characters and line-reordering marks escaped as
// EscapedText.h says: a name holding "\r\x1B[2K" shows as such and cannot rewrite the terminal.
void out(const QString& line);
void err(const QString& line);
// Data such as a listing or a layout, written as it is.
void outData(const QByteArray& utf8);

// At most maxBytes bytes of standard input.
QByteArray readInput(qint64 maxBytes);
} // namespace Console
