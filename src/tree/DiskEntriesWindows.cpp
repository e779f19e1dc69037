/*
 * Carries out a run and its undo on Windows, where entries are reached by full path instead of by
 * a parent's handle. This works because each held folder is opened without delete sharing: its
 * path stays valid while it is held, and a child's path is built from it. Entries to be removed
 * are opened, checked and marked for deletion through one handle, so the entry checked is the one
 * that goes. Making entries throws on failure, while the undo answers with a Removal. The last
 * functions take whole paths and only report what is there or whether a folder can be written.
 */
#include "CreationError.h"
#include "DiskEntries.h"
#include "DiskEntry.h"
#include "SystemError.h"
#include "tree/ContentDigest.h"
#include "tree/ContentWriter.h"
#include "tree/CreationError.h"
#include "tree/DiskEntries.h"
#include "tree/DiskEntry.h"
#include "tree/SystemError.h"

#include <vector>
#include <windows.h>

namespace
{

// Converted strictly: a name that is not valid UTF-8 is refused rather than changed.
bool toWide(const std::string& path, std::wstring& text)
{
    // The first call measures and the second converts. A length of 0 means failure, except for
    // empty text, where both calls give 0 and the result is an empty string and true. Invalid
    // UTF-8 gives length 0 with a size above 0, hence false.
    const int size = static_cast<int>(path.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    text.assign(static_cast<std::size_t>(length), L'\0');
    return (length != 0 || size == 0) &&
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, text.data(),
                               length) == length;
}

// The throwing form of toWide, for making entries: `text` is what gets converted, while `path`
// appears only in the error.
std::wstring wide(const char* what, const std::string& text, const std::string& path)
{
    std::wstring converted;
    if (!toWide(text, converted))
        throwCreationFailure(what, path, std::make_error_code(std::errc::invalid_argument));
    return converted;
}

bool isAlreadyThere(DWORD code)
{
    return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
}

DiskEntry entryOfAttributes(DWORD attributes)
{
    // The reparse bit is tested first because a link to a folder carries both bits: attributes
    // 0x410 are a directory (0x10) and a reparse point (0x400), and must count as a link, not as a
    // folder to enter.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return DiskEntry::link;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? DiskEntry::directory : DiskEntry::file;
}

DiskEntry entryOfError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    // Windows tells a missing last name from a missing folder above it; here both mean that
    // nothing is there.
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

// NTFS's file index holds a sequence number that changes when the index is used again; a
// file's creation time adds to it. A folder's is left out: some file systems (and wine) give
// a time that moves with the folder's contents.
FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& information)
{
    const FILETIME& created = information.ftCreationTime;
    const bool folder = information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // The halves are widened before the shift, since shifting a 32-bit value by 32 is undefined. A
    // high half of 1 and a low half of 2 give 4294967298. The change time is always 0 here, so the
    // undo of a file relies on its index, creation time and size or hash.
    return {information.dwVolumeSerialNumber,
            (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow,
            folder ? 0
                   : std::int64_t((std::uint64_t(created.dwHighDateTime) << 32) |
                                  created.dwLowDateTime),
            0};
}

// The child's path, from the held parent's: the parent cannot be renamed while it is held.
std::wstring childPath(const disk::HeldFolder& parent, std::string_view name, const char* what,
                       const std::string& path)
{
    return parent.path() + L'\\' + wide(what, std::string(name), path);
}

// False when the name is not valid UTF-8, which no entry of a run has.
bool childPathOf(const disk::HeldFolder& parent, std::string_view name, std::wstring& path)
{
    // The undo uses this form, which reports a bad name instead of throwing, so that its callers
    // can answer "kept" and go on. `path` receives the name first, and the parent's path is then
    // put in front.
    if (!toWide(std::string(name), path))
        return false;
    path.insert(0, parent.path() + L'\\');
    return true;
}

// Opens the entry itself, never a link's target, so that it can be checked and then deleted
// through the very handle that was checked.
class Handle
{
public:
    // Backup semantics are needed to open a folder at all. The default access includes DELETE,
    // without which markForDeletion fails; callers that only look ask for attributes alone, which
    // also works on a folder held without delete sharing.
    explicit Handle(const std::wstring& name, DWORD access = DELETE | FILE_READ_ATTRIBUTES)
        : handle_(CreateFileW(
              name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr))
    {
    }
    // Not copyable, because the destructor closes the handle and a copy would close it twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool information(BY_HANDLE_FILE_INFORMATION& information) const
    {
        return GetFileInformationByHandle(handle_, &information) != 0;
    }
    // Whether the file's bytes, read from the start, have that hash.
    bool hasDigest(const std::string& digest, ContentDigest& fresh) const
    {
        // Reads from the handle's own position, which is the start only on a handle not read
        // before, so this can be called once per Handle. It needs read access besides DELETE.
        // Blocks hold up to 1 MiB; a read of 0 bytes is the end of the file, and a failed read
        // counts as a different hash.
        std::vector<char> buffer(DWORD(1) << 20);
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(handle_, buffer.data(), DWORD(buffer.size()), &got, nullptr))
                return false;
            if (got == 0)
                return fresh.result() == digest;
            fresh.add(buffer.data(), got);
        }
    }
    // The entry goes when the handle closes; a folder that is not empty refuses.
    bool markForDeletion() const
    {
        // Windows makes the emptiness check of a folder here, and also refuses a read-only file.
        // Other handles that are still open on the entry delay its disappearance until they close.
        FILE_DISPOSITION_INFO disposition{TRUE};
        return SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition,
                                          sizeof disposition) != 0;
    }

private:
    HANDLE handle_;
};

disk::Removal openFailure()
{
    // Must come straight after the failed open, before another call replaces the error code. An
    // entry that is there but cannot be opened, for instance because another process denies
    // deletion, is kept.
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? disk::Removal::gone
                                                                        : disk::Removal::kept;
}

// Reading the folder's list is asked for so that the share mode counts: without
// FILE_SHARE_DELETE, nobody can rename, delete or replace the folder while it is held.
HANDLE holdHandle(const std::wstring& name)
{
    return CreateFileW(name.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// What has the name when it is not a folder that can be held: a reparse point is refused,
// never entered.
std::error_code notAFolder(HANDLE handle, DWORD openError)
{
    // The open error is passed in, because it has to be read right after the open. An empty result
    // means that the handle is a real folder. The handle is never closed here; that is left to the
    // caller.
    if (handle == INVALID_HANDLE_VALUE)
        return portableError(openError);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information))
        return lastSystemError();
    const DiskEntry entry = entryOfAttributes(information.dwFileAttributes);
    if (entry != DiskEntry::directory)
        return inTheWay(entry);
    return {};
}

disk::HeldFolder hold(std::wstring name, const char* what, const std::string& path)
{
    // The entry is opened first and checked through the handle, so that nothing can take its place
    // between the check and the hold. On failure the handle is closed before the throw, as no
    // HeldFolder owns it yet.
    const HANDLE handle = holdHandle(name);
    const std::error_code error = notAFolder(handle, GetLastError());
    if (error) {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        throwCreationFailure(what, path, error);
    }
    return disk::HeldFolder(handle, std::move(name));
}

} // namespace

disk::HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : handle_(other.handle_), path_(std::move(other.path_))
{
    // The source no longer owns the handle, so that it is closed once.
    other.handle_ = INVALID_HANDLE_VALUE;
}

disk::HeldFolder& disk::HeldFolder::operator=(HeldFolder&& other) noexcept
{
    if (this != &other) {
        // The folder held so far is released first; from here on it can be renamed or deleted
        // again, unless another hold on it remains.
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        other.handle_ = INVALID_HANDLE_VALUE;
    }
    return *this;
}

disk::HeldFolder::~HeldFolder()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
}

bool disk::HeldFolder::isOpen() const
{
    return handle_ != INVALID_HANDLE_VALUE;
}

FileIdentity disk::HeldFolder::identity() const
{
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(handle_, &information) ? identityOf(information)
                                                             : FileIdentity{};
}

// The chosen directory itself may be a link the user picked: it is followed.
disk::HeldFolder disk::openChosenFolder(const std::string& path)
{
    constexpr const char* what = "cannot open directory";
    // A lone backslash is the root of the current drive, the nearest thing to "/" here.
    std::wstring name = path.empty() ? std::wstring(L"\\") : wide(what, path, path);
    const HANDLE handle = CreateFileW(name.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throwCreationFailure(what, path, lastSystemError());
    return HeldFolder(handle, std::move(name));
}

disk::HeldFolder disk::holdAgain(const HeldFolder& folder)
{
    // The duplicate refers to the same open folder, so the protection against renaming lasts until
    // both handles are closed. The path is copied along because children are built from it.
    HANDLE copy = INVALID_HANDLE_VALUE;
    if (!DuplicateHandle(GetCurrentProcess(), folder.handle(), GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        throwCreationFailure("cannot open directory", {}, lastSystemError());
    return HeldFolder(copy, folder.path());
}

// Windows may answer "access denied" for a folder that is there, held by this very run (a
// name such as "a/.." names it): what has the name then tells.
bool disk::makeFolder(const HeldFolder& parent, std::string_view name, const std::string& path,
                      FileIdentity* identity)
{
    constexpr const char* what = "cannot create directory";
    const std::wstring child = childPath(parent, name, what, path);
    const bool created = CreateDirectoryW(child.c_str(), nullptr) != 0;
    if (!created) {
        // The code is saved because GetFileAttributesW replaces the last error. If nothing can be
        // seen under the name, the first refusal is what gets thrown. An existing folder leaves
        // `identity` untouched.
        const DWORD code = GetLastError();
        if (!isAlreadyThere(code) && code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION)
            throwCreationFailure(what, path, portableError(code));
        const DWORD attributes = GetFileAttributesW(child.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            throwCreationFailure(what, path, portableError(code));
        const DiskEntry entry = entryOfAttributes(attributes);
        if (entry != DiskEntry::directory)
            throwCreationFailure(what, path, inTheWay(entry));
        return false;
    }
    if (identity != nullptr) {
        // Attribute access is enough to read the identity, and CreateDirectoryW gives no handle to
        // read it from.
        const Handle folder(child, FILE_READ_ATTRIBUTES);
        BY_HANDLE_FILE_INFORMATION information{};
        if (!folder.isOpen() || !folder.information(information))
            throwCreationFailure(what, path, lastSystemError());
        *identity = identityOf(information);
    }
    return true;
}

disk::HeldFolder disk::openFolder(const HeldFolder& parent, std::string_view name,
                                  const std::string& path)
{
    constexpr const char* what = "cannot open directory";
    return hold(childPath(parent, name, what, path), what, path);
}

// A held folder cannot be moved or replaced: it stays at the path it was held by.
std::string disk::locationOf(const HeldFolder& folder)
{
    const std::wstring& path = folder.path();
    // The first call gives the size in bytes, which can exceed the number of wide characters: "é"
    // is one of these but two bytes in UTF-8. As the length is passed, no terminator is counted.
    const int size = WideCharToMultiByte(CP_UTF8, 0, path.data(), int(path.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string text(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.data(), int(path.size()), text.data(), size, nullptr,
                        nullptr);
    return text;
}

bool disk::isStillAt(const FileIdentity& held, const HeldFolder& parent, std::string_view name)
{
    std::wstring child;
    if (!childPathOf(parent, name, child))
        return false;
    // Asks for attributes only, so the question can be put while the folder is held without delete
    // sharing. The handle is that of the entry itself, and a link to the same folder is refused by
    // its reparse bit.
    const Handle folder(child, FILE_READ_ATTRIBUTES);
    BY_HANDLE_FILE_INFORMATION information{};
    return folder.isOpen() && folder.information(information) &&
           !(information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           identityOf(information) == held;
}

// CREATE_NEW makes the file only where no name exists, so that an existing file is neither
// truncated nor opened, and a link's target is never reached.
bool disk::makeFile(const HeldFolder& parent, std::string_view name, const std::string& path,
                    FileIdentity* identity, ContentWriter* content)
{
    constexpr const char* what = "cannot create file";
    const std::wstring child = childPath(parent, name, what, path);
    // DELETE is asked for with content so that a file whose writing fails can be removed through
    // this same handle. Delete sharing is not offered, so nobody can rename or delete the file
    // while it is being written.
    const DWORD access = content != nullptr ? GENERIC_READ | GENERIC_WRITE | DELETE : GENERIC_READ;
    const HANDLE file =
        CreateFileW(child.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A directory may answer "access denied" rather than "already exists".
        if (!isAlreadyThere(code) && code != ERROR_ACCESS_DENIED)
            throwCreationFailure(what, path, portableError(code));
        const DWORD attributes = GetFileAttributesW(child.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            throwCreationFailure(what, path, portableError(code));
        const DiskEntry entry = entryOfAttributes(attributes);
        if (entry != DiskEntry::file)
            throwCreationFailure(what, path, inTheWay(entry));
        // Access was denied although a regular file has the name. That is not the system saying
        // the name was taken, so the denial is thrown rather than reported as an existing file.
        if (!isAlreadyThere(code))
            throwCreationFailure(what, path, portableError(code));
        return false;
    }
    // The file is this call's own until it returns: whatever stops it here removes it.
    BY_HANDLE_FILE_INFORMATION information{};
    try {
        // The writer must leave the handle open, as it is used below for the identity and closed
        // here.
        if (content != nullptr)
            content->writeTo(file);
        if (identity != nullptr && !GetFileInformationByHandle(file, &information))
            throwCreationFailure(what, path, lastSystemError());
    } catch (...) {
        if (content != nullptr) {
            FILE_DISPOSITION_INFO disposition{TRUE};
            SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
        }
        CloseHandle(file);
        throw;
    }
    CloseHandle(file);
    // Stored only once everything has succeeded, so a throw leaves the caller's identity as it
    // was.
    if (identity != nullptr)
        *identity = identityOf(information);
    return true;
}

disk::Removal disk::removeFileIfUnchanged(const HeldFolder& parent, std::string_view name,
                                          const FileIdentity& identity)
{
    std::wstring child;
    if (!childPathOf(parent, name, child))
        return Removal::kept;
    const Handle file(child);
    if (!file.isOpen())
        return openFailure();
    BY_HANDLE_FILE_INFORMATION information{};
    const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    // Both halves of the size must be 0: a file of exactly 4 GiB has a low half of 0 and a high
    // half of 1.
    if (!file.information(information) || (information.dwFileAttributes & notAFile) ||
        information.nFileSizeHigh != 0 || information.nFileSizeLow != 0 ||
        identityOf(information) != identity)
        return Removal::kept;
    return file.markForDeletion() ? Removal::removed : Removal::kept;
}

disk::Removal disk::removeFileIfSameBytes(const HeldFolder& parent, std::string_view name,
                                          const FileIdentity& identity, const std::string& digest,
                                          ContentDigest& fresh)
{
    std::wstring child;
    if (!childPathOf(parent, name, child))
        return Removal::kept;
    // GENERIC_READ is added to DELETE because the bytes are read through the handle that is then
    // marked.
    const Handle file(child, DELETE | GENERIC_READ);
    if (!file.isOpen())
        return openFailure();
    BY_HANDLE_FILE_INFORMATION information{};
    const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    // The hash stands last, so that a folder, a link or another file is turned down before any
    // reading.
    if (!file.information(information) || (information.dwFileAttributes & notAFile) ||
        identityOf(information) != identity || !file.hasDigest(digest, fresh))
        return Removal::kept;
    return file.markForDeletion() ? Removal::removed : Removal::kept;
}

disk::Removal disk::removeEmptyFolder(const HeldFolder& parent, std::string_view name,
                                      const FileIdentity& identity)
{
    std::wstring child;
    if (!childPathOf(parent, name, child))
        return Removal::kept;
    // Opening with DELETE access fails while a HeldFolder still holds this folder, since holds do
    // not share deletion. The hold must be released first, or the answer is "kept". Emptiness is
    // not checked here: markForDeletion fails on a folder with entries.
    const Handle folder(child);
    if (!folder.isOpen())
        return openFailure();
    BY_HANDLE_FILE_INFORMATION information{};
    if (!folder.information(information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        identityOf(information) != identity)
        return Removal::kept;
    return folder.markForDeletion() ? Removal::removed : Removal::kept;
}

disk::HeldFolder disk::openForUndo(const HeldFolder& parent, std::string_view name,
                                   Removal& failure)
{
    std::wstring child;
    if (!childPathOf(parent, name, child)) {
        failure = Removal::kept;
        return {};
    }
    const HANDLE handle = holdHandle(child);
    if (handle == INVALID_HANDLE_VALUE) {
        // The error code is read before anything else can change it.
        failure = openFailure();
        return {};
    }
    // The handle is known to be valid, so the open error is not used and 0 is passed. A link or a
    // file has been opened as itself, not entered, and is let go again.
    if (notAFolder(handle, 0)) {
        CloseHandle(handle);
        failure = Removal::kept;
        return {};
    }
    return HeldFolder(handle, std::move(child));
}

DiskEntry diskEntryAt(const std::string& path)
{
    std::wstring name;
    if (!toWide(path, name))
        return DiskEntry::inaccessible;
    // GetFileAttributesW describes a link itself, not its target, so links are reported as such.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? entryOfError(GetLastError())
                                                 : entryOfAttributes(attributes);
}

namespace
{

bool isOnReadOnlyVolume(const std::wstring& path)
{
    wchar_t volume[MAX_PATH + 1];
    DWORD flags = 0;
    return GetVolumePathNameW(path.c_str(), volume, MAX_PATH + 1) &&
           GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
           (flags & FILE_READ_ONLY_VOLUME);
}

// Whether the folder's access list lets this process's token add files and subfolders, as
// CreateDirectoryW and CreateFileW will ask. Nothing is refused when the question cannot be
// asked: the run then tells.
bool mayAddEntries(const std::wstring& path)
{
    constexpr SECURITY_INFORMATION parts =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    // This first call is expected to fail; it is made only to learn the size of the descriptor. A
    // size still 0 afterwards means that nothing could be learned, and `allowed` stays TRUE.
    GetFileSecurityW(path.c_str(), parts, nullptr, 0, &size);
    std::vector<unsigned char> descriptor(size);
    HANDLE process = nullptr;
    HANDLE token = nullptr;
    BOOL allowed = TRUE;
    // AccessCheck takes only an impersonation token, so the process's own token is duplicated into
    // one. It also needs the owner and the group in the descriptor, hence the three parts asked
    // for.
    if (size != 0 && GetFileSecurityW(path.c_str(), parts, descriptor.data(), size, &size) &&
        OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process) &&
        DuplicateToken(process, SecurityImpersonation, &token)) {
        GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                                FILE_ALL_ACCESS};
        PRIVILEGE_SET privileges{};
        DWORD privilegesSize = sizeof privileges;
        DWORD granted = 0;
        BOOL checked = FALSE;
        // The return value tells whether the check could be made, and `checked` what it found.
        // Only a check that was made may change the answer to a refusal.
        if (AccessCheck(descriptor.data(), token, FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY, &mapping,
                        &privileges, &privilegesSize, &granted, &checked))
            allowed = checked;
    }
    if (token != nullptr)
        CloseHandle(token);
    if (process != nullptr)
        CloseHandle(process);
    return allowed;
}

} // namespace

std::error_code folderWriteRefusal(const std::string& path)
{
    std::wstring name;
    if (!toWide(path, name))
        return std::make_error_code(std::errc::invalid_argument);
    // The volume is asked first, because an access list may grant writing on a volume that takes
    // none.
    if (isOnReadOnlyVolume(name))
        return std::make_error_code(std::errc::read_only_file_system);
    if (!mayAddEntries(name))
        return std::make_error_code(std::errc::permission_denied);
    return {};
}

// Opening a link without FILE_FLAG_OPEN_REPARSE_POINT goes where it leads.
DiskEntry diskEntryThrough(const std::string& path)
{
    const DiskEntry entry = diskEntryAt(path);
    if (entry != DiskEntry::link)
        return entry;
    std::wstring name;
    // The result needs no check: diskEntryAt has converted the same path, and would have answered
    // "inaccessible" had it failed.
    toWide(path, name);
    const HANDLE handle = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return entryOfError(GetLastError());
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information) != 0;
    CloseHandle(handle);
    if (!known)
        return DiskEntry::inaccessible;
    // The handle is that of the target, so the reparse bit is masked out and the directory bit
    // alone decides. A link that leads nowhere has already failed to open and is reported as
    // missing.
    return entryOfAttributes(information.dwFileAttributes & ~DWORD(FILE_ATTRIBUTE_REPARSE_POINT));
}
