#pragma once

#include "CreationError.h"

#include <string>
#include <system_error>

// What stands at a path, as a run meets it. The check before a run and the run itself both
// classify with these functions, so that what one calls a link or a pipe the other does too.
enum class DiskEntry {
    missing,
    directory,
    file,
    link, // on Windows any reparse point (symbolic link, junction...)
    pipe,
    special,    // a device, a socket...
    fileOnPath, // a component of the path is no directory
    tooLong,    // the system refuses the name or the path for its length
    inaccessible,
};

// `path` is UTF-8. Looks at the entry itself, never where a link at its place leads, and opens
// nothing.
DiskEntry diskEntryAt(const std::string& path);

// What a link at `path` leads to (missing when it leads nowhere); the entry itself otherwise.
DiskEntry diskEntryThrough(const std::string& path);

// The chosen directory may be a link the user picked on purpose: what it leads to counts,
// unless it leads nowhere, which is a link.
DiskEntry chosenEntryAt(const std::string& path);

// Why the system would refuse this process to make entries in the existing directory at `path`
// (UTF-8), or no error. The system answers for the identity the run has, root's included, and
// for what permission bits do not show (access lists, read-only and immutable file systems);
// nothing is written. On Windows a folder's own read-only attribute is not asked: Windows
// ignores it for folders (Explorer uses it to mark customised ones).
std::error_code folderWriteRefusal(const std::string& path);

// The run's failure when `entry` (a directory, file, link, pipe or special file) has the name
// of an entry it makes, or when a file stands on the way to it (fileOnPath).
CreationError inTheWay(DiskEntry entry);
