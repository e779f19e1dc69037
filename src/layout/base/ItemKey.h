#pragma once

#include "tree/FolderStructure.h"

#include <QHashFunctions>
#include <QtGlobal>

// An item of a layout by identity, the way the window holds it: a folder by its address, a
// file by its folder and its index among that folder's files, since two files may share a name.
struct ItemKey {
    const FolderStructure* folder = nullptr;
    qsizetype file = -1; // -1: the folder itself

    static ItemKey ofFolder(const FolderStructure& folder) { return {&folder, -1}; }
    static ItemKey ofFile(const FolderStructure& folder, qsizetype index)
    {
        return {&folder, index};
    }
    bool isFolder() const { return file < 0; }
    friend bool operator==(const ItemKey&, const ItemKey&) = default;
};

inline size_t qHash(const ItemKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.folder, key.file);
}
