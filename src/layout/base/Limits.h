#pragma once

#include <QtGlobal>
#include <cstddef>

// What a reader accepts. A file system path cannot hold a deeper tree, no file system takes a
// longer name, and no layout a person writes comes near the size; beyond them input is refused
// before it can exhaust the stack or the memory of whatever walks it next.
namespace Limits
{
inline constexpr int maxDepth = 256;              // folder levels, the root folder being level 1
inline constexpr std::size_t maxNameBytes = 1024; // UTF-8 bytes of one name
inline constexpr qint64 maxInputBytes = 64LL * 1024 * 1024;
// One content kept in a layout (a text, or bytes once decoded), and one source to fill in.
inline constexpr qint64 maxContentBytes = 16LL * 1024 * 1024;
// Items of a layout once its repeats are filled in.
inline constexpr qint64 maxFilledItems = 1000000;
// Rows of a table of values, below its header: each makes at least one tree, and the trees of
// all rows are held at once until the run.
inline constexpr qint64 maxTableRows = 100000;
} // namespace Limits
