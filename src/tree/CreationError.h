#pragma once

#include <string>
#include <system_error>

// The reasons for stopping a run that are the run's own rather than the system's. Each one
// compares equal to the portable condition a caller may already test: the refused names to
// std::errc::invalid_argument (a name too long to std::errc::filename_too_long), the entries in
// the way to std::errc::file_exists, a folder gone from its place to
// std::errc::no_such_file_or_directory, a file on the way to std::errc::not_a_directory, a
// source out of bounds to std::errc::permission_denied.
enum class CreationError {
    controlCharacterInName = 1, // NUL, newline, tab...: some systems cut the name, others refuse it
    nameWindowsWouldChange,     // see WindowsNames.h
    fileInTheWay,               // a regular file where a folder goes
    folderInTheWay,             // a directory where a file goes
    linkInTheWay,               // a symbolic link (on Windows any reparse point), never followed
    pipeInTheWay,               // a named pipe, never opened: that could wait for ever
    otherInTheWay,              // a device, a socket...
    nameTooLong,                // one component over the file systems' limit (NameLimit.h)
    emptyFileName,              // a file name that names its folder itself ("" or "a/")
    folderReplaced,             // a folder the run made or entered was moved or replaced since
    danglingLink,               // the chosen folder is a link that leads nowhere
    fileOnThePath,              // a file stands where a folder on the way to the chosen one goes
    chosenFolderReplaced,       // the chosen folder is not the one it must be (createFolders)
    sourceOutside,  // a content's source leads out of the layout's folder (see SourcePath.h)
    sourceNotAFile, // a content's source is a folder, a pipe, a device...
};

const std::error_category& creationCategory();
std::error_code make_error_code(CreationError error);

template <> struct std::is_error_code_enum<CreationError> : std::true_type {
};

// Throws the std::filesystem::filesystem_error of a run: `what`, the UTF-8 path and the code.
[[noreturn]] void throwCreationFailure(const char* what, const std::string& path,
                                       std::error_code error);
