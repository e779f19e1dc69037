#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct FileContent;

// Where a source of a layout is read: only inside the folder of the layout file, so that a
// layout received by e-mail can never copy the user's other files into a tree.
namespace SourcePath
{

// Whether `relative`, as written, stays in its folder: no ".." among its components (with "/"
// or "\" between them), no absolute path, no drive letter, no UNC path, not empty.
bool isWrittenInside(std::string_view relative);

// The source's file, with every link along it followed, when it lies inside the layout's
// folder (itself followed). Throws the run's filesystem_error with `path` (the file being made)
// and CreationError::sourceOutside when it leads out, or the system's error when it cannot
// be reached.
std::filesystem::path resolve(const FileContent& content, const std::string& path);

} // namespace SourcePath
