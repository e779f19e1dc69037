/*
 * Classifies what stands at a path by asking the system for its attributes, without opening it.
 * Each platform supplies its own entryAt() and error mapping, and the two public functions build
 * on them. diskEntryAt() reports the entry itself, while chosenEntryAt() looks again through a
 * link and searches the ancestors when nothing is found.
 */
#include "DiskEntry.h"

#include <QDir>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <sys/stat.h>
#endif

namespace
{

#ifdef _WIN32

DiskEntry fromError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return DiskEntry::missing;
    case ERROR_DIRECTORY:
        return DiskEntry::fileOnPath;
    case ERROR_FILENAME_EXCED_RANGE:
        return DiskEntry::tooLong;
    default:
        return DiskEntry::inaccessible;
    }
}

DiskEntry entryAt(const QString& path, bool followLink)
{
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    // GetLastError() has to be read at once, before another call replaces the code.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return fromError(GetLastError());
    // A link to a directory carries the directory attribute itself, which is all a look
    // through it needs to tell.
    if (!followLink && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return DiskEntry::link;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? DiskEntry::directory : DiskEntry::file;
}

#else

DiskEntry fromError(int error)
{
    switch (error) {
    case ENOENT:
        return DiskEntry::missing;
    case ENOTDIR:
        return DiskEntry::fileOnPath;
    case ENAMETOOLONG:
        return DiskEntry::tooLong;
    default:
        return DiskEntry::inaccessible;
    }
}

DiskEntry fromMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return DiskEntry::directory;
    if (S_ISREG(mode))
        return DiskEntry::file;
    if (S_ISLNK(mode))
        return DiskEntry::link;
    if (S_ISFIFO(mode))
        return DiskEntry::pipe;
    return DiskEntry::special;
}

DiskEntry entryAt(const QString& path, bool followLink)
{
    // Kept in a variable because constData() points into it during the call.
    const QByteArray name = path.toUtf8();
    struct stat status {
    };
    const int result =
        followLink ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    return result == 0 ? fromMode(status.st_mode) : fromError(errno);
}

#endif

// Windows answers "path not found" alike for a missing folder and for a file on the way to
// it; the nearest ancestor that is there tells them apart.
DiskEntry missingOrFileOnPath(const QString& path)
{
    // Called once the path itself was found missing. For "/a/b.txt/c" the first cut leaves
    // "/a/b.txt", a regular file, so the answer is fileOnPath. Had "/a/b.txt" been missing too,
    // "/a" would be looked at next.
    QString ancestor = QDir::cleanPath(path);
    // Stopping at cut 0 keeps the leading slash of an absolute path from being cut down to an
    // empty name. A relative name without a slash skips the loop and stays missing.
    for (qsizetype cut = ancestor.lastIndexOf(u'/'); cut > 0; cut = ancestor.lastIndexOf(u'/')) {
        ancestor.truncate(cut);
        const DiskEntry entry = entryAt(ancestor, true);
        if (entry != DiskEntry::missing)
            return entry == DiskEntry::directory ? DiskEntry::missing : DiskEntry::fileOnPath;
    }
    return DiskEntry::missing;
}

} // namespace

DiskEntry diskEntryAt(const QString& path)
{
    return entryAt(path, false);
}

DiskEntry chosenEntryAt(const QString& path)
{
    const DiskEntry entry = entryAt(path, false);
    if (entry == DiskEntry::missing)
        return missingOrFileOnPath(path);
    if (entry != DiskEntry::link)
        return entry;
    const DiskEntry target = entryAt(path, true);
    // A link whose target is missing is still reported as a link, since something does occupy the
    // path.
    return target == DiskEntry::missing ? DiskEntry::link : target;
}
