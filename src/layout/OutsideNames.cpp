/*
 * Works out how deep each layout name lands below the chosen directory, and finds the items whose
 * names lead out of it. The calculation is purely textual: depthAfter splits a name into
 * components and never looks at the disk. forEachOutside carries the resulting depth down the
 * tree, and the list and the count are both built on it, so they agree on what is outside.
 */
#include "OutsideNames.h"

#include "tree/TreeWalk.h"

#include <algorithm>

namespace OutsideNames
{

namespace
{

bool isSeparator(char c)
{
    // Both separators count on every platform, so a layout gets the same answer wherever it is
    // checked.
    return c == '/' || c == '\\';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Joined behind the chosen directory, an absolute name may well stay below it; it is counted
// as leaving all the same, because it says where its author meant the entry to go.
bool isAbsolute(std::string_view name)
{
    return (!name.empty() && isSeparator(name[0])) ||
           (name.size() >= 2 && isAsciiLetter(name[0]) && name[1] == ':');
}

using Depth = std::optional<int>;

Depth after(const Depth& parent, std::string_view name)
{
    // A parent already outside has no depth to start from, so its contents are outside too,
    // whatever their names.
    return parent ? depthAfter(name, *parent) : std::nullopt;
}

template <typename OnOutside> void forEachOutside(const Folders& roots, OnOutside&& onOutside)
{
    walkTree(
        roots, Depth(0),
        [&](const Depth& parent, const FolderStructure& folder, std::size_t) {
            Depth depth = after(parent, folder.name);
            if (!depth)
                onOutside(ItemKey::ofFolder(folder));
            return depth;
        },
        [&](const Depth& parent, const FolderStructure& folder, std::size_t index) {
            if (!after(parent, folder.files[index]))
                onOutside(ItemKey::ofFile(folder, qsizetype(index)));
        });
}

} // namespace

// Counts component by component and stops as soon as the depth goes below zero, even if a later
// component would climb back. From depth 0, "a/../b" goes 1, 0, 1 and stays inside, while
// "a/../../b" goes 1, 0, -1 and is outside.
std::optional<int> depthAfter(std::string_view name, int depth)
{
    if (isAbsolute(name))
        return std::nullopt;
    for (;;) {
        const auto separator = std::find_if(name.begin(), name.end(), isSeparator);
        const auto end = separator == name.end() ? std::string_view::npos
                                                 : std::size_t(separator - name.begin());
        const auto component = name.substr(0, end);
        if (component == "..") {
            if (--depth < 0)
                return std::nullopt;
        } else if (!component.empty() && component != ".") {
            // Empty components and "." add no level, so "a//./b" goes down by two.
            ++depth;
        }
        if (end == std::string_view::npos)
            return depth;
        name.remove_prefix(end + 1);
    }
}

std::vector<ItemKey> outsideItems(const Folders& roots)
{
    std::vector<ItemKey> items;
    forEachOutside(roots, [&items](const ItemKey& key) { items.push_back(key); });
    return items;
}

std::size_t outsideCount(const Folders& roots)
{
    std::size_t count = 0;
    forEachOutside(roots, [&count](const ItemKey&) { ++count; });
    return count;
}

} // namespace OutsideNames
