#include "tree/FolderStructure.h"

#include "tree/CreationRun.h"

#include <algorithm>
#include <utility>

void FolderStructure::createInDirectory(const std::string& parentPath) const
{
    createFolders({this}, parentPath);
}

std::unique_ptr<FolderStructure> FolderStructure::copy() const
{
    auto top = std::make_unique<FolderStructure>(name);
    std::vector<std::pair<const FolderStructure*, FolderStructure*>> pending{{this, top.get()}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        to->files = from->files;
        to->subfolders.reserve(from->subfolders.size());
        for (const auto& child : from->subfolders)
            pending.emplace_back(child.get(), &to->addSubfolder(child->name));
    }
    return top;
}

FolderStructure& FolderStructure::addSubfolder(std::string folderName)
{
    return *subfolders.emplace_back(std::make_unique<FolderStructure>(std::move(folderName)));
}

void FolderStructure::addFile(std::string fileName)
{
    files.push_back(std::move(fileName));
}

void FolderStructure::removeSubfolder(const FolderStructure* folder)
{
    std::erase_if(subfolders, [folder](const auto& child) { return child.get() == folder; });
}

void FolderStructure::renameFile(const std::string& fileName, std::string newName)
{
    const auto found = std::find(files.begin(), files.end(), fileName);
    if (found != files.end())
        *found = std::move(newName);
}

void FolderStructure::removeFile(const std::string& fileName)
{
    const auto found = std::find(files.begin(), files.end(), fileName);
    if (found != files.end())
        files.erase(found);
}
