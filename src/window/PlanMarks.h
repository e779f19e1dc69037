#pragma once

#include "editor/ItemMark.h"
#include "editor/ItemMarks.h"

#include <optional>

class Plan;
struct PlanItem;

// The marks the window puts on the items the editor shows: the outcome of a check, and the
// standing marks.
namespace PlanMarks
{
// The mark of an item of a check: its status, or its warnings when it has some.
ItemMark markOf(const PlanItem& item);
// « hors du dossier choisi » on an item whose name, or a folder's above it, leaves the chosen
// directory.
class OutsideMarks : public ItemMarks
{
public:
    std::optional<ItemMark> standingMark(std::span<const std::string* const> names) const override;
};
} // namespace PlanMarks
