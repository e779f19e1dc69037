#pragma once

// Small helpers of the tree tests: UTF-8 paths, listings and file contents on a real disk.

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace disktest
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

inline QByteArray bytesOf(const fs::path& path)
{
    const auto text = path.u8string();
    return QByteArray(reinterpret_cast<const char*>(text.data()),
                      static_cast<qsizetype>(text.size()));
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

[[nodiscard]] inline bool writeFile(const std::string& path, const QByteArray& contents)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

inline QByteArray contents(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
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

} // namespace disktest
