#pragma once

#include "layout/base/Limits.h"
#include "tree/TreeWalk.h"

#include <cstdio>
#include <cstdlib>

// What every tree a reader accepts must satisfy, whatever the input. A broken promise aborts,
// which libFuzzer reports as a crash and keeps the input that caused it.
namespace ReadChecks
{
using Folders = Folders;

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline void checkName(const std::string& name)
{
    if (name.size() > Limits::maxNameBytes)
        fail("a name longer than the limit was accepted");
}

// Depth and name length within Limits.h; walked with an explicit stack like the readers.
inline void checkLimits(const Folders& roots)
{
    walkTree(
        roots, 0,
        [](int depth, const FolderStructure& folder, std::size_t) {
            if (depth + 1 > Limits::maxDepth)
                fail("a tree deeper than the limit was accepted");
            checkName(folder.name);
            return depth + 1;
        },
        [](int, const FolderStructure& folder, std::size_t i) { checkName(folder.files[i]); });
}
} // namespace ReadChecks
