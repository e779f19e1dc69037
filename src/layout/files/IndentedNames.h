#pragma once

#include "tree/FolderStructure.h"

#include <QStringList>
#include <memory>
#include <vector>

// The names that indented text (Listing::writeIndented) cannot carry, so that a listing is
// written only when it reads back as the very tree it came from. A name is ruled out when it
// is empty, begins with a space or a tab, ends in "/" or "\" or holds a line break (see
// IndentedListing.h); a root also when it begins like a line of `tree` or a Windows path, since
// the text would then be taken for a `tree` output.
namespace IndentedNames
{

// The paths of those entries ("Projet/docs/ a.txt"), in the order of the tree.
QStringList refused(const Folders& folders);

// Throws OutputError naming the first few refused paths and suggesting a layout, when there are
// any; writes nothing.
void check(const Folders& folders);
} // namespace IndentedNames
