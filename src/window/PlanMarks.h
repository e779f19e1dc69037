#pragma once

#include "editor/ItemMark.h"
#include "layout/ItemKey.h"

#include <functional>
#include <optional>

class FolderList;
class Plan;
struct PlanItem;

// Puts the outcome of a check, or any other per-item mark, on the items the editor shows.
namespace PlanMarks
{
using MarkOf = std::function<std::optional<ItemMark>(const ItemKey&)>;

// The mark of an item of a check: its status, or its warnings when it has some.
ItemMark markOf(const PlanItem& item);
// Every shown folder header and file row of `roots` that `markOf` has a mark for.
void show(FolderList& roots, const MarkOf& markOf);
} // namespace PlanMarks
