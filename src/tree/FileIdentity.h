#pragma once

#include <cstdint>

// What tells one file from another on its volume, whatever its name: the device and inode
// number on POSIX, the volume serial number and file index on Windows. A file put back under
// the same name after removal has another identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;

    bool operator==(const FileIdentity&) const = default;
};
