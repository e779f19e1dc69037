#pragma once

#include <QByteArrayView>
#include <QString>

// Text from outside (names, paths, reasons) made safe to show on a terminal or in a report
// line, with one way of escaping everywhere:
// - control characters (C0, DEL, C1): a terminal acts on them, so that "\r\x1B[2K" in a name
//   would erase the line and print another; C0 and DEL as "\n", "\r", "\t" or "\x1B", C1 as
//   "\u0085";
// - the bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069),
//   which reorder the rest of a line, and the line and paragraph separators (U+2028, U+2029),
//   as "\u202E";
// - half of a UTF-16 pair (a Windows name can hold one), as "\uD800";
// - in bytes, each byte that is not part of UTF-8, as "\xFF".
// Everything else is shown as it is, a backslash included: Windows paths are full of them, and
// the escaped text is for reading, never read back.
namespace EscapedText
{
QString of(QStringView text);
// Bytes that are meant to be UTF-8, such as a name on Linux.
QString ofBytes(QByteArrayView bytes);
} // namespace EscapedText
