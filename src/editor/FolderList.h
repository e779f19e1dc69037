#pragma once

#include "tree/FolderStructure.h"

#include <QWidget>
#include <functional>
#include <vector>

class FolderWidget;
class LayoutDocument;

// A column of folder items kept in line with a list of folders. sync() reconciles: the item
// of a folder that is still listed is kept (with its open state), items are made only for new
// folders and dropped for folders that are gone, and the order follows the list.
class FolderList : public QWidget
{
    Q_OBJECT
public:
    using Folders = std::vector<std::unique_ptr<FolderStructure>>;

    explicit FolderList(QWidget* parent = nullptr);

    // `folders` is one list of `document`: the roots or the subfolders of one folder.
    void sync(const Folders& folders, LayoutDocument& document);
    const std::vector<FolderWidget*>& items() const { return items_; }

private:
    std::vector<FolderWidget*> items_;
};
