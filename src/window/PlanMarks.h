#pragma once

#include "editor/ItemMark.h"
#include "editor/TreeRows.h"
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
// The standing mark of a shown item whose name, or a folder's above it, leaves the chosen
// directory: « hors du dossier choisi ».
std::optional<ItemMark> outsideMark(const TreeRows& rows, int row);
// Marks every folder and file of the list's tree that `markOf` has a mark for, shown now or
// when its folder opens, until the next change of the document.
void show(FolderList& list, const MarkOf& markOf);
} // namespace PlanMarks
