/*
 * Reads a description file whole, then builds the folder trees line by line. Each line is split
 * into kind, depth and name, and a stack of the folders still open, one per depth, gives the
 * parent that receives the entry. A folder must therefore come before its contents.
 */
#include "TreeDescription.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace TreeDescription
{

namespace
{

struct Entry {
    char kind;
    std::size_t depth;
    std::string_view name;
};

Entry parseLine(std::string_view line)
{
    Entry entry{line.empty() ? '\0' : line[0], 0, {}};
    const auto depthEnd = line.find(' ', 2);
    // The number must run right up to the space: "D 1 src" gives depth 1 and "src", while "D 1x
    // src" is refused.
    if ((entry.kind != 'D' && entry.kind != 'F') || line.size() < 4 || line[1] != ' ' ||
        depthEnd == std::string_view::npos ||
        std::from_chars(line.data() + 2, line.data() + depthEnd, entry.depth).ptr !=
            line.data() + depthEnd)
        throw std::runtime_error("bad line: " + std::string(line));
    entry.name = line.substr(depthEnd + 1);
    return entry;
}

// open[d] is the most recent folder of depth d.
void addEntry(const Entry& entry, Folders& roots, std::vector<FolderStructure*>& open)
{
    if (entry.depth > open.size() || (entry.kind == 'F' && entry.depth == 0))
        throw std::runtime_error("entry without a folder: " + std::string(entry.name));
    std::string name(entry.name);
    if (entry.kind == 'F') {
        open[entry.depth - 1]->addFile(std::move(name));
        return;
    }
    // Closes the folders at this depth and deeper: with depths 0, 1 and 2 open, a folder of depth
    // 1 keeps only the root, then becomes open[1].
    open.resize(entry.depth);
    if (entry.depth == 0)
        open.push_back(
            roots.emplace_back(std::make_unique<FolderStructure>(std::move(name))).get());
    else
        open.push_back(&open.back()->addSubfolder(std::move(name)));
}

} // namespace

std::string readAll(const char* fileName)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName, "rb"), std::fclose);
    long size = -1;
    if (file && std::fseek(file.get(), 0, SEEK_END) == 0)
        size = std::ftell(file.get());
    std::string text(static_cast<std::size_t>(std::max(size, 0L)), '\0');
    // A failed open leaves size at -1, so the null file is never used here.
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0 ||
        std::fread(text.data(), 1, text.size(), file.get()) != text.size())
        throw std::runtime_error(std::string("cannot read ") + fileName);
    return text;
}

Folders parse(std::string_view text)
{
    Folders roots;
    std::vector<FolderStructure*> open;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        addEntry(parseLine(text.substr(0, end)), roots, open);
        // The last line may lack its newline; the cap keeps the removal within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return roots;
}

} // namespace TreeDescription
