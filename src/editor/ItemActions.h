#pragma once

#include "DropIndicator.h"
#include "tree/FolderStructure.h"

#include <cstddef>

class FolderTree;

// Every edit a user makes on an item, whether from its buttons, its keys, its menu or a drag:
// each asks for a name where one is needed, makes one command of the document, gives the moved
// item the focus and says what happened to a screen reader.
namespace ItemActions
{
void addSubfolder(FolderTree& tree, FolderStructure& folder);
void addFile(FolderTree& tree, FolderStructure& folder);
void renameFolder(FolderTree& tree, FolderStructure& folder);
// A file row stands for the first file of its name: that is the one renamed or deleted.
void renameFile(FolderTree& tree, FolderStructure& folder, std::size_t file);
void deleteFolder(FolderTree& tree, const FolderStructure& folder);
void deleteFile(FolderTree& tree, FolderStructure& folder, std::size_t file);
// Moves a folder, or a file, `step` places among its siblings.
void moveFolderBy(FolderTree& tree, const FolderStructure& folder, int step);
void moveFileBy(FolderTree& tree, FolderStructure& folder, std::size_t file, int step);
// Moves a folder before, into or after `target`; false where it cannot go (into itself or below).
bool moveFolderTo(FolderTree& tree, const FolderStructure& folder, FolderStructure& target,
                  DropSpot spot);
// Moves a file into `target` (at its end), or before or after its file `targetFile`.
void moveFileTo(FolderTree& tree, FolderStructure& folder, std::size_t file,
                FolderStructure& target, std::optional<std::size_t> targetFile, DropSpot spot);
} // namespace ItemActions
