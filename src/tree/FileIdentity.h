#pragma once

#include <cstdint>

// What tells one file from another on its volume, whatever its name: the device and inode
// number on POSIX, the volume serial number and file index on Windows. Those numbers are
// reused once an entry is removed, so the birth time (where the file system keeps one) and,
// for a file, the last change of its metadata tell a new entry from the one that was there.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    std::int64_t birth = 0;  // nanoseconds on POSIX, 100 ns units on Windows; 0 when unknown
    std::int64_t change = 0; // a file's change time on POSIX; 0 for folders and on Windows

    bool operator==(const FileIdentity&) const = default;
};
