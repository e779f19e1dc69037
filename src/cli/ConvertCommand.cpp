/*
 * Turns a tree from one form into another and ends with a sentence counting what was written. The
 * output format is settled first, then the tree is read and written.
 */
#include "Commands.h"
#include "Console.h"
#include "LayoutInput.h"
#include "LayoutOutput.h"
#include "layout/base/FrenchText.h"
#include "tree/TreeWalk.h"

#include <QDir>

namespace
{

// « 12 dossiers et 30 fichiers écrits dans modèle.txt »
QString writtenText(const Folders& roots, const QString& path)
{
    const ItemCounts counts = countFoldersAndFiles(roots);
    const auto folders = qint64(counts.folders);
    const auto files = qint64(counts.files);
    return QStringLiteral("%1 %2 dans %3")
        .arg(FrenchText::foldersAndFiles(folders, files),
             folders + files > 1 ? QStringLiteral("écrits") : QStringLiteral("écrit"),
             path == u"-" ? QStringLiteral("la sortie standard") : QDir::toNativeSeparators(path));
}

} // namespace

namespace Commands
{

ExitStatus convert(const CliRequest& request)
{
    // Comes before the read, so that an unknown format throws UsageError before standard input is
    // consumed.
    const auto format = LayoutOutput::formatFor(request.second, request.format);
    const Folders roots = LayoutInput::read(request.first, request.modelsFolder);
    // Throws on failure, so the count below is told only for a finished write.
    LayoutOutput::write(request.second, format, roots);
    // Standard output may be holding the layout itself.
    (request.second == u"-" ? Console::err : Console::out)(writtenText(roots, request.second));
    return ExitStatus::done;
}

} // namespace Commands
