#pragma once

#include <string_view>

// What separates the folders of a name, as the run splits it: "/", and on Windows "\" too.
#ifdef _WIN32
inline constexpr std::string_view pathSeparators = "/\\";
#else
inline constexpr std::string_view pathSeparators = "/";
#endif

// What separates the folders of a name on one system or another: a layout written on one may
// be read on the other.
inline constexpr std::string_view anySystemSeparators = "/\\";
