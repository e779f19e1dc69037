#pragma once

#include "FileIdentity.h"

#include <cstdint>
#include <string>
#include <string_view>

// The system calls of a run and of its undo. Entries are made and removed by name inside a
// folder the caller holds open, never through a path that another process could redirect: a
// folder is entered only if it is a real directory (a symbolic link, or on Windows any reparse
// point, in its place is refused), and nothing ever follows a link. Names are single UTF-8
// components; `path` is the entry's full path, for errors only. Failures throw the
// std::filesystem::filesystem_error of the run (see CreationError.h) with that path.
class ContentDigest;
class ContentWriter;

namespace disk
{

// A file open for writing, as the system gives it.
#ifdef _WIN32
using NativeFile = void*;
#else
using NativeFile = int;
#endif

// A folder held open. On POSIX a directory descriptor; on Windows a handle that lets nobody
// rename or delete the folder while it is held, with the folder's path.
class HeldFolder
{
public:
    HeldFolder() = default;
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

    bool isOpen() const;
    // The identity of the folder held (no change time: a folder's changes with its contents).
    FileIdentity identity() const;

#ifdef _WIN32
    HeldFolder(void* handle, std::wstring path) : handle_(handle), path_(std::move(path)) {}
    void* handle() const
    {
        return handle_;
    }
    const std::wstring& path() const
    {
        return path_;
    }

private:
    void* handle_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
    std::wstring path_;
#else
    explicit HeldFolder(int descriptor) : descriptor_(descriptor) {}
    int descriptor() const
    {
        return descriptor_;
    }

private:
    int descriptor_ = -1;
#endif
};

// Holds the folder the user chose (links along it are followed: the user picked that path).
// An empty path is the root of the file system, as "" joined with "/" and a name is absolute.
HeldFolder openChosenFolder(const std::string& path);

// A second hold on the same folder, for a name that names its parent itself ("" or "a/").
HeldFolder holdAgain(const HeldFolder& folder);

// Makes the folder `name` in `parent` unless a directory is already there. True when it was
// made, with its identity stored in `identity` if that is not null.
bool makeFolder(const HeldFolder& parent, std::string_view name, const std::string& path,
                FileIdentity* identity);

// Holds the existing folder `name` in `parent` without making it.
HeldFolder openFolder(const HeldFolder& parent, std::string_view name, const std::string& path);

// Where the folder is now, as the system names it: it follows every rename of the folder and
// of the folders above it. Empty when the system cannot tell. On Windows, where a held folder
// cannot move, the path it was held by: that of its parent, a backslash and its name.
std::string locationOf(const HeldFolder& folder);

// Whether the folder of identity `held` is still the directory named `name` in `parent`:
// false once another process moved it away or put something else in its place.
bool isStillAt(const FileIdentity& held, const HeldFolder& parent, std::string_view name);

// Makes the file `name` in `parent`, and only if nothing has its name: empty, or holding what
// `content` writes into it. True when it was made, with its identity (once written) stored in
// `identity` if that is not null; false when a regular file was already there, which is left
// closed and untouched. When `content` throws, the file, which this call made, is removed.
bool makeFile(const HeldFolder& parent, std::string_view name, const std::string& path,
              FileIdentity* identity, ContentWriter* content = nullptr);

enum class Removal { removed, kept, gone };

// Removes the file only if it is still a regular file, empty, and the same file.
Removal removeFileIfUnchanged(const HeldFolder& parent, std::string_view name,
                              const FileIdentity& identity);

// Removes the file only if it is still a regular file, the same file, and its bytes still have
// the hash `digest` as `fresh` works it out.
Removal removeFileIfSameBytes(const HeldFolder& parent, std::string_view name,
                              const FileIdentity& identity, const std::string& digest,
                              ContentDigest& fresh);

// Removes the folder only if it is still the same directory, and empty.
Removal removeEmptyFolder(const HeldFolder& parent, std::string_view name,
                          const FileIdentity& identity);

// Holds the folder `name` of `parent` for the undo. When it cannot, returns a folder that is
// not open and tells why in `failure`: gone when nothing has the name, kept when something
// else (a link, a file) has it or it cannot be opened.
HeldFolder openForUndo(const HeldFolder& parent, std::string_view name, Removal& failure);

} // namespace disk
