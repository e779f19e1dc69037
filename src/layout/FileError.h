#pragma once

#include <system_error>

// The failure of the last system call on a file, as a portable code where one fits (errno on
// POSIX, GetLastError() on Windows), so that failureReason() can word it in French. Read it
// right after the call that failed: any later call may replace it.
std::error_code lastFileError();
