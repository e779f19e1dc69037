#pragma once

// Small helpers of the tests for files on a real disk: UTF-8 paths, writing and reading files,
// what a folder holds, and a tree from a list of paths. Paths are QString, or UTF-8
// std::string in the tests of the tree, which knows no Qt.

#include "tree/FolderStructure.h"
#include "tree/TreeWalk.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace testfiles
{

namespace fs = std::filesystem;

inline std::string utf8(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline fs::path pathOf(const std::string& utf8Path)
{
    return fs::path(std::u8string(utf8Path.begin(), utf8Path.end()));
}

inline fs::path pathOf(const QString& path)
{
    return pathOf(path.toStdString());
}

inline QByteArray bytesOf(const fs::path& path)
{
    const auto text = path.u8string();
    return QByteArray(reinterpret_cast<const char*>(text.data()),
                      static_cast<qsizetype>(text.size()));
}

// Writes `bytes` as the whole of the file at `path`, making the folders above it.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

[[nodiscard]] inline bool writeFile(const std::string& path, const QByteArray& bytes)
{
    return writeFile(QString::fromStdString(path), bytes);
}

// The bytes of the file at `path`, or a text that no test writes when it cannot be read.
inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

inline QByteArray contents(const std::string& path)
{
    return contents(QString::fromStdString(path));
}

// The names found in a directory, as the bytes the file system returns; empty if it is missing.
inline QByteArrayList listing(const std::string& directory)
{
    QByteArrayList names;
    std::error_code error;
    for (fs::directory_iterator entry(pathOf(directory), error), end; !error && entry != end;
         entry.increment(error))
        names << bytesOf(entry->path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Every path below a directory, relative to it with "/" between names, sorted. Links are
// listed, never followed.
inline QByteArrayList treeListing(const std::string& directory)
{
    QByteArrayList paths;
    const fs::path base = pathOf(directory);
    std::error_code error;
    for (fs::recursive_directory_iterator entry(base, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto text = entry->path().lexically_relative(base).generic_u8string();
        paths << QByteArray(reinterpret_cast<const char*>(text.data()),
                            static_cast<qsizetype>(text.size()));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Every entry below `directory`, hidden ones, links and pipes included, relative to it and
// sorted; a folder's path (not a link's) ends in "/".
inline QStringList entriesBelow(const QString& directory)
{
    QStringList entries;
    const QDir base(directory);
    QDirIterator it(directory,
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << base.relativeFilePath(info.filePath()) +
                       (info.isDir() && !info.isSymLink() ? QStringLiteral("/") : QString());
    }
    entries.sort();
    return entries;
}

inline bool isDirectory(const std::string& path)
{
    return fs::is_directory(fs::symlink_status(pathOf(path)));
}

inline bool isFile(const std::string& path)
{
    return fs::is_regular_file(fs::symlink_status(pathOf(path)));
}

inline bool exists(const std::string& path)
{
    return fs::exists(fs::symlink_status(pathOf(path)));
}

// What a run that must fail threw: the path it carries and its code.
struct Failure {
    QByteArray path = "(no error)";
    std::error_code code;
};

inline Failure failureOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const fs::filesystem_error& error) {
        return {bytesOf(error.path1()), error.code()};
    }
    return {};
}

// A tree from paths: "A/" makes a folder, "A/b" a file, each in the folder named by the path
// before it, in the order given.
inline Folders treeOf(const QStringList& paths)
{
    Folders roots;
    QHash<QString, FolderStructure*> folders;
    for (const QString& path : paths) {
        const bool isFolder = path.endsWith(u'/');
        const QString entry = isFolder ? path.chopped(1) : path;
        const qsizetype cut = entry.lastIndexOf(u'/');
        const std::string name = entry.sliced(cut + 1).toStdString();
        if (cut < 0)
            folders[entry] = roots.emplace_back(std::make_unique<FolderStructure>(name)).get();
        else if (isFolder)
            folders[entry] = &folders.value(entry.first(cut))->addSubfolder(name);
        else
            folders.value(entry.first(cut))->addFile(name);
    }
    return roots;
}

// A tree from an outline: "+name" is a folder, "-name" a file, each in the folder above it
// that is two spaces less indented.
inline Folders outlineTree(const QStringList& lines)
{
    Folders roots;
    std::vector<FolderStructure*> open;
    for (const QString& line : lines) {
        qsizetype indent = 0;
        while (line[indent] == u' ')
            ++indent;
        open.resize(std::size_t(indent / 2));
        const std::string name = line.sliced(indent + 1).toStdString();
        if (line[indent] == u'-')
            open.back()->addFile(name);
        else if (open.empty())
            open.push_back(roots.emplace_back(std::make_unique<FolderStructure>(name)).get());
        else
            open.push_back(&open.back()->addSubfolder(name));
    }
    return roots;
}

// Every item of a tree in the order of a run, "a/b/" for a folder and "a/b/f" for a file, as
// entriesBelow names them.
inline QStringList pathsOf(const Folders& roots)
{
    QStringList paths;
    walkTree(
        roots, QString(),
        [&paths](const QString& above, const FolderStructure& folder, std::size_t) {
            const QString path = above + QString::fromStdString(folder.name) + u'/';
            paths << path;
            return path;
        },
        [&paths](const QString& above, const FolderStructure& folder, std::size_t index) {
            paths << above + QString::fromStdString(folder.files[index]);
        });
    return paths;
}

} // namespace testfiles
