/*
 * Loads and saves layouts by joining the file helpers to LayoutFormat, which deals in bytes alone.
 */
#include "LayoutFile.h"

#include "InputFile.h"
#include "KeptFile.h"
#include "Limits.h"

#include <QDir>

namespace LayoutFile
{

Folders load(const QString& path)
{
    const QByteArray bytes = InputFile::read(path, Limits::maxInputBytes);
    // LayoutFormat does not know the path, so it is added here; errors from InputFile::read() pass
    // unchanged.
    try {
        return LayoutFormat::read(bytes);
    } catch (const InputError& error) {
        throw InputError(QDir::toNativeSeparators(path) + QStringLiteral(" — ") + error.message());
    }
}

void save(const QString& path, const Folders& folders)
{
    KeptFile::write(path, LayoutFormat::write(folders));
}

} // namespace LayoutFile
