#include "tree/FolderStructure.h"

#include "tree/WindowsNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fstream>
#endif

namespace fs = std::filesystem;

namespace
{

// The path of the entry being created, UTF-8, grown and shrunk as the walk goes down and up.
using PathBuffer = std::u8string;

void enter(PathBuffer& path, const std::string& name)
{
    path.push_back(u8'/');
    path.append(reinterpret_cast<const char8_t*>(name.data()), name.size());
#ifdef _WIN32
    if (!isPortableWindowsName(name))
        throw fs::filesystem_error("name that Windows would change", fs::path(path),
                                   std::make_error_code(std::errc::invalid_argument));
#endif
}

// One mkdir in the common case; the ancestors are created only when one is missing.
void makeDirectory(const fs::path& path)
{
    std::error_code error;
    fs::create_directory(path, error);
    if (error == std::errc::no_such_file_or_directory) {
        error.clear();
        fs::create_directories(path, error);
    }
    if (error)
        throw fs::filesystem_error("cannot create directory", path, error);
}

// Opens for appending, which creates a missing file and never truncates, then closes.
// Read-write append mode opens without the seek to the end that write-only append mode adds.
#ifdef _WIN32
bool openForAppend(const PathBuffer& path, bool readable)
{
    // std::fopen would read the name in the ANSI code page; a path passes it on as UTF-16.
    std::filebuf file;
    const auto mode =
        readable ? std::ios::in | std::ios::out | std::ios::app : std::ios::out | std::ios::app;
    return file.open(fs::path(path), mode) != nullptr;
}
#else
bool openForAppend(const PathBuffer& path, bool readable)
{
    std::FILE* file =
        std::fopen(reinterpret_cast<const char*>(path.c_str()), readable ? "a+" : "a");
    return file != nullptr && std::fclose(file) == 0;
}
#endif

// A file that may only be written is opened write-only.
void makeFile(const PathBuffer& path)
{
    errno = 0;
    if (openForAppend(path, true) || (errno == EACCES && openForAppend(path, false)))
        return;
    const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
    throw fs::filesystem_error("cannot create file", fs::path(path), error);
}

void createFolder(const FolderStructure& folder, PathBuffer& path)
{
    const auto parentLength = path.size();
    enter(path, folder.name);
    makeDirectory(fs::path(path));
    for (const auto& subfolder : folder.subfolders)
        createFolder(*subfolder, path);
    const auto folderLength = path.size();
    for (const auto& file : folder.files) {
        enter(path, file);
        makeFile(path);
        path.resize(folderLength);
    }
    path.resize(parentLength);
}

} // namespace

void FolderStructure::createInDirectory(const std::string& parentPath) const
{
    PathBuffer path(parentPath.begin(), parentPath.end());
    createFolder(*this, path);
}

FolderStructure& FolderStructure::addSubfolder(std::string folderName)
{
    return *subfolders.emplace_back(std::make_unique<FolderStructure>(std::move(folderName)));
}

void FolderStructure::addFile(std::string fileName)
{
    files.push_back(std::move(fileName));
}

void FolderStructure::removeSubfolder(const FolderStructure* folder)
{
    std::erase_if(subfolders, [folder](const auto& child) { return child.get() == folder; });
}

void FolderStructure::renameFile(const std::string& fileName, std::string newName)
{
    const auto found = std::find(files.begin(), files.end(), fileName);
    if (found != files.end())
        *found = std::move(newName);
}

void FolderStructure::removeFile(const std::string& fileName)
{
    const auto found = std::find(files.begin(), files.end(), fileName);
    if (found != files.end())
        files.erase(found);
}
