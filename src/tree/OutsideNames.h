#pragma once

#include "FolderStructure.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Names that put entries outside the chosen directory: ".." climbing above it ("../x",
// "a/../../x"), or an absolute path ("/etc", "C:\x", "\\serveur\partage", "D:x"). Layouts
// travel between systems and may come from anyone, so "\" separates and drive letters and
// UNC names count as absolute here on every system, whatever the local system makes of them.
// Nothing here reads the disk.
namespace OutsideNames
{

// The number of levels below the chosen directory after `name` (UTF-8), starting `depth`
// levels below it; nothing once the name has left it. A name that leaves and climbs back
// ("../here/x") has still left: where it lands depends on names outside the layout.
std::optional<int> depthAfter(std::string_view name, int depth);

// How a run reads a name (UTF-8), split at the separators of the system it runs on
// (tree/Separators.h): "", "." and ".." are components that name no entry of their own.
bool isNavigation(std::string_view component);
// Whether a component of the name is "..".
bool climbs(std::string_view name);
// One component that names an entry, which a cleaned path keeps as it is.
bool isPlain(std::string_view name);
// Whether the last component is empty ("", "a/"): the name names the folder it is in.
bool lastComponentIsEmpty(std::string_view name);
// Whether the name is made of empty and "." components only ("", ".", "./"), so that it names
// the folder it is in; an absolute name ("/") is not, it leaves.
bool namesItsFolder(std::string_view name);
// Where each leading component that names an entry ends: for "p/./q/r", at "p" and "p/./q".
std::vector<std::size_t> leadingEnds(std::string_view name);

// An item that leaves the chosen directory: a folder, or one of its files by index.
struct OutsideItem {
    const FolderStructure* folder = nullptr;
    std::ptrdiff_t file = -1; // -1: the folder itself
};
// The items that leave the chosen directory, everything below a folder that leaves included,
// in the order of a run.
std::vector<OutsideItem> outsideItems(const Folders& roots);
std::size_t outsideCount(const Folders& roots);
} // namespace OutsideNames
