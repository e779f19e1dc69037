/*
 * Turns the run's own failure reasons into standard error codes and throws them with the path
 * concerned. A CreationError converts to a std::error_code through make_error_code, which pairs
 * its number with the one category object. That category then supplies the text for messages and
 * the portable condition used when a code is compared with a std::errc value.
 */
#include "CreationError.h"

#include <filesystem>

namespace
{

class CreationCategory : public std::error_category
{
public:
    const char* name() const noexcept override { return "creation"; }

    std::string message(int value) const override
    {
        switch (static_cast<CreationError>(value)) {
        case CreationError::controlCharacterInName:
            return "name holding a control character";
        case CreationError::nameWindowsWouldChange:
            return "name that Windows would change";
        case CreationError::fileInTheWay:
            return "a file has this name";
        case CreationError::folderInTheWay:
            return "a directory has this name";
        case CreationError::linkInTheWay:
            return "a symbolic link has this name";
        case CreationError::pipeInTheWay:
            return "a named pipe has this name";
        case CreationError::otherInTheWay:
            return "a special file has this name";
        case CreationError::nameTooLong:
            return "name longer than the file system allows";
        case CreationError::emptyFileName:
            return "empty file name";
        case CreationError::folderReplaced:
            return "directory moved or replaced during the run";
        case CreationError::danglingLink:
            return "symbolic link to nothing";
        case CreationError::fileOnThePath:
            return "a file is on the path";
        case CreationError::chosenFolderReplaced:
            return "chosen directory moved or replaced";
        case CreationError::sourceOutside:
            return "source outside the layout's folder";
        case CreationError::sourceNotAFile:
            return "source that is not a regular file";
        }
        // Reached for a number that matches no enumerator, since an error_code can carry any int.
        return "unknown creation error";
    }

    // Lets callers test a code without knowing CreationError: folderReplaced, value 10, equals
    // std::errc::no_such_file_or_directory, the condition CreationRecord::undo compares with.
    std::error_condition default_error_condition(int value) const noexcept override
    {
        const auto error = static_cast<CreationError>(value);
        switch (error) {
        case CreationError::controlCharacterInName:
        case CreationError::nameWindowsWouldChange:
        case CreationError::emptyFileName:
            return std::errc::invalid_argument;
        case CreationError::nameTooLong:
            return std::errc::filename_too_long;
        case CreationError::folderReplaced:
        case CreationError::danglingLink:
        case CreationError::chosenFolderReplaced:
            return std::errc::no_such_file_or_directory;
        case CreationError::fileOnThePath:
            return std::errc::not_a_directory;
        case CreationError::sourceOutside:
            return std::errc::permission_denied;
        case CreationError::sourceNotAFile:
            return std::errc::invalid_argument;
        // Takes the five InTheWay values, and also any enumerator added without a case above,
        // which would then compare equal to file_exists.
        default:
            return std::errc::file_exists;
        }
    }
};

} // namespace

const std::error_category& creationCategory()
{
    // Error categories compare by address, so every code must refer to this single object; it is
    // built on first use and lives until the program ends.
    static const CreationCategory category;
    return category;
}

std::error_code make_error_code(CreationError error)
{
    return {static_cast<int>(error), creationCategory()};
}

void throwCreationFailure(const char* what, const std::string& path, std::error_code error)
{
    // The char8_t copy makes the path constructor read the bytes as UTF-8; plain chars would be
    // read in the native narrow encoding, which on Windows may differ.
    throw std::filesystem::filesystem_error(
        what, std::filesystem::path(std::u8string(path.begin(), path.end())), error);
}
