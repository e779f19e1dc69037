#pragma once

#include "ItemMark.h"
#include "tree/FolderStructure.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ExpansionTile;
class FileRow;
class FolderList;
class FolderTree;
class IconButton;
class ItemDrag;
class ItemKeys;
struct NameRequest;

// The on-screen item of one folder: a card with an expandable tile whose header shows the
// name and the folder's actions, and which, open, shows the subfolders' items and then the
// file rows. Every change is a command of the document; this folder's own deletion goes
// through onDelete. The owner calls sync() when the document has changed.
class FolderWidget : public QWidget
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    FolderWidget(FolderTree& tree, FolderStructure& structure, Action onDelete,
                 QWidget* parent = nullptr);

    FolderStructure& structure() const { return structure_; }
    FolderTree& tree() const { return tree_; }
    // Brings the name, and while open the nested items and file rows, in line with structure.
    void sync();

    QString name() const;
    bool isExpanded() const;
    void setExpanded(bool expanded);
    // Opens, or closes, this folder and every folder inside it.
    void expandAll(bool open);
    ExpansionTile* tile() const { return tile_; }
    FolderList* subfolderList() const { return subfolders_; }
    const std::vector<FileRow*>& fileRows() const { return files_; }
    // The folder item this one is shown in, or nullptr for a root.
    FolderWidget* parentItem() const;
    // Show the result of a check on the header, or on a file row, until the next edit.
    void setMark(const ItemMark& mark);
    void setFileMark(std::size_t index, const ItemMark& mark);

    void addSubfolder();
    void addFile();
    void editFolder();
    void editFile(const QString& fileName);
    void deleteFolder();
    void deleteFile(const QString& fileName);
    // Moves this folder, or the file of one of its rows, `step` places among its siblings.
    void moveBy(int step);
    void moveFileBy(const FileRow* row, int step);

private:
    void addHeaderButtons();
    void describeButtons();
    void showContents(bool open);
    void syncFiles();
    FileRow* makeFileRow(const std::string& name);
    void watchItem(QWidget* item);
    std::optional<std::size_t> fileIndex(const std::string& fileName) const;
    void askName(const NameRequest& request, std::function<void(const std::string&)> change);

    FolderTree& tree_;
    FolderStructure& structure_;
    Action onDelete_;
    ExpansionTile* tile_;
    std::array<IconButton*, 4> buttons_{};
    std::string shownName_;
    FolderList* subfolders_ = nullptr;
    std::vector<FileRow*> files_;
    ItemKeys* keys_ = nullptr;
    ItemDrag* drag_ = nullptr;
};
