/*
 * Turns what stands at a path into the answer a run acts on. chosenEntryAt classifies the entry
 * itself first and looks further just for two answers: a missing path is checked for a file among
 * its ancestors, and a link is followed to its target. inTheWay then maps an entry to the error a
 * run reports.
 */
#include "DiskEntry.h"

#include <filesystem>

namespace
{

// Windows answers "path not found" alike for a missing folder and for a file on the way to
// it; the nearest ancestor that is there tells them apart.
DiskEntry missingOrFileOnPath(const std::string& path)
{
    // The generic form leaves '/' as the one separator to cut at, on Windows too.
    const std::u8string normal = std::filesystem::path(std::u8string(path.begin(), path.end()))
                                     .lexically_normal()
                                     .generic_u8string();
    std::string ancestor(normal.begin(), normal.end());
    // "/a/b" is cut to "/a", then cut is 0 and the loop ends before the path becomes empty.
    for (auto cut = ancestor.find_last_of('/'); cut != std::string::npos && cut > 0;
         cut = ancestor.find_last_of('/')) {
        ancestor.resize(cut);
        const DiskEntry entry = diskEntryThrough(ancestor);
        if (entry != DiskEntry::missing)
            return entry == DiskEntry::directory ? DiskEntry::missing : DiskEntry::fileOnPath;
    }
    return DiskEntry::missing;
}

} // namespace

DiskEntry chosenEntryAt(const std::string& path)
{
    const DiskEntry entry = diskEntryAt(path);
    if (entry == DiskEntry::missing)
        return missingOrFileOnPath(path);
    if (entry != DiskEntry::link)
        return entry;
    const DiskEntry target = diskEntryThrough(path);
    return target == DiskEntry::missing ? DiskEntry::link : target;
}

CreationError inTheWay(DiskEntry entry)
{
    switch (entry) {
    case DiskEntry::file:
        return CreationError::fileInTheWay;
    case DiskEntry::directory:
        return CreationError::folderInTheWay;
    case DiskEntry::link:
        return CreationError::linkInTheWay;
    case DiskEntry::pipe:
        return CreationError::pipeInTheWay;
    case DiskEntry::fileOnPath:
        return CreationError::fileOnThePath;
    default:
        return CreationError::otherInTheWay;
    }
}
