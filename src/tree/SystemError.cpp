/*
 * Gives system failures one form on both platforms, so that callers can compare them with
 * std::errc values. On Windows lastSystemError passes the code through portableError; elsewhere
 * errno already has the numbering of the generic category.
 */
#include "SystemError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#ifdef _WIN32

std::error_code portableError(unsigned long code)
{
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_FILENAME_EXCED_RANGE:
        return std::make_error_code(std::errc::filename_too_long);
    case ERROR_INVALID_NAME:
        return std::make_error_code(std::errc::invalid_argument);
    case ERROR_DIRECTORY:
        return std::make_error_code(std::errc::not_a_directory);
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return std::make_error_code(std::errc::io_error);
    default:
        // Codes without a counterpart above keep their number and the system's own message.
        return {static_cast<int>(code), std::system_category()};
    }
}

std::error_code lastSystemError()
{
    // Call it straight after the failing call, as another system call may replace the code. The
    // same holds for errno below.
    return portableError(GetLastError());
}

#else

std::error_code lastSystemError()
{
    return {errno, std::generic_category()};
}

#endif
