#pragma once

#include "ItemMark.h"
#include "tree/FolderStructure.h"

#include <array>
#include <optional>
#include <unordered_map>

// What the marks of a check say about the insides of each folder: how many items of each level
// a folder holds at any depth, and the heaviest mark among them. Gathered in the one walk that
// marks the tree, so that a closed folder's mark costs a look-up, not a walk of what it holds.
class InsideMarks
{
public:
    void clear() { inside_.clear(); }
    // `mark`, of an item directly inside `folder`, counts for it.
    void add(const FolderStructure& folder, const ItemMark& mark);
    // What `inner`, which is directly inside `folder`, holds counts for `folder` too.
    void addInside(const FolderStructure& folder, const FolderStructure& inner);
    // The mark of `folder` shown closed: the heaviest of its own mark and of those inside it,
    // described by its own words and the count of each level inside (« 6 éléments bloqués à
    // l'intérieur »); its own mark when nothing inside it is marked.
    std::optional<ItemMark> closedMark(const FolderStructure& folder,
                                       const std::optional<ItemMark>& own) const;

private:
    struct Inside {
        std::array<qsizetype, 4> counts{};
        ItemMark heaviest;
    };
    static void count(Inside& inside, const ItemMark& heaviest,
                      const std::array<qsizetype, 4>& counts);

    std::unordered_map<const FolderStructure*, Inside> inside_;
};
