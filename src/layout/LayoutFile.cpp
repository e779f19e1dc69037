#include "LayoutFile.h"

#include "Limits.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace LayoutFile
{

namespace
{

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

LayoutFormat::Folders load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(
            QStringLiteral("Impossible d'ouvrir %1 : %2").arg(shown(path), file.errorString()));
    if (file.size() > Limits::maxInputBytes)
        throw InputError(QStringLiteral("Impossible d'ouvrir %1 : le fichier dépasse %2 Mio.")
                             .arg(shown(path))
                             .arg(Limits::maxInputBytes >> 20));
    const QByteArray bytes = file.read(Limits::maxInputBytes + 1);
    try {
        return LayoutFormat::read(bytes);
    } catch (const InputError& error) {
        throw InputError(shown(path) + QStringLiteral(" — ") + error.message());
    }
}

void save(const QString& path, const LayoutFormat::Folders& folders)
{
    QSaveFile file(path);
    const QByteArray bytes = LayoutFormat::write(folders);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    throw SaveError(
        QStringLiteral("Échec de l'enregistrement : %1 (%2)").arg(shown(path), file.errorString()));
}

} // namespace LayoutFile
