#include "FolderTree.h"

#include "Announcer.h"
#include "DropIndicator.h"
#include "TreeRows.h"
#include "layout/LayoutDocument.h"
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
