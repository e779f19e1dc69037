#include "FolderTree.h"

#include "Announcer.h"
#include "DropIndicator.h"
#include "TreeRows.h"
#include "document/LayoutDocument.h"
#include "tree/TreeWalk.h"

FolderTree::FolderTree(LayoutDocument& document, const TreeRows& rows, QWidget* viewport)
    : document_(document), rows_(rows), announcer_(new Announcer(viewport)),
      dropIndicator_(new DropIndicator(viewport))
{
}

void FolderTree::announce(const QString& text) const
{
    announcer_->announce(text);
}

// A shown folder is in the tree; the rows say so sooner than a walk of the whole tree.
bool FolderTree::contains(const FolderStructure* folder) const
{
    if (rows_.find(ItemKey{folder}) >= 0)
        return true;
    bool found = false;
    walkTree(
        document_.folders(), 0,
        [&](int, const FolderStructure& at, std::size_t) {
            found = &at == folder;
            return WalkStep<int>{0, found ? WalkNext::stop : WalkNext::inside};
        },
        [](int, const FolderStructure&, std::size_t) {});
    return found;
}

// A shown folder's path is read from the rows; any other takes one walk of the tree, which
// keeps the path to the folder it is in.
std::vector<const FolderStructure*> FolderTree::pathTo(const FolderStructure* folder) const
{
    std::vector<const FolderStructure*> path;
    for (int row = rows_.find(ItemKey{folder}); row >= 0; row = rows_[row].parent)
        path.insert(path.begin(), rows_[row].folder);
    if (!path.empty())
        return path;
    bool found = false;
    walkTree(
        document_.folders(), std::size_t(0),
        [&](std::size_t depth, const FolderStructure& at, std::size_t) {
            path.resize(depth);
            path.push_back(&at);
            found = &at == folder;
            return WalkStep<std::size_t>{depth + 1, found ? WalkNext::stop : WalkNext::inside};
        },
        [](std::size_t, const FolderStructure&, std::size_t) {});
    if (!found)
        path.clear();
    return path;
}
