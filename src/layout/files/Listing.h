#pragma once

#include "tree/FolderStructure.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// Listings: a tree of folders and files written as text, read into root folders and written
// back. Three shapes are read, told apart by their lines:
// - indented text (see IndentedListing.h);
// - the output of GNU tree, UTF-8 or ASCII drawing, with or without -F (see TreeListing.h and
//   BareLeaves below);
// - the output of Windows tree, with or without /f, Unicode or /a drawing (see TreeListing.h);
// in UTF-8 (with or without a byte order mark), UTF-16 with a byte order mark, or the code page
// of cmd or of an older Notepad (see ListingEncoding.h), with LF or CRLF line ends.
namespace Listing
{

// GNU tree without -F marks no folder: an entry that holds something is one, but a leaf may be
// an empty folder or a file. When taking its leaves without an extension for folders gives the
// counts of its closing line, they are read so; when taking them all for files does, so are
// they. Otherwise the listing leaves them undecided, and the caller says how to read them.
enum class BareLeaves { Files, Folders };

// Throws InputError, naming the line where it can, when the bytes fit none of the shapes, go
// beyond the limits of Limits.h or hold no folder; nothing is returned then. `encodingNote`,
// when given, receives what the user must be told of the text's encoding, or nothing: the code
// page a listing that is not UTF-8 was read in, or the lines where bytes that are not UTF-8
// were replaced (see ListingEncoding.h). `leavesUndecided`, when given, tells whether the
// leaves without an extension were undecided and read as `undecidedLeaves` says.
Folders read(const QByteArray& bytes, QString* encodingNote = nullptr,
             BareLeaves undecidedLeaves = BareLeaves::Files, bool* leavesUndecided = nullptr);

// The folders as indented text, in the order of their creation: each folder on its own line
// with a trailing "/", then its subfolders, then its files, two spaces deeper per level, every
// line ending in "\n" (and a byte order mark in front when the first name begins with
// U+FEFF, which read() would take for one). read() gives this text back as the same tree, and
// writeIndented() of that tree gives the same text, for every name that IndentedListing.h does not
// rule out and every root whose name does not begin like a line of tree ("├── ", "+---"…) or a
// Windows path ("C:\"): those would make the text read as a tree output.
QString writeIndented(const Folders& folders);
} // namespace Listing
