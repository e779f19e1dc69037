/*
 * Keeps the open state as a set of folder addresses: opening a folder adds just its own, while
 * closing goes through setAll(), which walks down and removes those inside it as well.
 */
#include "OpenFolders.h"

#include "tree/TreeWalk.h"

#include <array>

void OpenFolders::set(const FolderStructure& folder, bool open)
{
    if (open)
        open_.insert(&folder);
    else
        setAll(folder, false);
}

void OpenFolders::setAll(const FolderStructure& top, bool open)
{
    walkTree(
        std::array{&top}, 0,
        [&](int, const FolderStructure& folder, std::size_t) {
            if (open)
                open_.insert(&folder);
            else
                open_.erase(&folder);
            return 0;
        },
        [](int, const FolderStructure&, std::size_t) {});
}
