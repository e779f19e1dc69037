#include "FolderTree.h"

#include "Announcer.h"
#include "DropIndicator.h"
#include "FolderList.h"
#include "layout/LayoutDocument.h"
#include "tree/TreeWalk.h"

#include <QAbstractScrollArea>

FolderTree::FolderTree(LayoutDocument& document, FolderList& list)
    : document_(document), list_(list), announcer_(new Announcer(list.viewport())),
      dropIndicator_(new DropIndicator(list.viewport()))
{
    QObject::connect(&document, &LayoutDocument::changed, &list, [this] {
        if (folderMarks_.empty() && fileMarks_.empty())
            return;
        folderMarks_.clear();
        fileMarks_.clear();
        list_.placeItems();
    });
}

void FolderTree::announce(const QString& text) const
{
    announcer_->announce(text);
}

// A shown folder is in the tree; the rows say so sooner than a walk of the whole tree.
bool FolderTree::contains(const FolderStructure* folder) const
{
    if (list_.rows().find(folder) >= 0)
        return true;
    bool found = false;
    walkTree(
        document_.folders(), 0,
        [&](int, const FolderStructure& at, std::size_t) {
            found = found || &at == folder;
            return 0;
        },
        [](int, const FolderStructure&, std::size_t) {});
    return found;
}

void FolderTree::setMark(const FolderStructure* folder, const ItemMark& mark)
{
    folderMarks_[folder] = mark;
}

void FolderTree::setFileMark(const FolderStructure* folder, std::size_t file, const ItemMark& mark)
{
    fileMarks_[{folder, file}] = mark;
}

const ItemMark* FolderTree::markOf(const FolderStructure* folder,
                                   std::optional<std::size_t> file) const
{
    if (file) {
        const auto found = fileMarks_.find({folder, *file});
        return found == fileMarks_.end() ? nullptr : &found->second;
    }
    const auto found = folderMarks_.find(folder);
    return found == folderMarks_.end() ? nullptr : &found->second;
}
