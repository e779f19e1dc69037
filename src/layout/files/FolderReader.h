#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What one folder holds, names as UTF-8 in the order the file system gives them.
struct FolderEntries {
    std::vector<std::string> folders;
    std::vector<std::string> files; // everything else, links that do not lead to a folder included
    qint64 folderLinks = 0;
    // Entries whose names are not text (bytes that are not UTF-8 on POSIX, half of a UTF-16
    // pair on Windows), escaped as EscapedText.h says: any text made of them would be another
    // name, and two of them could become one, so they are left out, never changed.
    std::vector<QString> refused;
};

// One folder on disk, open to list it and to open its subfolders; links are never followed.
// A POSIX reader holds its folder open, so a subfolder is opened relative to it and no path,
// however deep, outgrows what the system accepts.
class FolderReader
{
public:
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // Nothing when the folder cannot be opened.
    static std::unique_ptr<FolderReader> open(const QString& path);
    // Nothing when the subfolder cannot be opened (or has become a link since it was listed);
    // a reader that opens nothing before listing (Windows) tells it from read() instead.
    std::unique_ptr<FolderReader> openSubfolder(const std::string& name) const;
    // Nothing when the folder cannot be listed.
    std::optional<FolderEntries> read();

    struct Handle; // the platform's own

private:
    explicit FolderReader(std::unique_ptr<Handle> handle);
    static std::unique_ptr<FolderReader> wrap(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> handle_;
};
