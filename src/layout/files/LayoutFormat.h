#pragma once

#include "tree/FolderStructure.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// The layout file (.quimbel), described in docs/layout-format.md: UTF-8 JSON holding the root
// folders, written with fixed key order and 2-space indentation so that layouts diff well.
namespace LayoutFormat
{

// A layout whose files hold no content is written as version 1, so that it keeps its bytes and
// older readers read it; one with contents is version 2, which older readers refuse whole.
inline constexpr int version = 2;
inline constexpr int versionWithoutContents = 1;

// A layout file's whole contents: its root folders and the one line that says what it is for,
// which the model library shows (empty when the file has none).
struct Contents {
    Folders folders;
    QString description;
};

// The description is written only when there is one, so that other layouts keep their bytes.
QByteArray write(const Folders& folders, const QString& description = QString());

// Throws InputError with a French message (and the line, where JSON gives one) when the bytes
// are not a layout this version can read, or go beyond the limits of Limits.h. `folder` is
// where the layout file is: its contents' sources are read there, and one that leads out of it
// through a link is refused as one written with ".." is.
Contents readContents(const QByteArray& bytes, const QString& folder = QString());
Folders read(const QByteArray& bytes);
} // namespace LayoutFormat
