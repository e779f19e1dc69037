#pragma once

#include "DropIndicator.h"
#include "layout/base/ItemKey.h"
#include "tree/FolderStructure.h"

#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class FolderList;
class FolderTree;
struct NameRequest;

// Every edit a user makes on an item, whether from its buttons, its keys, its menu or a drag:
// each asks for a name where one is needed, makes one command of the document, gives the moved
// item the focus and says what happened to a screen reader.
class ItemActions
{
public:
    ItemActions(FolderTree& tree, FolderList& list);

    void addSubfolder(FolderStructure& folder);
    void addFile(FolderStructure& folder);
    void renameFolder(FolderStructure& folder);
    // Asks the question that decides, before a run, whether the folder is made; an empty answer
    // makes it always.
    void askQuestion(FolderStructure& folder);
    // A file row stands for the first file of its name: that is the one renamed or deleted.
    void renameFile(FolderStructure& folder, std::size_t file);
    void deleteFolder(const FolderStructure& folder);
    void deleteFile(FolderStructure& folder, std::size_t file);
    // Moves a folder, or a file, `step` places among its siblings.
    void moveFolderBy(const FolderStructure& folder, int step);
    void moveFileBy(FolderStructure& folder, std::size_t file, int step);
    // Moves a folder before, into or after `target`; false where it cannot go (into itself or
    // below).
    bool moveFolderTo(const FolderStructure& folder, FolderStructure& target, DropSpot spot);
    // Moves a file into `target` (at its end), or before or after its file `targetFile`.
    void moveFileTo(FolderStructure& folder, std::size_t file, FolderStructure& target,
                    std::optional<std::size_t> targetFile, DropSpot spot);
    // Opens every folder above the item, scrolls it into view and gives it the focus.
    void reveal(const ItemKey& key);
    // Opens, or closes, `folder` and every folder inside it.
    void expandAll(const FolderStructure& folder, bool open);
    // For a listing read wrong: a file becomes an empty folder of its name, an empty folder
    // (not a root) a file of its name.
    void turnIntoFolder(FolderStructure& folder, std::size_t file);
    void turnIntoFile(const FolderStructure& folder);
    bool canTurnIntoFile(const FolderStructure& folder) const;

private:
    void showAdded(const FolderStructure& parent, std::optional<int> headerTop,
                   const ItemKey& added);
    QStringList bindingsThrough(const FolderStructure& folder, bool itself) const;
    void askName(const FolderStructure& folder, const NameRequest& request,
                 std::function<void(const std::string&)> change);
    void focusRow(int row);

    FolderTree& tree_;
    FolderList& list_;
};
