#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct FileContent;

// A content's source read whole, to be filled in (a source copied as it is is streamed by the
// run instead): from inside the layout's folder only, and up to the limit of one content.
namespace ContentSource
{
// The source's path as the user should see it, below the layout's folder.
QString pathOf(const FileContent& content);
// Nothing, with why in French in `problem`, when it leads out of the layout's folder, cannot
// be read or is too large.
std::optional<QByteArray> read(const FileContent& content, QString& problem);
// What keeps the source from being copied (out of the folder, missing, no regular file), in
// French; empty when it can be read. For the check before a run.
QString problemOf(const FileContent& content);
} // namespace ContentSource
