#pragma once

#include "tree/FolderStructure.h"

#include <QPointer>
#include <vector>

class Announcer;
class DropIndicator;
class LayoutDocument;
class QString;
class QWidget;
class TreeRows;

// What the controllers of one editor share: the document they edit, the rows shown, a voice
// for screen readers, and the item being dragged with the mark of where it would land.
class FolderTree
{
public:
    // The voice and the drop mark are drawn on `viewport`, which owns them.
    FolderTree(LayoutDocument& document, const TreeRows& rows, QWidget* viewport);

    LayoutDocument& document() const { return document_; }
    void announce(const QString& text) const;
    // Whether `folder` is still in the document's tree (a dialog may outlive it).
    bool contains(const FolderStructure* folder) const;
    // The folders from a root down to `folder`, both included; empty when it is not in the tree.
    std::vector<const FolderStructure*> pathTo(const FolderStructure* folder) const;

    // The item being dragged, if any, and the mark of where it would land.
    QWidget* dragged() const { return dragged_; }
    void setDragged(QWidget* item) { dragged_ = item; }
    DropIndicator* dropIndicator() const { return dropIndicator_; }

private:
    LayoutDocument& document_;
    const TreeRows& rows_;
    Announcer* announcer_;
    DropIndicator* dropIndicator_;
    QPointer<QWidget> dragged_;
};
