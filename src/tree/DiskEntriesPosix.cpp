/*
 * Carries out a run and its undo on POSIX systems, with calls that take a folder descriptor and
 * one name. The chosen folder is opened first, and holds on deeper folders are opened from their
 * parents' holds. Lookups by name and by open descriptor fill the same record of mode and
 * identity, which the removals compare with the identity the caller kept before they unlink. The
 * last functions take whole paths instead and only report what is there or whether a folder can be
 * written. Failures are read from errno, so that must happen before another call changes it.
 */
#include "CreationError.h"
#include "DiskEntries.h"
#include "DiskEntry.h"
#include "NameLimit.h"
#include "SystemError.h"
#include "tree/ContentDigest.h"
#include "tree/ContentWriter.h"
#include "tree/CreationError.h"
#include "tree/DiskEntries.h"
#include "tree/DiskEntry.h"
#include "tree/NameLimit.h"
#include "tree/SystemError.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{

// A folder held only to make and find entries in it: no right to read it is needed.
#ifdef O_PATH
constexpr int holdFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int holdFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// One name as the system calls take it. Longer names are refused before any call, so the
// buffer always holds them.
class Name
{
public:
    // The length check must come before the copy: the buffer has room for maxNameLength bytes and
    // the terminator, which a string_view does not supply itself.
    Name(std::string_view name, const char* what, const std::string& path)
    {
        if (name.size() > maxNameLength)
            throwCreationFailure(what, path, CreationError::nameTooLong);
        std::memcpy(text_, name.data(), name.size());
        text_[name.size()] = '\0';
    }
    operator const char*() const { return text_; }

private:
    char text_[maxNameLength + 1];
};

// What a lookup learns of one entry. The mode tells its kind, the size is used to see that a file
// is still empty, and the identity to see that it is still the same entry.
struct Entry {
    mode_t mode = 0;
    std::int64_t size = 0;
    FileIdentity identity;
};

#ifdef __linux__
std::int64_t nanoseconds(const struct statx_timestamp& time)
{
    // The seconds are widened before the multiplication, so that it is done in 64 bits: 2 s and 5
    // ns give 2000000005.
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The entry itself, never where a link leads; statx gives the birth time where the file system
// keeps one.
bool look(int folder, const char* name, int flags, Entry& entry)
{
    struct statx status {
    };
    constexpr unsigned mask = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_CTIME | STATX_BTIME;
    if (::statx(folder, name, flags | AT_SYMLINK_NOFOLLOW, mask, &status) != 0)
        return false;
    entry.mode = status.stx_mode;
    entry.size = std::int64_t(status.stx_size);
    // The birth time counts only if stx_mask says the file system supplied it, and is 0 otherwise.
    // A folder's change time is set to 0 because it moves whenever an entry is added or removed
    // inside, which the run itself does.
    entry.identity = {makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino,
                      (status.stx_mask & STATX_BTIME) ? nanoseconds(status.stx_btime) : 0,
                      S_ISDIR(entry.mode) ? 0 : nanoseconds(status.stx_ctime)};
    return true;
}
#else
bool look(int folder, const char* name, int flags, Entry& entry)
{
    struct stat status {
    };
    if (::fstatat(folder, name, &status, flags | AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    entry.mode = status.st_mode;
    entry.size = std::int64_t(status.st_size);
    entry.identity = {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), 0,
                      S_ISDIR(entry.mode)
                          ? 0
                          : std::int64_t(status.st_ctime) * 1'000'000'000 + status.st_ctim.tv_nsec};
    return true;
}
#endif

bool lookAtHeld(int descriptor, Entry& entry)
{
#ifdef AT_EMPTY_PATH
    // With AT_EMPTY_PATH the empty name means the descriptor itself, so the answer concerns the
    // very entry that was opened, even if its name has since been given to another.
    return look(descriptor, "", AT_EMPTY_PATH, entry);
#else
    struct stat status {
    };
    if (::fstat(descriptor, &status) != 0)
        return false;
    entry.mode = status.st_mode;
    entry.identity = {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), 0, 0};
    return true;
#endif
}

DiskEntry entryOfMode(mode_t mode)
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

DiskEntry entryOfError(int error)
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

// What keeps `name` from being the entry wanted, once the system refused it with `error`.
[[noreturn]] void refuse(int folder, const char* name, const char* what, const std::string& path,
                         std::error_code error)
{
    // Looks again to find out what has the name, which makes a clearer error than the system's
    // code. If nothing can be seen there any more, the first error, saved by the caller, is
    // thrown.
    Entry entry;
    if (look(folder, name, 0, entry))
        throwCreationFailure(what, path, inTheWay(entryOfMode(entry.mode)));
    throwCreationFailure(what, path, error);
}

// A folder of deep trees: the run holds one descriptor per level.
void allowManyDescriptors()
{
    // The static makes this run once per process. It lifts the soft limit to the hard one, which
    // needs no privilege; when that fails the run goes on with the limit it has, and openings fail
    // later if it is reached.
    static const bool raised = [] {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
            return false;
        limit.rlim_cur = limit.rlim_max;
        return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
    }();
    (void)raised;
}

disk::HeldFolder holdAt(int folder, const char* name, const char* what, const std::string& path)
{
    const int descriptor = ::openat(folder, name, holdFlags | O_NOFOLLOW);
    if (descriptor < 0) {
        const std::error_code error = lastSystemError();
        // With O_NOFOLLOW and O_DIRECTORY, a link or a file in the folder's place gives one of
        // these two errors, depending on the system. Only then is the entry looked at to name what
        // is in the way.
        if (error == std::errc::not_a_directory ||
            error == std::errc::too_many_symbolic_link_levels)
            refuse(folder, name, what, path, error);
        throwCreationFailure(what, path, error);
    }
    return disk::HeldFolder(descriptor);
}

// Whether the file's bytes, read from the start, have that hash.
bool hasDigest(int file, const std::string& digest, ContentDigest& fresh)
{
    constexpr std::size_t size = std::size_t(1) << 20;
    const std::unique_ptr<char[]> buffer(new char[size]);
    // Reads blocks of up to 1 MiB at explicit offsets, so the descriptor's own position does not
    // matter. A file of 1.5 MiB gives 1048576 bytes, then 524288, then 0, which ends the loop. An
    // interrupted read is tried again at the same offset; any other error counts as a different
    // hash. `fresh` must not have been fed before.
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(file, buffer.get(), size, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return fresh.result() == digest;
        fresh.add(buffer.get(), std::size_t(got));
        at += got;
    }
}

// Reads errno, so it must come straight after the call that failed. Only a missing name counts as
// gone; with any other error the entry may still be there and is reported as kept.
disk::Removal failedRemoval()
{
    return errno == ENOENT ? disk::Removal::gone : disk::Removal::kept;
}

} // namespace

disk::HeldFolder::HeldFolder(HeldFolder&& other) noexcept : descriptor_(other.descriptor_)
{
    // The source gives up the descriptor, or both destructors would close it and the second might
    // close an unrelated file that got the same number.
    other.descriptor_ = -1;
}

disk::HeldFolder& disk::HeldFolder::operator=(HeldFolder&& other) noexcept
{
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

disk::HeldFolder::~HeldFolder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool disk::HeldFolder::isOpen() const
{
    return descriptor_ >= 0;
}

FileIdentity disk::HeldFolder::identity() const
{
    Entry entry;
    return lookAtHeld(descriptor_, entry) ? entry.identity : FileIdentity{};
}

disk::HeldFolder disk::openChosenFolder(const std::string& path)
{
    allowManyDescriptors();
    const int descriptor = ::open(path.empty() ? "/" : path.c_str(), holdFlags);
    if (descriptor < 0)
        throwCreationFailure("cannot open directory", path, lastSystemError());
    return HeldFolder(descriptor);
}

disk::HeldFolder disk::holdAgain(const HeldFolder& folder)
{
    // The copy has its own number and is closed on its own, so either hold can end first.
    // Close-on-exec is set in the same step, as a plain dup would not carry it over.
    const int descriptor = ::fcntl(folder.descriptor(), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0)
        throwCreationFailure("cannot open directory", {}, lastSystemError());
    return HeldFolder(descriptor);
}

bool disk::makeFolder(const HeldFolder& parent, std::string_view name, const std::string& path,
                      FileIdentity* identity)
{
    constexpr const char* what = "cannot create directory";
    const Name text(name, what, path);
    const bool created = ::mkdirat(parent.descriptor(), text, 0777) == 0;
    // EEXIST says only that the name is taken, by a folder or by anything else; the lookup below
    // tells which.
    if (!created && errno != EEXIST)
        throwCreationFailure(what, path, lastSystemError());
    // A folder just made is looked at only when its identity is wanted, but a name that was
    // already there is always checked, since a file or a link must be refused.
    if (!created || identity != nullptr) {
        Entry entry;
        if (!look(parent.descriptor(), text, 0, entry))
            throwCreationFailure(what, path, lastSystemError());
        if (!S_ISDIR(entry.mode))
            throwCreationFailure(what, path, inTheWay(entryOfMode(entry.mode)));
        if (identity != nullptr)
            *identity = entry.identity;
    }
    return created;
}

disk::HeldFolder disk::openFolder(const HeldFolder& parent, std::string_view name,
                                  const std::string& path)
{
    constexpr const char* what = "cannot open directory";
    return holdAt(parent.descriptor(), Name(name, what, path), what, path);
}

// Linux names the folder of a descriptor in /proc, as it is now.
std::string disk::locationOf(const HeldFolder& folder)
{
#ifdef __linux__
    // 32 characters are enough: the prefix takes 14, a descriptor at most 10 digits, and the
    // terminator one.
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", folder.descriptor());
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target);
    // readlink cuts a long target without an error and adds no terminator. A result that fills the
    // buffer may therefore be cut, and is treated as unknown.
    if (length > 0 && std::size_t(length) < sizeof target)
        return std::string(target, std::size_t(length));
#else
    (void)folder;
#endif
    return {};
}

bool disk::isStillAt(const FileIdentity& held, const HeldFolder& parent, std::string_view name)
{
    Entry named;
    return look(parent.descriptor(), Name(name, "cannot open directory", {}), 0, named) &&
           S_ISDIR(named.mode) && named.identity == held;
}

// O_EXCL makes the file only where no name exists, so that nothing reached through a link or
// a named pipe is ever opened, and an existing file is neither truncated nor touched.
bool disk::makeFile(const HeldFolder& parent, std::string_view name, const std::string& path,
                    FileIdentity* identity, ContentWriter* content)
{
    constexpr const char* what = "cannot create file";
    const Name text(name, what, path);
    // With content the file is opened for reading too, so that the writer can read back what it
    // wrote through the same descriptor.
    const int access = content != nullptr ? O_RDWR : O_WRONLY;
    const int file = ::openat(parent.descriptor(), text,
                              access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) {
        const std::error_code error = lastSystemError();
        Entry entry;
        // Only a taken name leads to the lookup. If the entry has vanished by then, the saved
        // "file exists" error is thrown, not the lookup's own.
        if (error != std::errc::file_exists || !look(parent.descriptor(), text, 0, entry))
            throwCreationFailure(what, path, error);
        if (!S_ISREG(entry.mode))
            throwCreationFailure(what, path, inTheWay(entryOfMode(entry.mode)));
        return false;
    }
    // The file is this call's own until it returns: whatever stops it here removes it.
    try {
        if (content != nullptr)
            content->writeTo(file);
        // The identity is taken after the writing, because writing moves the change time that is
        // part of it.
        Entry entry;
        if (identity != nullptr && !lookAtHeld(file, entry))
            throwCreationFailure(what, path, lastSystemError());
        if (identity != nullptr)
            *identity = entry.identity;
    } catch (...) {
        ::close(file);
        ::unlinkat(parent.descriptor(), text, 0);
        throw;
    }
    // Some file systems report a failed write only at close. The file is then removed like any
    // other that could not be completed.
    if (::close(file) != 0) {
        const std::error_code error = lastSystemError();
        ::unlinkat(parent.descriptor(), text, 0);
        throwCreationFailure(what, path, error);
    }
    return true;
}

disk::Removal disk::removeFileIfUnchanged(const HeldFolder& parent, std::string_view name,
                                          const FileIdentity& identity)
{
    const Name text(name, "cannot remove file", {});
    Entry entry;
    if (!look(parent.descriptor(), text, 0, entry))
        return failedRemoval();
    if (!S_ISREG(entry.mode) || entry.size != 0 || entry.identity != identity)
        return Removal::kept;
    return ::unlinkat(parent.descriptor(), text, 0) == 0 ? Removal::removed : failedRemoval();
}

// rmdir itself refuses a folder that holds anything, and a link in the folder's place.
disk::Removal disk::removeFileIfSameBytes(const HeldFolder& parent, std::string_view name,
                                          const FileIdentity& identity, const std::string& digest,
                                          ContentDigest& fresh)
{
    const Name text(name, "cannot remove file", {});
    // O_NONBLOCK keeps the open from waiting for a writer if a named pipe now has the name; the
    // mode check below then refuses it.
    const int file =
        ::openat(parent.descriptor(), text, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return failedRemoval();
    Entry entry;
    // The change time is left out of the comparison, as it moves with a mere change of rights; the
    // hash decides about the contents. The hash comes last, so that a file is read only when
    // everything else agrees.
    const bool same = lookAtHeld(file, entry) && S_ISREG(entry.mode) &&
                      entry.identity.device == identity.device &&
                      entry.identity.index == identity.index &&
                      entry.identity.birth == identity.birth && hasDigest(file, digest, fresh);
    ::close(file);
    if (!same)
        return Removal::kept;
    return ::unlinkat(parent.descriptor(), text, 0) == 0 ? Removal::removed : failedRemoval();
}

disk::Removal disk::removeEmptyFolder(const HeldFolder& parent, std::string_view name,
                                      const FileIdentity& identity)
{
    const Name text(name, "cannot remove directory", {});
    Entry entry;
    if (!look(parent.descriptor(), text, 0, entry))
        return failedRemoval();
    if (!S_ISDIR(entry.mode) || entry.identity != identity)
        return Removal::kept;
    return ::unlinkat(parent.descriptor(), text, AT_REMOVEDIR) == 0 ? Removal::removed
                                                                    : failedRemoval();
}

disk::HeldFolder disk::openForUndo(const HeldFolder& parent, std::string_view name,
                                   Removal& failure)
{
    const int descriptor = ::openat(parent.descriptor(), Name(name, "cannot open directory", {}),
                                    holdFlags | O_NOFOLLOW);
    // A descriptor of -1 makes the returned folder one that is not open, and only then is
    // `failure` set.
    if (descriptor < 0)
        failure = failedRemoval();
    return HeldFolder(descriptor);
}

DiskEntry diskEntryAt(const std::string& path)
{
    struct stat status {
    };
    return ::lstat(path.c_str(), &status) == 0 ? entryOfMode(status.st_mode) : entryOfError(errno);
}

// With AT_EACCESS, the identity that makes entries (the effective one), not the real one.
std::error_code folderWriteRefusal(const std::string& path)
{
    // Making an entry takes both the right to write in the folder and the right to pass through
    // it.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return {};
    return lastSystemError();
}

DiskEntry diskEntryThrough(const std::string& path)
{
    struct stat status {
    };
    // stat follows links, so a link whose target does not exist is reported as missing, where
    // diskEntryAt reports a link.
    return ::stat(path.c_str(), &status) == 0 ? entryOfMode(status.st_mode) : entryOfError(errno);
}
