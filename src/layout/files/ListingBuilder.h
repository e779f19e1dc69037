#pragma once

#include "tree/FolderStructure.h"

#include <QStringView>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Turns the entries of a listing, in the order the listing gives them, into root folders.
// An entry's level is its depth below the roots (a root is level 0). Each entry waits for the
// next one before it is placed, because in most listings only the next line tells whether an
// entry holds anything. The open folders are kept on an explicit stack, so no depth of listing
// reaches the call stack; Limits.h bounds the depth and the names.
class ListingBuilder
{
public:
    enum class Kind {
        Folder,
        File,
        FolderIfParent, // a folder when the next entry is one level deeper, a file otherwise
    };

    // Throws InputError naming `line` (or a line before it) when the entries stop making a tree.
    void add(int level, QStringView name, Kind kind, int line);
    // Throws InputError when the listing held no folder at all.
    Folders finish();

private:
    struct Entry {
        int level;
        std::string name;
        Kind kind;
        int line;
    };

    void place(Entry& entry, bool hasChildren);

    Folders roots_;
    std::vector<FolderStructure*> open_; // open_[i] is the folder open at level i
    std::optional<Entry> pending_;
};
