#pragma once

#include "CaptureResult.h"

#include <QString>
#include <atomic>
#include <functional>
#include <optional>

// Reads a folder on disk into one new root folder named after it: its subfolders and files as
// names only (hidden ones included), each folder's entries in natural order. Links are not
// followed: a link is taken as a file, a link to a folder is left out and counted. A subfolder
// that cannot be read is kept, empty, and counted. An entry whose name is not text is left out,
// with all it holds, and named in the result. Safe to run on a worker thread.
namespace FolderCapture
{
// Called on the capturing thread with the number of entries read so far, each time at least
// this many more have been read.
inline constexpr qint64 progressStep = 1000;
using Progress = std::function<void(qint64 entriesRead)>;

enum class Contents {
    none, // names only
    // Each regular file's bytes up to Limits::maxContentBytes kept in the layout; a larger or
    // unreadable one kept empty and named in the result. The litter of Office and of the file
    // managers (« ~$… », Thumbs.db, desktop.ini, .DS_Store) is left out and counted.
    kept,
};

// Nothing when `cancelled` was found true; it is checked after each folder read.
// Throws InputError, and gives nothing, when the folder itself cannot be read or holds more
// folder levels than Limits::maxDepth (the captured folder being the first).
std::optional<CaptureResult> capture(const QString& folderPath, const Progress& progress,
                                     const std::atomic<bool>& cancelled,
                                     Contents contents = Contents::none);
} // namespace FolderCapture
