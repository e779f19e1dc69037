#pragma once

#include "FolderList.h"
#include "FolderTree.h"
#include "InsideMarks.h"
#include "ItemActions.h"
#include "ItemDrag.h"
#include "ItemKeys.h"
#include "ItemMark.h"
#include "layout/base/ItemKey.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class ItemMarks;
class LayoutDocument;

// The editor of a layout's tree: the list that shows it, the keys, the drag and the edits on
// its items, and the marks they show. It follows the document by itself; its owner lays out
// the list and fills in the marks.
class FolderEditor : public QObject
{
    Q_OBJECT
public:
    explicit FolderEditor(LayoutDocument& document);
    ~FolderEditor() override;

    FolderList* list() const { return list_.get(); }
    FolderTree& tree() { return tree_; }

    // Shows the document's tree again, after a change made to it directly.
    void redisplay();
    // Opens every folder above the item, scrolls the list so that it is in view and gives it the
    // keyboard focus; nothing happens for an item that is not in the tree.
    void reveal(const ItemKey& key) { actions_.reveal(key); }
    // Where the standing marks come from; none by default.
    void setStandingMarks(const ItemMarks* marks) { standing_ = marks; }
    // Marks every folder and file of the tree that `markOf` has a mark for, shown now or when
    // its folder opens, until the next change of the document. A closed folder shows the
    // heaviest mark of what it holds, counted in its words.
    using MarkOf = std::function<std::optional<ItemMark>(const ItemKey&)>;
    void showMarks(const MarkOf& markOf);
    // Takes the marks of a check away, for when the disk or the chosen folder may have changed.
    void clearMarks();

private:
    void follow(FolderWidget* folder, FileRow* file);
    std::optional<ItemMark> markOf(int row) const;

    LayoutDocument& document_;
    // The list goes last: the controllers that watch its items go before them.
    std::unique_ptr<FolderList> list_;
    FolderTree tree_;
    ItemActions actions_;
    ItemKeys keys_;
    ItemDrag drag_;
    QHash<ItemKey, ItemMark> marks_;
    InsideMarks inside_;
    const ItemMarks* standing_ = nullptr;
};
