/*
 * Lists one directory and opens its subfolders through file descriptors. Opening turns a
 * descriptor into a directory stream owned by the Handle, or into nothing when either step fails.
 * read() walks that stream and sorts what it finds, while openSubfolder() starts from the same
 * descriptor, so the parent reader must still exist when a subfolder is opened.
 */
#include "FolderReader.h"
#include "layout/base/EscapedText.h"

#include <QByteArrayView>
#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Owns the stream and, with it, the descriptor: closedir() closes both, so nothing else may close
// that descriptor.
struct FolderReader::Handle {
    explicit Handle(DIR* dir) : dir(dir) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { closedir(dir); }

    DIR* dir;
};

namespace
{

std::unique_ptr<FolderReader::Handle> handleOf(int fd)
{
    if (fd < 0)
        return nullptr;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        // fdopendir() takes the descriptor over only when it succeeds, so after a failure it must
        // be closed here.
        close(fd);
        return nullptr;
    }
    return std::make_unique<FolderReader::Handle>(dir);
}

bool leadsToFolder(int dirFd, const char* name)
{
    struct stat target;
    // Without AT_SYMLINK_NOFOLLOW the link is followed; a broken link fails the call and ends up
    // among the files.
    return fstatat(dirFd, name, &target, 0) == 0 && S_ISDIR(target.st_mode);
}

// Most file systems give the type with the name; the others need one lstat.
unsigned char typeOf(int dirFd, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type;
    struct stat status;
    if (fstatat(dirFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return DT_REG;
    return S_ISDIR(status.st_mode) ? DT_DIR : S_ISLNK(status.st_mode) ? DT_LNK : DT_REG;
}

// Names are bytes on POSIX.
void add(FolderEntries& entries, int dirFd, const dirent& entry)
{
    const QByteArrayView name(entry.d_name);
    if (!name.isValidUtf8()) {
        entries.refused.push_back(EscapedText::ofBytes(name));
        return;
    }
    switch (typeOf(dirFd, entry)) {
    case DT_DIR:
        entries.folders.emplace_back(entry.d_name);
        break;
    case DT_LNK:
        if (leadsToFolder(dirFd, entry.d_name)) {
            ++entries.folderLinks;
            break;
        }
        [[fallthrough]];
    default:
        entries.files.emplace_back(entry.d_name);
    }
}

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

FolderReader::FolderReader(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

FolderReader::~FolderReader() = default;

std::unique_ptr<FolderReader> FolderReader::wrap(std::unique_ptr<Handle> handle)
{
    return handle ? std::unique_ptr<FolderReader>(new FolderReader(std::move(handle))) : nullptr;
}

std::unique_ptr<FolderReader> FolderReader::open(const QString& path)
{
    // There is no O_NOFOLLOW here, unlike in openSubfolder(): the starting path may itself be a
    // link to a folder.
    return wrap(
        handleOf(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
}

std::unique_ptr<FolderReader> FolderReader::openSubfolder(const std::string& name) const
{
    return wrap(handleOf(openat(dirfd(handle_->dir), name.c_str(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)));
}

std::optional<FolderEntries> FolderReader::read()
{
    FolderEntries entries;
    const int fd = dirfd(handle_->dir);
    for (;;) {
        // readdir() returns null both at the end and on an error, and only an error sets errno. A
        // failed fstatat() in add() may have left a value there, so it is cleared before each
        // call.
        errno = 0;
        const dirent* entry = readdir(handle_->dir);
        if (entry == nullptr)
            break;
        if (!isDotOrDotDot(entry->d_name))
            add(entries, fd, *entry);
    }
    if (errno != 0)
        return std::nullopt;
    return entries;
}
