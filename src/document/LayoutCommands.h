#pragma once

#include "tree/FolderStructure.h"

#include <QUndoCommand>
#include <functional>
#include <memory>
#include <vector>

// The edits of a layout as undoable commands. A command works on the lists it was given, by
// position; the stack's order guarantees that they are in the state the command left them.
namespace LayoutCommands
{
// Told of each folder that a command still holds when the command itself goes, just before
// the folder is destroyed with it.
using Discard = std::function<void(const FolderStructure*)>;

// Puts `folders` into `list` at `index`; undo takes them out again and keeps them.
QUndoCommand* insertFolders(Folders& list, std::size_t index, Folders folders, const QString& text,
                            Discard discard);
// Takes the folder at `index` out of `list`; it lives in the command until undone or dropped.
QUndoCommand* removeFolder(Folders& list, std::size_t index, const QString& text, Discard discard);
QUndoCommand* moveFolder(Folders& from, std::size_t index, Folders& to, std::size_t toIndex,
                         const QString& text);
QUndoCommand* renameFolder(FolderStructure& folder, std::string name, const QString& text);
QUndoCommand* setQuestion(FolderStructure& folder, std::string question, const QString& text);

QUndoCommand* insertFile(FolderStructure& folder, std::size_t index, std::string name,
                         const QString& text);
QUndoCommand* removeFile(FolderStructure& folder, std::size_t index, const QString& text);
QUndoCommand* renameFile(FolderStructure& folder, std::size_t index, std::string name,
                         const QString& text);
QUndoCommand* moveFile(FolderStructure& from, std::size_t index, FolderStructure& to,
                       std::size_t toIndex, const QString& text);

// Takes the file at `index` out of `folder` and puts an empty folder of its name after the
// folder's subfolders; undo gives the file back at its place, redo puts back that same folder.
QUndoCommand* fileToFolder(FolderStructure& folder, std::size_t index, const QString& text,
                           Discard discard);
// Takes the folder at `index` of `parent`'s subfolders out, into the command, and puts a file of
// its name after `parent`'s files; undo puts back that very folder at its place.
QUndoCommand* folderToFile(FolderStructure& parent, std::size_t index, const QString& text,
                           Discard discard);
} // namespace LayoutCommands
