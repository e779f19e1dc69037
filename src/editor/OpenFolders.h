#pragma once

#include "tree/FolderStructure.h"

#include <unordered_set>

// Which folders of a list are open. Closing a folder closes all that it holds, so that it
// opens again onto its first level; a folder leaving the tree takes along the open state of
// all that it holds, so that a folder made later at the same address comes up closed.
class OpenFolders
{
public:
    bool isOpen(const FolderStructure& folder) const { return open_.count(&folder) != 0; }
    // Opens one folder, or closes it and all that it holds.
    void set(const FolderStructure& folder, bool open);
    // Opens, or closes, `top` and every folder inside it.
    void setAll(const FolderStructure& top, bool open);

private:
    std::unordered_set<const FolderStructure*> open_;
};
