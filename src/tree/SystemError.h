#pragma once

#include <system_error>

// The failure of the last system call, as a portable code where one fits (errno on POSIX,
// GetLastError() on Windows), so that the run's callers can word it in French. Read it right
// after the call that failed: any later call may replace it.
std::error_code lastSystemError();

#ifdef _WIN32
// A Windows error code (a DWORD) as the portable code that fits it, where one does.
std::error_code portableError(unsigned long code);
#endif
