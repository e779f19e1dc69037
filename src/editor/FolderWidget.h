#pragma once

#include "ItemMark.h"
#include "tree/FolderStructure.h"
#include "widgets/TileHeader.h"

#include <array>
#include <string>

class FileRow;
class FolderTree;
class IconButton;

// The header of one folder in the list: its name, its four actions (add a subfolder, add a
// file, rename, delete) and the arrow that opens or closes it. It stands for that folder for
// as long as it lives; every change goes through the document as a command.
class FolderWidget : public TileHeader
{
    Q_OBJECT
public:
    FolderWidget(FolderTree& tree, FolderStructure& structure, QWidget* parent = nullptr);

    FolderStructure& structure() const { return structure_; }
    FolderTree& tree() const { return tree_; }
    // Brings the name, the open state and the mark in line with the folder.
    void sync(bool open, const ItemMark* mark);

    QString name() const { return title(); }
    bool isExpanded() const { return isChecked(); }
    void setExpanded(bool expanded);
    // Opens, or closes, this folder and every folder inside it.
    void expandAll(bool open);
    // The items inside this open folder, scrolled into view; nullptr when not shown.
    FolderWidget* subfolderItem(std::size_t index) const;
    FileRow* fileRow(std::size_t index) const;
    // The folder item this one is shown in (scrolled into view), or nullptr for a root.
    FolderWidget* parentItem() const;

    void addSubfolder();
    void addFile();
    void editFolder();
    void deleteFolder();
    // Moves this folder `step` places among its siblings.
    void moveBy(int step);

private:
    void addButtons();

    FolderTree& tree_;
    FolderStructure& structure_;
    std::array<IconButton*, 4> buttons_{};
    std::string shownName_;
};
