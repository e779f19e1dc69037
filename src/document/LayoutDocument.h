#pragma once

#include "tree/FolderStructure.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LayoutCommands
{
using Discard = std::function<void(const FolderStructure*)>;
}

// The one owner of a layout's edits: the root folders, the file they came from or were saved
// to, and whether they hold unsaved changes. Every edit is a command on the undo stack; a
// removed folder lives on inside its command, so undo puts back that very object. changed()
// follows every edit, undo, redo and load, so that the view redisplays from the tree.
class LayoutDocument : public QObject
{
    Q_OBJECT
public:
    explicit LayoutDocument(QObject* parent = nullptr);
    ~LayoutDocument() override;

    const Folders& folders() const { return folders_; }
    QUndoStack* undoStack() { return &undoStack_; }
    const QString& filePath() const { return filePath_; }
    // The line that says what the layout is for, kept with it in its file.
    const QString& description() const { return description_; }
    // The model of the library the layout was opened from, until it is saved as a file of its own.
    const QString& modelName() const { return modelName_; }
    bool isModified() const { return !undoStack_.isClean(); }
    // The list a folder sits in (the roots or a parent's subfolders), found by identity.
    Folders& siblingsOf(const FolderStructure& folder);
    FolderStructure* parentOf(const FolderStructure& folder);

    // Replaces the whole layout; the history starts anew, with nothing to save.
    void reset(Folders folders = {}, const QString& filePath = QString(),
               const QString& description = QString(), const QString& modelName = QString());
    // The layout is now the contents of filePath.
    void markSaved(const QString& filePath);

    // parent nullptr adds a root folder.
    void addFolder(FolderStructure* parent, std::string name);
    void addFile(FolderStructure& folder, std::string name);
    void renameFolder(FolderStructure& folder, std::string name);
    void renameFile(FolderStructure& folder, std::size_t index, std::string name);
    // The question asked before a run whether to make the folder; empty: always made. The same
    // question again changes nothing.
    void setQuestion(FolderStructure& folder, std::string question);
    void removeFolder(const FolderStructure& folder);
    void removeFile(FolderStructure& folder, std::size_t index);
    // Inserts folders made elsewhere (a paste, an import, a capture) as one command.
    void insertFolders(FolderStructure* parent, std::size_t index, Folders folders,
                       const QString& description);
    // Moves a folder into `parent` (nullptr: the roots) before `index` of that list, counted
    // without the folder itself. Refused (returns false) into the folder itself or below it.
    bool moveFolder(const FolderStructure& folder, FolderStructure* parent, std::size_t index);
    void moveFile(FolderStructure& from, std::size_t index, FolderStructure& to,
                  std::size_t toIndex);
    // For a listing read wrong: a file becomes an empty folder of its name, after the folder's
    // subfolders.
    void turnFileIntoFolder(FolderStructure& folder, std::size_t index);
    // An empty folder becomes a file of its name, after its parent's files. Refused (false) for a
    // folder that holds anything, which a file could not keep, and for a root, where files
    // cannot be.
    bool turnFolderIntoFile(const FolderStructure& folder);
    bool canTurnIntoFile(const FolderStructure& folder);

signals:
    void changed();
    void modifiedChanged(bool modified);
    void filePathChanged(const QString& filePath);
    // The whole layout was replaced (Nouveau, Ouvrir, a model), just before changed().
    void replaced();
    // A folder out of the tree is about to be destroyed for good (its command went, or the
    // layout was replaced): whatever stands for it can go too.
    void folderDiscarded(const FolderStructure* folder);

private:
    void push(QUndoCommand* command);
    LayoutCommands::Discard discard();

    Folders folders_;
    QString filePath_;
    QString description_;
    QString modelName_;
    QUndoStack undoStack_;
};
