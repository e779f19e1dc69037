#pragma once

#include "tree/FolderStructure.h"

#include <QStringView>
#include <memory>
#include <vector>

// Indented text, the listing a person types and the one Listing::writeIndented writes: one
// entry per line, nested by leading spaces or tabs.
//
// A line indented deeper than the line before it is its child; a line indented as an earlier
// line is that line's sibling; any other indentation is refused. Indentations are compared as
// strings (one must begin with the other), so tabs and spaces may be mixed as long as each
// level keeps its own. A name ending in "/" or "\" is a folder and the mark is not part of the
// name; a line followed by deeper lines is a folder; every other line is a file, and a file
// cannot stand at the top level. Blank lines are skipped.
//
// Everything after the indentation is the name, trailing spaces included, because the writer
// writes names exactly. So names that begin with a space or tab, end in "/" or "\", hold a line
// break or are empty cannot pass through this text unchanged (Windows accepts only the first).
namespace IndentedListing
{
Folders read(QStringView text);
} // namespace IndentedListing
