/*
 * Edits a layout in memory, copies it and starts its creation, which is handed to createFolders. A
 * file lives in two places, its name in `files` and its optional content in `contents` under the
 * same name, so adding, renaming and removing update both. The whole-tree functions go through
 * walkTree, whose first callback returns the state passed on to the level below.
 */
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
    // The vector holds pointers, so the returned reference stays valid when later siblings make it
    // grow.
    return *subfolders.emplace_back(std::make_unique<FolderStructure>(std::move(folderName)));
}

void FolderStructure::addFile(std::string fileName)
{
    files.push_back(std::move(fileName));
}

void FolderStructure::addFile(std::string fileName, std::shared_ptr<const FileContent> content)
{
    // Stored before the push_back below, which moves fileName away. A null content leaves one
    // already kept under that name untouched.
    if (content)
        contents[fileName] = std::move(content);
    files.push_back(std::move(fileName));
}

const FileContent* FolderStructure::contentOf(const std::string& fileName) const
{
    if (contents.empty())
        return nullptr;
    const auto found = contents.find(fileName);
    return found != contents.end() ? found->second.get() : nullptr;
}

void FolderStructure::removeSubfolder(const FolderStructure* folder)
{
    // Compared by address, so a sibling with the same name stays.
    std::erase_if(subfolders, [folder](const auto& child) { return child.get() == folder; });
}

void FolderStructure::renameFile(const std::string& fileName, std::string newName)
{
    const auto found = std::find(files.begin(), files.end(), fileName);
    // Without the test for equal names, the erase below would drop the content just stored under
    // that same name.
    if (found == files.end() || fileName == newName)
        return;
    const auto content = contents.find(fileName);
    if (content != contents.end()) {
        contents[newName] = content->second;
        // Counted while `files` still holds the old name. Renaming one of two "a" entries to "b"
        // leaves the other "a" in place, so both names keep the shared content.
        if (std::count(files.begin(), files.end(), fileName) == 1)
            contents.erase(fileName);
    }
    *found = std::move(newName);
}

void FolderStructure::removeFile(const std::string& fileName)
{
    const auto found = std::find(files.begin(), files.end(), fileName);
    if (found == files.end())
        return;
    files.erase(found);
    if (std::find(files.begin(), files.end(), fileName) == files.end())
        contents.erase(fileName);
}

Folders copyOf(const Folders& roots)
{
    Folders copy;
    walkTree(
        roots, static_cast<FolderStructure*>(nullptr),
        [&copy](FolderStructure* above, const FolderStructure& folder, std::size_t) {
            // `above` is the copy made for the parent folder, null for a root, which goes into
            // `copy` itself.
            FolderStructure& made =
                above ? above->addSubfolder(folder.name)
                      : *copy.emplace_back(std::make_unique<FolderStructure>(folder.name));
            made.files = folder.files;
            made.contents = folder.contents;
            made.question = folder.question;
            return &made;
        },
        [](FolderStructure*, const FolderStructure&, std::size_t) {});
    return copy;
}

bool holdsContents(const Folders& roots)
{
    bool found = false;
    walkTree(
        roots, 0,
        [&found](int, const FolderStructure& folder, std::size_t) {
            // Stopping at the first hit keeps a later folder from resetting `found` to false.
            found = !folder.contents.empty();
            return WalkStep<int>{0, found ? WalkNext::stop : WalkNext::inside};
        },
        [](int, const FolderStructure&, std::size_t) {});
    return found;
}
