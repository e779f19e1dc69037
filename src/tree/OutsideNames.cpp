/*
 * Decides by text alone whether names leave the chosen directory, and splits names the way a run
 * does. Two separator sets are kept apart: depthAfter and isAbsolute accept both slashes on every
 * system, while the component functions use the run's own. forEachOutside carries the depth down
 * the tree, and both the list and the count of outside items come from it, so they agree.
 */
#include "OutsideNames.h"

#include "Separators.h"
#include "TreeWalk.h"

#include <algorithm>

namespace OutsideNames
{

namespace
{

bool isSeparator(char c)
{
    return anySystemSeparators.find(c) != std::string_view::npos;
}

bool isRunSeparator(char c)
{
    return pathSeparators.find(c) != std::string_view::npos;
}

// Calls `visit(component, end)` for each component between the run's separators; false from
// it stops.
template <typename Visit> void forEachComponent(std::string_view name, Visit&& visit)
{
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find_first_of(pathSeparators, start);
        const std::size_t stop = end == std::string_view::npos ? name.size() : end;
        // An empty name still gives one visit, with an empty component, and so does the end of
        // "a/" after its "a".
        if (!visit(name.substr(start, stop - start), stop) || end == std::string_view::npos)
            return;
        start = end + 1;
    }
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
    // Once a parent has left, its depth is empty and stays so for everything below, whatever the
    // names there.
    return parent ? depthAfter(name, *parent) : std::nullopt;
}

template <typename OnOutside> void forEachOutside(const Folders& roots, OnOutside&& onOutside)
{
    walkTree(
        roots, Depth(0),
        [&](const Depth& parent, const FolderStructure& folder, std::size_t) {
            // Returned as the parent depth of the folder's files and subfolders, so a subfolder
            // named ".." inside "a" is back at 0 and still inside.
            Depth depth = after(parent, folder.name);
            if (!depth)
                onOutside(OutsideItem{&folder, -1});
            return depth;
        },
        [&](const Depth& parent, const FolderStructure& folder, std::size_t index) {
            if (!after(parent, folder.files[index]))
                onOutside(OutsideItem{&folder, std::ptrdiff_t(index)});
        });
}

} // namespace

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
            // Tested at each step, not at the end: from depth 0, "a/../../x" goes 1, 0, -1 and has
            // left before "x" could bring it back to 0.
            if (--depth < 0)
                return std::nullopt;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        if (end == std::string_view::npos)
            return depth;
        name.remove_prefix(end + 1);
    }
}

bool isNavigation(std::string_view component)
{
    return component.empty() || component == "." || component == "..";
}

bool climbs(std::string_view name)
{
    bool found = false;
    forEachComponent(name, [&found](std::string_view component, std::size_t) {
        // `found` holds the answer for the last component visited, so the visit must stop at the
        // first "..".
        found = component == "..";
        return !found;
    });
    return found;
}

bool isPlain(std::string_view name)
{
    return !isNavigation(name) && std::none_of(name.begin(), name.end(), isRunSeparator);
}

bool lastComponentIsEmpty(std::string_view name)
{
    return name.empty() || isRunSeparator(name.back());
}

bool namesItsFolder(std::string_view name)
{
    // "/" splits into empty components alone and would pass the loop below.
    if (isAbsolute(name))
        return false;
    bool onlyHere = true;
    forEachComponent(name, [&onlyHere](std::string_view component, std::size_t) {
        onlyHere = component.empty() || component == ".";
        return onlyHere;
    });
    return onlyHere;
}

std::vector<std::size_t> leadingEnds(std::string_view name)
{
    std::vector<std::size_t> ends;
    forEachComponent(name, [&](std::string_view component, std::size_t end) {
        // An end equal to name.size() marks the last component, which is not a leading one.
        // "p/./q/r" gives 1 and 5: "." is skipped and "r" ends at 7, the size.
        if (end < name.size() && !isNavigation(component))
            ends.push_back(end);
        return true;
    });
    return ends;
}

std::vector<OutsideItem> outsideItems(const Folders& roots)
{
    std::vector<OutsideItem> items;
    forEachOutside(roots, [&items](const OutsideItem& item) { items.push_back(item); });
    return items;
}

std::size_t outsideCount(const Folders& roots)
{
    std::size_t count = 0;
    forEachOutside(roots, [&count](const OutsideItem&) { ++count; });
    return count;
}

} // namespace OutsideNames
