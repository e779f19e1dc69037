#pragma once

#include "tree/FolderStructure.h"

#include <QPointer>
#include <functional>
#include <unordered_map>
#include <vector>

class Announcer;
class DropIndicator;
class FolderList;
class FolderWidget;
class LayoutDocument;
class QWidget;

// What all the items of one page share: the document they edit, the list of its roots, a
// voice for screen readers, and every folder item by its folder, so that an item whose folder
// moved to another list is carried there, open state and all, instead of being made anew.
class FolderTree
{
public:
    FolderTree(LayoutDocument& document, FolderList& roots);

    LayoutDocument& document() const { return document_; }
    FolderList& roots() const { return roots_; }
    void announce(const QString& text) const;

    // The item shown for `folder`, if any: in a list, or set aside during this redisplay.
    FolderWidget* find(const FolderStructure* folder);
    void add(FolderWidget* item);
    // An item that its list no longer shows: kept, hidden, in case another list takes it (a
    // move) or its folder comes back (an undo), until the document discards its folder.
    void setAside(FolderWidget* item);
    void takeBack(FolderWidget* item);
    void dropSetAside();
    // An item that is going with the folder item that holds it.
    void forget(const FolderWidget* item);
    void drop(const FolderStructure* folder);

    // The folder header or file row being dragged, if any, and the mark of where it would land.
    QWidget* dragged() const { return dragged_; }
    void setDragged(QWidget* item) { dragged_ = item; }
    DropIndicator* dropIndicator() const { return dropIndicator_; }

    // Runs `clear` at the next change of the document, unless `item` is gone by then.
    void clearOnNextEdit(QWidget* item, std::function<void()> clear);

    // Folder headers and file rows as they are shown, top to bottom, closed folders' insides
    // left out: the items that Up and Down go through.
    std::vector<QWidget*> visibleItems() const;
    // Runs `edit`; if it takes away the item that held the focus, the focus goes to the item
    // now at its place, or to the last one.
    void keepFocus(const std::function<void()>& edit) const;

private:
    LayoutDocument& document_;
    FolderList& roots_;
    Announcer* announcer_;
    DropIndicator* dropIndicator_;
    QPointer<QWidget> dragged_;
    std::unordered_map<const FolderStructure*, QPointer<FolderWidget>> items_;
    std::vector<QPointer<FolderWidget>> setAside_;
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> marks_;
};
