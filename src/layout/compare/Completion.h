#pragma once

#include "ComparisonReport.h"
#include "tree/FolderStructure.h"

// What a run must make so that folders on disk hold everything their layout has, from a
// comparison of the two: the entries found missing, and the folders above them, which the run
// goes into since they stand there already. A folder whose name differs only in case or accents
// is named as on disk, so that the run goes into it rather than make a second one beside it
// (or, on Windows, fail). Nothing is made below a folder the disk has as a file, or will not
// list; what the disk has too many is none of its business: a run only ever adds.
namespace Completion
{
// The trees to run into the folder that was compared, one per tree of `report` that misses
// something, in its order. The report's trees must still point to their filled-in roots.
Folders missingOf(const ComparisonReport& report);
} // namespace Completion
