#include "FolderStructure.h"

#include "CreationRun.h"
#include "TreeWalk.h"

#include <algorithm>

void FolderStructure::createInDirectory(const std::string& parentPath) const
{
    createFolders({this}, parentPath);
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

Folders copyOf(const Folders& roots)
{
    Folders copy;
    walkTree(
        roots, static_cast<FolderStructure*>(nullptr),
        [&copy](FolderStructure* above, const FolderStructure& folder, std::size_t) {
            FolderStructure& made =
                above ? above->addSubfolder(folder.name)
                      : *copy.emplace_back(std::make_unique<FolderStructure>(folder.name));
            made.files = folder.files;
            made.question = folder.question;
            return &made;
        },
        [](FolderStructure*, const FolderStructure&, std::size_t) {});
    return copy;
}
