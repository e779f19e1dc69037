#include "Commands.h"
#include "Console.h"
#include "LayoutInput.h"
#include "RunTarget.h"
#include "RunValues.h"
#include "UsageError.h"
#include "layout/compare/ComparisonCsv.h"
#include "layout/compare/LayoutComparison.h"

#include <QDir>
#include <QFileInfo>

namespace
{

ComparisonReport eachSubfolder(const Folders& roots, const CliRequest& request)
{
    const FillValues values = RunValues::values(roots, request);
    const QStringList open = LayoutComparison::labelsLeftOpen(roots, values);
    for (const QString& label : open)
        Console::err(QStringLiteral("Valeur manquante : « %1 » (--valeur \"%1=…\")").arg(label));
    if (!open.isEmpty())
        throw InputError(QStringLiteral("Rien n'a été comparé."));
    const std::atomic<bool> cancelled{false};
    return *LayoutComparison::compareEachSubfolder(roots, values, request.second, {}, cancelled);
}

ComparisonReport compared(const CliRequest& request)
{
    const Folders roots = LayoutInput::read(request.first, request.modelsFolder);
    if (!QFileInfo(request.second).isDir())
        throw UsageError(QStringLiteral("compare : le dossier « %1 » n'existe pas")
                             .arg(QDir::toNativeSeparators(request.second)));
    if (request.eachSubfolder)
        return eachSubfolder(roots, request);
    const std::atomic<bool> cancelled{false};
    const FilledLayout filled =
        RunValues::filled(roots, request, QStringLiteral("Rien n'a été comparé."));
    return *LayoutComparison::compare(filled.roots(), request.second, {}, cancelled);
}

} // namespace

namespace Commands
{

// One line per difference, its fields separated by tabs as the CSV report's columns (tree, path,
// difference, name on disk), then a line per tree and the total, which hold no tab.
ExitStatus compare(const CliRequest& request)
{
    const ComparisonReport report = compared(request);
    // Told only beyond a local disk, so that a comparison's lines stay as scripts read them.
    if (const Destination destination = RunTarget::of(request);
        destination.kind != DestinationKind::Local)
        Console::out(destination.line());
    for (const TreeComparison& tree : report.trees)
        for (const Difference& difference : tree.differences)
            Console::outFields({tree.name, difference.path, Difference::label(difference.kind),
                                difference.diskName});
    for (const TreeComparison& tree : report.trees)
        Console::out(QStringLiteral("« %1 » : %2").arg(tree.name, tree.counts.summary()));
    Console::out(QStringLiteral("Total : %1").arg(report.totals().summary()));
    if (!request.report.isEmpty())
        ComparisonCsv::write(report, request.report);
    return report.matches() ? ExitStatus::done : ExitStatus::failed;
}

} // namespace Commands
