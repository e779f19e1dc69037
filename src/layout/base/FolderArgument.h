#pragma once

#include <QString>

// A folder as the command line gives it. Windows splits a command line by its own rules, where
// a backslash before a quote escapes the quote: Explorer's `Quimbel.exe "E:\"` for the root of
// a drive arrives as `E:"`, and `"Z:\tmp\"` as `Z:\tmp"`. There a trailing quote is read as the
// backslash it was, since no name on Windows may hold a quote; elsewhere the text is taken as
// it is.
namespace FolderArgument
{
QString read(const QString& argument);
}
