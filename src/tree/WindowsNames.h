#pragma once

#include <string_view>

// Windows stores some names under another name or not at all: a ":" opens an alternate
// data stream, a trailing dot or space is dropped, and device names (CON, NUL.txt, ...)
// reach a device instead of a file. These predicates tell whether Windows keeps a name as
// typed. They are pure so that they can be checked on every platform.

// One path component, without separators. The empty component, "." and ".." are accepted.
bool isPortableWindowsComponent(std::string_view component);

// A folder or file name split on "/" and "\": every component must be portable.
bool isPortableWindowsName(std::string_view name);
