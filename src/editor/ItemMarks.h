#pragma once

#include "ItemMark.h"

#include <optional>
#include <span>
#include <string>

// The marks an item shows when no check has marked it, worked out by the editor's owner from
// the item's names alone: `names` go from its root's name down to its own.
class ItemMarks
{
public:
    virtual ~ItemMarks() = default;
    virtual std::optional<ItemMark>
    standingMark(std::span<const std::string* const> names) const = 0;
};
