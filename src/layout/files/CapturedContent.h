#pragma once

#include "tree/FileContent.h"

#include <QString>
#include <memory>
#include <string>

struct CaptureResult;

// The bytes of a file captured with its content, kept in the layout as they are: never read as
// text, so that nothing is guessed and nothing changes.
namespace CapturedContent
{
// Office's lock files (« ~$Lettre.docx ») and the thumbnails and settings that Windows and macOS
// leave in folders: nobody wants them made again.
bool isLitter(const std::string& name);
// Null for a file kept empty: a link, an empty file, or one that cannot be read or is over
// Limits::maxContentBytes, which is named in `result`.
std::shared_ptr<const FileContent> read(const QString& path, CaptureResult& result);
} // namespace CapturedContent
