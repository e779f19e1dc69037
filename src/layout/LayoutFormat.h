#pragma once

#include "tree/FolderStructure.h"

#include <QByteArray>
#include <memory>
#include <vector>

// The layout file (.quimbel), described in docs/layout-format.md: UTF-8 JSON holding the root
// folders, written with fixed key order and 2-space indentation so that layouts diff well.
namespace LayoutFormat
{

inline constexpr int version = 1;

QByteArray write(const Folders& folders);

// Throws InputError with a French message (and the line, where JSON gives one) when the bytes
// are not a layout this version can read, or go beyond the limits of Limits.h.
Folders read(const QByteArray& bytes);
} // namespace LayoutFormat
