/*
 * Finds the real file behind a source named in a layout, and refuses one outside the layout's
 * folder. resolve checks twice: the written path first, before touching the disk, then the path
 * with its links followed, since a link inside the folder may lead elsewhere.
 */
#include "tree/SourcePath.h"

#include "tree/CreationError.h"
#include "tree/FileContent.h"

#include <algorithm>

namespace
{

// Either separator, whatever the system: a layout written on Windows travels.
constexpr std::string_view separators = "/\\";

std::filesystem::path fromUtf8(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool SourcePath::isWrittenInside(std::string_view relative)
{
    if (relative.empty() || relative.find_first_of(separators) == 0)
        return false;
    if (relative.size() >= 2 && isLetter(relative[0]) && relative[1] == ':')
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = relative.find_first_of(separators, start);
        // For the last component `end` is npos, and substr cuts the oversized length at the end of
        // the text.
        if (relative.substr(start, end - start) == "..")
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

std::filesystem::path SourcePath::resolve(const FileContent& content, const std::string& path)
{
    constexpr const char* what = "cannot read source";
    if (!isWrittenInside(content.source) || content.folder.empty())
        throwCreationFailure(what, path, CreationError::sourceOutside);
    std::error_code error;
    // The folder's own links are followed too; otherwise a source reached through a linked folder
    // would seem to lie outside it.
    const std::filesystem::path folder =
        std::filesystem::canonical(fromUtf8(content.folder), error);
    if (error)
        throwCreationFailure(what, path, error);
    std::string relative = content.source;
#ifndef _WIN32
    // Here '\' is an ordinary character in a file name, so "img\a.png" must become "img/a.png" to
    // be found.
    for (char& c : relative)
        if (c == '\\')
            c = '/';
#endif
    const std::filesystem::path source =
        std::filesystem::canonical(folder / fromUtf8(relative), error);
    if (error)
        throw std::filesystem::filesystem_error(what, fromUtf8(path), folder / fromUtf8(relative),
                                                error);
    // Compared component by component, so "/lay" does not count as holding "/layout/a". A source
    // that ends with the folder is the folder itself, as "." gives, and is refused too.
    const auto [folderEnd, sourceAt] =
        std::mismatch(folder.begin(), folder.end(), source.begin(), source.end());
    if (folderEnd != folder.end() || sourceAt == source.end())
        throwCreationFailure(what, path, CreationError::sourceOutside);
    return source;
}
