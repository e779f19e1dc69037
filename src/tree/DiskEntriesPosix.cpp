#include "tree/CreationError.h"
#include "tree/DiskEntries.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using Status = struct stat;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

CreationError inTheWay(mode_t mode)
{
    if (S_ISREG(mode))
        return CreationError::fileInTheWay;
    if (S_ISDIR(mode))
        return CreationError::folderInTheWay;
    if (S_ISLNK(mode))
        return CreationError::linkInTheWay;
    if (S_ISFIFO(mode))
        return CreationError::pipeInTheWay;
    return CreationError::otherInTheWay;
}

// What has the name: the entry itself, not where a link leads.
bool readStatus(const std::string& path, Status& status)
{
    return ::fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

Status entryStatus(const char* what, const std::string& path)
{
    Status status{};
    if (!readStatus(path, status))
        throwCreationFailure(what, path, lastError());
    return status;
}

FileIdentity identityOf(const Status& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

disk::Removal failedRemoval()
{
    return errno == ENOENT ? disk::Removal::gone : disk::Removal::kept;
}

} // namespace

bool disk::makeFolder(const std::string& path, FileIdentity* identity)
{
    constexpr const char* what = "cannot create directory";
    if (::mkdir(path.c_str(), 0777) == 0) {
        if (identity != nullptr)
            *identity = identityOf(entryStatus(what, path));
        return true;
    }
    if (errno != EEXIST)
        throwCreationFailure(what, path, lastError());
    const mode_t mode = entryStatus(what, path).st_mode;
    if (!S_ISDIR(mode))
        throwCreationFailure(what, path, inTheWay(mode));
    return false;
}

// O_EXCL makes the file only where no name exists, so that nothing reached through a link or
// a named pipe is ever opened, and an existing file is neither truncated nor touched.
bool disk::makeFile(const std::string& path, FileIdentity* identity)
{
    constexpr const char* what = "cannot create file";
    const int file =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) {
        if (errno != EEXIST)
            throwCreationFailure(what, path, lastError());
        const mode_t mode = entryStatus(what, path).st_mode;
        if (!S_ISREG(mode))
            throwCreationFailure(what, path, inTheWay(mode));
        return false;
    }
    Status status{};
    if (identity != nullptr && ::fstat(file, &status) != 0) {
        const std::error_code error = lastError();
        ::close(file);
        throwCreationFailure(what, path, error);
    }
    if (::close(file) != 0)
        throwCreationFailure(what, path, lastError());
    if (identity != nullptr)
        *identity = identityOf(status);
    return true;
}

disk::Removal disk::removeFileIfUnchanged(const std::string& path, const FileIdentity& identity)
{
    Status status{};
    if (!readStatus(path, status))
        return failedRemoval();
    if (!S_ISREG(status.st_mode) || status.st_size != 0 || identityOf(status) != identity)
        return Removal::kept;
    return ::unlink(path.c_str()) == 0 ? Removal::removed : failedRemoval();
}

// rmdir itself refuses a folder that holds anything.
disk::Removal disk::removeEmptyFolder(const std::string& path, const FileIdentity& identity)
{
    Status status{};
    if (!readStatus(path, status))
        return failedRemoval();
    if (!S_ISDIR(status.st_mode) || identityOf(status) != identity)
        return Removal::kept;
    return ::rmdir(path.c_str()) == 0 ? Removal::removed : failedRemoval();
}
