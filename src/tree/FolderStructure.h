#pragma once

#include "tree/FileContent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct FolderStructure;
// The folders of one level: the roots of a layout, or the subfolders of one folder.
using Folders = std::vector<std::unique_ptr<FolderStructure>>;

// One folder to create on disk: its name, the folders inside it and the names of the files
// inside it, empty unless `contents` gives one what to hold. Names are UTF-8 and kept exactly
// as typed. A folder is identified by its address, never by its name: siblings may share a
// name.
struct FolderStructure {
    explicit FolderStructure(std::string name) : name(std::move(name)) {}
    FolderStructure(const FolderStructure&) = delete;
    FolderStructure& operator=(const FolderStructure&) = delete;

    std::string name;
    Folders subfolders;
    std::vector<std::string> files;
    // What files hold, by name; a file without an entry is made empty. A name given twice in
    // `files` is one file on disk, so it has one content.
    std::map<std::string, std::shared_ptr<const FileContent>> contents;
    // The question asked before a run (« Avec vidéos ? »); answered no, the folder is left out
    // with everything in it. Empty: the folder is always made. The creation ignores it.
    std::string question;

    // A run of this folder alone (see createFolders in CreationRun.h): creates parentPath
    // (with missing ancestors) if needed, then parentPath + "/" + name, then every subfolder in
    // order, then every file in order; existing directories and files are kept as they are.
    // Throws std::filesystem::filesystem_error, carrying the path, at the first failure.
    void createInDirectory(const std::string& parentPath) const;

    FolderStructure& addSubfolder(std::string folderName);
    void addFile(std::string fileName);
    void addFile(std::string fileName, std::shared_ptr<const FileContent> content);
    // Null for a file made empty.
    const FileContent* contentOf(const std::string& fileName) const;
    // Removes that very object (with everything below it); no-op if it is not a child.
    void removeSubfolder(const FolderStructure* folder);
    // Both act on the first entry equal to fileName, and the content goes with the name; no-op
    // if there is none.
    void renameFile(const std::string& fileName, std::string newName);
    void removeFile(const std::string& fileName);
};

// A copy of the trees, questions and contents and all, that owes nothing to them: work on another
// thread reads it while the layout is edited.
Folders copyOf(const Folders& roots);

// Whether a file of the trees holds a content.
bool holdsContents(const Folders& roots);
