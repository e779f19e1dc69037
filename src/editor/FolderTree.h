#pragma once

#include "ItemMark.h"
#include "tree/FolderStructure.h"

#include <QPointer>
#include <map>
#include <optional>
#include <unordered_map>

class Announcer;
class DropIndicator;
class FolderList;
class LayoutDocument;
class QWidget;

// One folder or one file of the tree, as the actions on items name it.
struct ItemRef {
    FolderStructure* folder;
    std::optional<std::size_t> file;
};

// What all the items of one page share: the document they edit, the list that shows them, a
// voice for screen readers, the marks of the last check, and the item being dragged.
class FolderTree
{
public:
    FolderTree(LayoutDocument& document, FolderList& list);

    LayoutDocument& document() const { return document_; }
    FolderList& list() const { return list_; }
    void announce(const QString& text) const;
    // Whether `folder` is still in the document's tree (a dialog may outlive it).
    bool contains(const FolderStructure* folder) const;

    // Marks of a check, shown on the items until the next change of the document.
    void setMark(const FolderStructure* folder, const ItemMark& mark);
    void setFileMark(const FolderStructure* folder, std::size_t file, const ItemMark& mark);
    const ItemMark* markOf(const FolderStructure* folder, std::optional<std::size_t> file) const;

    // The item being dragged, if any, and the mark of where it would land.
    QWidget* dragged() const { return dragged_; }
    void setDragged(QWidget* item) { dragged_ = item; }
    DropIndicator* dropIndicator() const { return dropIndicator_; }

private:
    LayoutDocument& document_;
    FolderList& list_;
    Announcer* announcer_;
    DropIndicator* dropIndicator_;
    QPointer<QWidget> dragged_;
    std::unordered_map<const FolderStructure*, ItemMark> folderMarks_;
    std::map<std::pair<const FolderStructure*, std::size_t>, ItemMark> fileMarks_;
};
