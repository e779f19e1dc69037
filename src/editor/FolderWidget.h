#pragma once

#include "tree/FolderStructure.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ExpansionTile;
class FileRow;
class FolderList;
class LayoutDocument;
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

    FolderWidget(LayoutDocument& document, FolderStructure& structure, Action onDelete,
                 QWidget* parent = nullptr);

    FolderStructure& structure() const { return structure_; }
    // Brings the name, and while open the nested items and file rows, in line with structure.
    void sync();

    QString name() const;
    bool isExpanded() const;
    void setExpanded(bool expanded);
    ExpansionTile* tile() const { return tile_; }
    FolderList* subfolderList() const { return subfolders_; }
    const std::vector<FileRow*>& fileRows() const { return files_; }

    void addSubfolder();
    void addFile();
    void editFolder();
    void editFile(const QString& fileName);
    void deleteFolder();
    void deleteFile(const QString& fileName);

private:
    void showContents(bool open);
    void syncFiles();
    std::optional<std::size_t> fileIndex(const std::string& fileName) const;
    void askName(const NameRequest& request, std::function<void(const std::string&)> change);

    LayoutDocument& document_;
    FolderStructure& structure_;
    Action onDelete_;
    ExpansionTile* tile_;
    std::string shownName_;
    FolderList* subfolders_ = nullptr;
    std::vector<FileRow*> files_;
};
