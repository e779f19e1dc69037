#include "tree/CreationError.h"
#include "tree/DiskEntries.h"

#include <windows.h>

namespace
{

// The system's errors that a caller explains are given as their portable codes.
std::error_code windowsError(DWORD code)
{
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_FILENAME_EXCED_RANGE:
        return std::make_error_code(std::errc::filename_too_long);
    case ERROR_INVALID_NAME:
        return std::make_error_code(std::errc::invalid_argument);
    case ERROR_DIRECTORY:
        return std::make_error_code(std::errc::not_a_directory);
    default:
        return {static_cast<int>(code), std::system_category()};
    }
}

std::error_code lastError()
{
    return windowsError(GetLastError());
}

// Converted strictly: a name that is not valid UTF-8 is refused rather than changed.
bool toWide(const std::string& path, std::wstring& text)
{
    const int size = static_cast<int>(path.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    text.assign(static_cast<std::size_t>(length), L'\0');
    return (length != 0 || size == 0) &&
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, text.data(),
                               length) == length;
}

std::wstring wide(const char* what, const std::string& path)
{
    std::wstring text;
    if (!toWide(path, text))
        throwCreationFailure(what, path, std::make_error_code(std::errc::invalid_argument));
    return text;
}

bool isAlreadyThere(DWORD code)
{
    return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
}

// The attributes of what already has the name, the entry itself and not where it points.
DWORD existingAttributes(const char* what, const std::string& path, const std::wstring& name)
{
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throwCreationFailure(what, path, lastError());
    return attributes;
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& information)
{
    return {information.dwVolumeSerialNumber,
            (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

// Opens the entry itself, never a link's target, so that it can be checked and then deleted
// through the very handle that was checked.
class Handle
{
public:
    explicit Handle(const std::string& path)
    {
        std::wstring name;
        if (toWide(path, name))
            handle_ = CreateFileW(
                name.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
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
    // The entry goes when the handle closes; a folder that is not empty refuses.
    bool markForDeletion() const
    {
        FILE_DISPOSITION_INFO disposition{TRUE};
        return SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition,
                                          sizeof disposition) != 0;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

disk::Removal openFailure()
{
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? disk::Removal::gone
                                                                        : disk::Removal::kept;
}

} // namespace

bool disk::makeFolder(const std::string& path, FileIdentity* identity)
{
    constexpr const char* what = "cannot create directory";
    const std::wstring name = wide(what, path);
    if (CreateDirectoryW(name.c_str(), nullptr)) {
        BY_HANDLE_FILE_INFORMATION information{};
        if (identity != nullptr && !Handle(path).information(information))
            throwCreationFailure(what, path, lastError());
        if (identity != nullptr)
            *identity = identityOf(information);
        return true;
    }
    if (!isAlreadyThere(GetLastError()))
        throwCreationFailure(what, path, lastError());
    const DWORD attributes = existingAttributes(what, path, name);
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        throwCreationFailure(what, path, CreationError::linkInTheWay);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throwCreationFailure(what, path, CreationError::fileInTheWay);
    return false;
}

// CREATE_NEW makes the file only where no name exists, so that an existing file is neither
// truncated nor opened, and a link's target is never reached.
bool disk::makeFile(const std::string& path, FileIdentity* identity)
{
    constexpr const char* what = "cannot create file";
    const std::wstring name = wide(what, path);
    const HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A directory may answer "access denied" rather than "already exists".
        if (!isAlreadyThere(code) && code != ERROR_ACCESS_DENIED)
            throwCreationFailure(what, path, windowsError(code));
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            throwCreationFailure(what, path, windowsError(code));
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            throwCreationFailure(what, path, CreationError::linkInTheWay);
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            throwCreationFailure(what, path, CreationError::folderInTheWay);
        if (!isAlreadyThere(code))
            throwCreationFailure(what, path, windowsError(code));
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (identity != nullptr && !GetFileInformationByHandle(file, &information)) {
        const std::error_code error = lastError();
        CloseHandle(file);
        throwCreationFailure(what, path, error);
    }
    CloseHandle(file);
    if (identity != nullptr)
        *identity = identityOf(information);
    return true;
}

disk::Removal disk::removeFileIfUnchanged(const std::string& path, const FileIdentity& identity)
{
    const Handle file(path);
    if (!file.isOpen())
        return openFailure();
    BY_HANDLE_FILE_INFORMATION information{};
    const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (!file.information(information) || (information.dwFileAttributes & notAFile) ||
        information.nFileSizeHigh != 0 || information.nFileSizeLow != 0 ||
        identityOf(information) != identity)
        return Removal::kept;
    return file.markForDeletion() ? Removal::removed : Removal::kept;
}

disk::Removal disk::removeEmptyFolder(const std::string& path, const FileIdentity& identity)
{
    const Handle folder(path);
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
