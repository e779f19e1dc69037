#pragma once

#include "LayoutFormat.h"
#include "layout/base/InputError.h"
#include "layout/base/Limits.h"
#include "layout/base/OutputError.h"

#include <QString>

// Layout files on disk. Reading refuses what LayoutFormat refuses, and what InputFile refuses
// (no regular file, over the size limit); saving goes through KeptFile, so that a failure
// leaves the previous file whole.
namespace LayoutFile
{
using SaveError = OutputError;

// Throws InputError, whose message names the file and what is wrong.
LayoutFormat::Contents loadContents(const QString& path, qint64 maxBytes = Limits::maxInputBytes);
Folders load(const QString& path);
// Throws SaveError: « Échec de l'enregistrement : » followed by the path and the reason.
void save(const QString& path, const Folders& folders, const QString& description = QString());
} // namespace LayoutFile
