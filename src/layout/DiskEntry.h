#pragma once

#include <QString>

// What stands at a path, as a run would meet it.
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

// Looks at the entry itself, never where a link at its place leads, and opens nothing.
DiskEntry diskEntryAt(const QString& path);

// The chosen directory may be a link the user picked on purpose: what it leads to counts,
// unless it leads nowhere.
DiskEntry chosenEntryAt(const QString& path);
