#pragma once

#include "tree/FileIdentity.h"

#include <string>

// The system calls of a run and of its undo, one entry at a time, on UTF-8 paths. None of them
// follows a symbolic link at the entry's own place, and none creates a missing parent.
namespace disk
{

// Makes the folder. True when it was made, with its identity stored in `identity` if that is
// not null; false when a directory was already there (a symbolic link to one does not count).
// Throws std::filesystem::filesystem_error with the path otherwise: no_such_file_or_directory
// when the parent is missing, a CreationError when something else has the name.
bool makeFolder(const std::string& path, FileIdentity* identity);

// Makes the file, empty, and only if nothing has its name. True when it was made, with its
// identity stored in `identity` if that is not null; false when a regular file was already
// there, which is left closed and untouched. Throws as makeFolder does.
bool makeFile(const std::string& path, FileIdentity* identity);

enum class Removal { removed, kept, gone };

// Removes the file only if it is still a regular file, empty, and the same file.
Removal removeFileIfUnchanged(const std::string& path, const FileIdentity& identity);

// Removes the folder only if it is still the same directory, and empty. The identity keeps
// a folder reached through a parent replaced by a link from being taken for the one made.
Removal removeEmptyFolder(const std::string& path, const FileIdentity& identity);

} // namespace disk
