#pragma once

#include "Listing.h"
#include "tree/FolderStructure.h"

#include <QStringView>
#include <memory>
#include <vector>

// The outputs of `tree`, as Listing::read takes them once it has recognised one. The first
// line names the listed folder, which becomes one root folder named after its last path
// component; when that names no folder (".", "C:."), the listed entries become the roots.
namespace TreeListing
{

// GNU tree, UTF-8 or ASCII drawing, with or without -F. Reading stops at the closing count
// ("4 directories, 5 files"); what follows it is not part of the listing. A link shows as
// "name -> target": everything from the first " -> " is dropped, so a name that holds " -> "
// loses its end. Without -F, leaves are read as Listing::BareLeaves says; `leavesUndecided`,
// when given, is set when the closing count did not decide and `undecidedLeaves` did.
Folders readGnu(QStringView text, Listing::BareLeaves undecidedLeaves,
                bool* leavesUndecided = nullptr);

// Windows tree, with or without /f, Unicode or /a drawing. The lines before the listed folder
// (volume name and serial number, in the language of the system) are skipped, and so is a
// closing message on the last line (« Aucun sous-dossier n'existe »).
Folders readWindows(QStringView text);
} // namespace TreeListing
