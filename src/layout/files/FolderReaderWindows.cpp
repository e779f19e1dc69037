#include "FolderReader.h"
#include "layout/base/EscapedText.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <windows.h>

// The path with the "\\?\" prefix, so that no depth of folders meets the 260-character limit.
struct FolderReader::Handle {
    std::wstring path;
};

namespace
{

std::wstring extendedPath(const QString& path)
{
    const QString native =
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString prefixed = native.startsWith(QLatin1String("\\\\"))
                                 ? QStringLiteral("\\\\?\\UNC\\") + native.mid(2)
                                 : QStringLiteral("\\\\?\\") + native;
    return prefixed.toStdWString();
}

// A drive's root keeps its trailing separator; any other folder has none.
std::wstring joined(const std::wstring& folder, const std::wstring& name)
{
    return folder.back() == L'\\' ? folder + name : folder + L'\\' + name;
}

// Only symbolic links and junctions lead elsewhere; other reparse points (cloud placeholders,
// deduplicated files) are the entries themselves.
bool isLink(const WIN32_FIND_DATAW& data)
{
    return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
            data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

bool isDotOrDotDot(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// Names are UTF-16 units on Windows, taken as they are: QString::fromWCharArray() would drop a
// U+FEFF that begins one.
void add(FolderEntries& entries, const WIN32_FIND_DATAW& data)
{
    if (isDotOrDotDot(data.cFileName))
        return;
    const QStringView name(data.cFileName);
    if (!name.isValidUtf16()) {
        entries.refused.push_back(EscapedText::of(name));
        return;
    }
    const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (isFolder && isLink(data))
        ++entries.folderLinks;
    else
        (isFolder ? entries.folders : entries.files).push_back(name.toUtf8().toStdString());
}

std::wstring wideName(const std::string& utf8)
{
    const QString name =
        QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(utf8);
    return name.toStdWString();
}

} // namespace

FolderReader::FolderReader(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

FolderReader::~FolderReader() = default;

std::unique_ptr<FolderReader> FolderReader::wrap(std::unique_ptr<Handle> handle)
{
    return std::unique_ptr<FolderReader>(new FolderReader(std::move(handle)));
}

std::unique_ptr<FolderReader> FolderReader::open(const QString& path)
{
    return wrap(std::make_unique<Handle>(Handle{extendedPath(path)}));
}

// Nothing is opened yet: a subfolder that cannot be read shows when it is listed.
std::unique_ptr<FolderReader> FolderReader::openSubfolder(const std::string& name) const
{
    return wrap(std::make_unique<Handle>(Handle{joined(handle_->path, wideName(name))}));
}

std::optional<FolderEntries> FolderReader::read()
{
    WIN32_FIND_DATAW data;
    const HANDLE search =
        FindFirstFileExW(joined(handle_->path, L"*").c_str(), FindExInfoBasic, &data,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        // Only an empty drive root has no entry at all, not even ".".
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return FolderEntries{};
        return std::nullopt;
    }
    FolderEntries entries;
    do
        add(entries, data);
    while (FindNextFileW(search, &data));
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    return complete ? std::optional<FolderEntries>(std::move(entries)) : std::nullopt;
}
