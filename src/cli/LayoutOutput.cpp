#include "LayoutOutput.h"

#include "Console.h"
#include "UsageError.h"
#include "layout/LayoutFile.h"
#include "layout/Listing.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace LayoutOutput
{

namespace
{

const QString layoutName = QStringLiteral("quimbel");
const QString textName = QStringLiteral("txt");

std::optional<Format> formatNamed(const QString& name)
{
    if (name.compare(layoutName, Qt::CaseInsensitive) == 0)
        return Format::layout;
    if (name.compare(textName, Qt::CaseInsensitive) == 0)
        return Format::text;
    return std::nullopt;
}

QByteArray bytesOf(Format format, const LayoutFormat::Folders& folders)
{
    return format == Format::layout ? LayoutFormat::write(folders)
                                    : Listing::writeIndented(folders).toUtf8();
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    throw LayoutFile::SaveError(QStringLiteral("Échec de l'enregistrement : %1 (%2)")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace

Format formatFor(const QString& path, const QString& formatOption)
{
    if (!formatOption.isEmpty()) {
        if (const auto format = formatNamed(formatOption))
            return *format;
        throw UsageError(
            QStringLiteral("Format inconnu : %1 (quimbel ou txt attendu)").arg(formatOption));
    }
    if (path == u"-")
        return Format::text;
    if (const auto format = formatNamed(QFileInfo(path).suffix()))
        return *format;
    throw UsageError(QStringLiteral("Format de %1 inconnu : nommez-le en .quimbel ou en .txt, "
                                    "ou choisissez-le avec --format")
                         .arg(QDir::toNativeSeparators(path)));
}

void write(const QString& path, Format format, const LayoutFormat::Folders& folders)
{
    if (path == u"-")
        Console::outData(bytesOf(format, folders));
    else if (format == Format::layout)
        LayoutFile::save(path, folders);
    else
        writeText(path, bytesOf(format, folders));
}

} // namespace LayoutOutput
