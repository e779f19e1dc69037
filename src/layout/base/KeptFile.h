#pragma once

#include <QByteArrayView>
#include <QString>

// The one writer of files a user keeps (layouts, exported lists, the console's output files).
// The bytes go to a temporary file beside the target; every write is checked, and the file is
// flushed to the disk before it replaces the target, since a full disk may show only then (ext4
// allocates blocks late, and QSaveFile::commit() ignores a failed sync). So the target ends up
// holding either all the new bytes or, byte for byte, what it held before.
namespace KeptFile
{
// Throws OutputError: « Échec de l'enregistrement : » followed by the path and the reason. A
// target that is there and is no regular file (a folder, a named pipe, a device; a link counts
// for what it leads to) is refused and left as it is.
void write(const QString& path, QByteArrayView bytes);
} // namespace KeptFile
