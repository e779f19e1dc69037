/*
 * Ties layouts to files on disk, parsing only after the whole file is read and writing only once
 * the whole text is built.
 */
#include "LayoutFile.h"

#include "layout/base/InputFile.h"
#include "layout/base/KeptFile.h"
#include "layout/base/Limits.h"

#include <QDir>
#include <QFileInfo>

namespace LayoutFile
{

LayoutFormat::Contents loadContents(const QString& path, qint64 maxBytes)
{
    const QByteArray bytes = InputFile::read(path, maxBytes);
    try {
        // The layout's sources are looked up from the folder that holds the file.
        return LayoutFormat::readContents(bytes, QFileInfo(path).absolutePath());
    } catch (const InputError& error) {
        throw InputError(QDir::toNativeSeparators(path) + QStringLiteral(" — ") + error.message());
    }
}

Folders load(const QString& path)
{
    return loadContents(path).folders;
}

void save(const QString& path, const Folders& folders, const QString& description)
{
    KeptFile::write(path, LayoutFormat::write(folders, description));
}

} // namespace LayoutFile
