#pragma once

#include "tree/FolderStructure.h"

#include <QWidget>
#include <memory>
#include <vector>

class FolderTree;
class FolderWidget;
class LayoutDocument;

// A column of folder items kept in line with a list of folders. A sync reconciles: the item
// of a folder that is still listed is kept (with its open state), an item whose folder came
// from another list of the page is moved here, items are made only for new folders and
// dropped for folders that are gone, and the order follows the list.
class FolderList : public QWidget
{
    Q_OBJECT
public:
    using Folders = std::vector<std::unique_ptr<FolderStructure>>;

    // The list of a page's root folders.
    explicit FolderList(QWidget* parent = nullptr);
    // The list of one folder's subfolders.
    explicit FolderList(FolderTree& tree);
    ~FolderList() override;

    // Brings the whole page in line with `document`'s roots.
    void sync(const Folders& folders, LayoutDocument& document);
    // Brings this list (and its open items) in line with `folders`, within one page's sync.
    void syncItems(const Folders& folders);
    const std::vector<FolderWidget*>& items() const { return items_; }
    // Opens, or closes, every item of the list and all that they hold.
    void expandAll(bool open);
    FolderTree* tree() const { return tree_; }

private:
    FolderWidget* itemFor(FolderStructure& folder);
    void placeItems(std::vector<FolderWidget*> next);

    std::unique_ptr<FolderTree> ownTree_;
    FolderTree* tree_ = nullptr;
    std::vector<FolderWidget*> items_;
};
