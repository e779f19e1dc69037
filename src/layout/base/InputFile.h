#pragma once

#include <QByteArray>
#include <QString>

// The one reader of files a user hands in: layouts, listings. Only a regular file is read, so
// that a named pipe, a device or a folder given by mistake (or by malice) can neither block the
// program in `open` nor feed it without end; the kind is checked before opening, and again on
// what was opened, in case the path was swapped in between. At most `maxBytes` are ever read.
namespace InputFile
{
// Throws InputError, in French and naming the file: « Impossible d'ouvrir %1 : … » when it
// cannot be opened or is no regular file, « … le fichier dépasse N Mio. » beyond `maxBytes`,
// « Impossible de lire %1 : … » when reading fails.
QByteArray read(const QString& path, qint64 maxBytes);
} // namespace InputFile
