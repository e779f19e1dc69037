/*
 * Picks the form a tree is written in, turns the tree into bytes of that form and sends them to a
 * file or to standard output. Both ways of naming a format, the option and the file suffix, go
 * through the same two names, whatever their case.
 */
#include "LayoutOutput.h"

#include "Console.h"
#include "UsageError.h"
#include "layout/base/InputError.h"
#include "layout/base/KeptFile.h"
#include "layout/files/IndentedNames.h"
#include "layout/files/LayoutFormat.h"
#include "layout/files/Listing.h"

#include <QDir>
#include <QFileInfo>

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

// Text is written only when it reads back as the same tree.
QByteArray bytesOf(Format format, const Folders& folders)
{
    if (format == Format::layout)
        return LayoutFormat::write(folders);
    // Both refusals come before any text is made: contents first, then names that indented text
    // cannot carry.
    if (holdsContents(folders))
        throw InputError(QStringLiteral(
            "Des fichiers de ce modèle ont un contenu, qu'un texte indenté ne peut pas porter : "
            "écrivez-le dans un modèle .quimbel."));
    IndentedNames::check(folders);
    return Listing::writeIndented(folders).toUtf8();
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
    // Looked at after the option, so that --format quimbel can still send a layout to standard
    // output.
    if (path == u"-")
        return Format::text;
    // Only what follows the last dot counts: « plan.v2.txt » gives « txt ».
    if (const auto format = formatNamed(QFileInfo(path).suffix()))
        return *format;
    throw UsageError(QStringLiteral("Format de %1 inconnu : nommez-le en .quimbel ou en .txt, "
                                    "ou choisissez-le avec --format")
                         .arg(QDir::toNativeSeparators(path)));
}

void write(const QString& path, Format format, const Folders& folders)
{
    // Made in full before the output is touched: a refused tree leaves an existing file as it was.
    const QByteArray bytes = bytesOf(format, folders);
    if (path == u"-")
        Console::outData(bytes);
    else
        KeptFile::write(path, bytes);
}

} // namespace LayoutOutput
