#pragma once

#include "tree/FolderStructure.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The tree descriptions of the shared measuring tools: one "D <depth> <name>" or
// "F <depth> <name>" line per entry, in creation order.
namespace TreeDescription
{

// C stdio rather than streams: the process starts without initialising the stream locales.
std::string readAll(const char* fileName);
// Throws std::runtime_error on a line of another shape.
Folders parse(std::string_view text);
} // namespace TreeDescription
