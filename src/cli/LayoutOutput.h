#pragma once

#include "layout/files/LayoutFormat.h"

#include <QString>

// Where quimbel-cli writes a tree: a layout file or indented text, to a file or to standard
// output.
namespace LayoutOutput
{
enum class Format { layout, text };

// --format when given (« quimbel » or « txt »), else by the suffix of `path`; "-" is text.
// Throws UsageError when neither says which.
Format formatFor(const QString& path, const QString& formatOption);

// `path` "-" writes to standard output. A file is replaced whole or not at all (KeptFile).
// Throws OutputError naming the file (or standard output) and the reason, or the names that
// text cannot carry (IndentedNames); nothing is written then.
void write(const QString& path, Format format, const Folders& folders);
} // namespace LayoutOutput
