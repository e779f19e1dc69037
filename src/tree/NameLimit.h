#pragma once

#include <cstddef>
#include <string_view>

// The longest name of one folder or file that the file systems take: 255 bytes of UTF-8 on
// Linux (ext4, btrfs, tmpfs...), 255 UTF-16 code units on Windows (NTFS, exFAT). A longer name
// fails however short its path.
inline constexpr std::size_t maxNameLength = 255;

// The length of one path component in the system's units: UTF-8 bytes, or on Windows UTF-16
// code units (a character beyond U+FFFF takes two).
std::size_t nameLength(std::string_view component);

// Whether any component of a name (split on the separators, as a run splits it) is longer
// than maxNameLength.
bool isNameTooLong(std::string_view name);
