#include "Commands.h"
#include "Console.h"
#include "LayoutInput.h"
#include "RunRows.h"
#include "RunTarget.h"
#include "RunValues.h"
#include "layout/plan/CreationReport.h"
#include "layout/plan/Plan.h"
#include "tree/OutsideNames.h"

#include <QDir>
#include <optional>

namespace
{

// A layout may come from anyone: entries that would land outside the chosen folder are made
// only when the caller says so. The plan is only worked out to name them, one a line on
// standard error. Whether the layout was refused.
bool refusedOutside(const Folders& roots, const QString& folder)
{
    if (OutsideNames::outsideCount(roots) == 0)
        return false;
    Console::err(QStringLiteral("Modèle refusé : ces éléments sortiraient du dossier choisi "
                                "(--allow-outside pour les créer quand même) :"));
    const Plan plan = Plan::check(roots, folder);
    for (const PlanItem& item : plan.items())
        if (item.warnings.testFlag(PlanWarning::Outside))
            Console::err(QDir::toNativeSeparators(item.path));
    return true;
}

// What a destination other than a local disk refuses would fail the run there, or later in its
// sync: told before anything is made, its warnings with it. Whether the layout was refused.
bool refusedByDestination(const Folders& roots, const CliRequest& request)
{
    const Destination destination = RunTarget::of(request);
    if (destination.kind == DestinationKind::Local)
        return false;
    const Plan plan = Plan::check(roots, request.second, destination);
    RunTarget::tell(plan);
    QStringList refused;
    for (const PlanItem& item : plan.items()) {
        const QString path = QDir::toNativeSeparators(item.path);
        if (item.status == PlanStatus::Blocked)
            refused << path + QStringLiteral(" — ") + item.reason;
        else if (!item.destinationReasons.isEmpty())
            Console::out(QStringLiteral("avertissement : %1 — %2")
                             .arg(path, item.destinationReasons.join(QStringLiteral(" ; "))));
    }
    if (refused.isEmpty())
        return false;
    Console::err(QStringLiteral("Rien n'a été créé : la vérification pour %1 bloque ces éléments :")
                     .arg(destination.word()));
    for (const QString& line : refused)
        Console::err(line);
    return true;
}

void printMade(const CreationRecord& record)
{
    for (std::size_t i = 0; i < record.size(); ++i) {
        const CreationRecord::Made made = record.at(i);
        Console::out((made.kind == CreationEntry::Kind::folder
                          ? QStringLiteral("dossier créé : ")
                          : QStringLiteral("fichier créé : ")) +
                     QDir::toNativeSeparators(
                         QString::fromUtf8(made.path.data(), qsizetype(made.path.size()))));
    }
}

// `rows`: the rows of a table the roots come from, told in the summary.
ExitStatus createRoots(const Folders& roots, const CliRequest& request,
                       std::optional<std::size_t> rows)
{
    if (!request.allowOutside && refusedOutside(roots, request.second))
        return ExitStatus::badUsage;
    if (refusedByDestination(roots, request))
        return ExitStatus::badUsage;
    const std::atomic<bool> neverCancelled{false};
    std::atomic<qint64> progress{0};
    const CreationReport report =
        CreationReport::run(roots, request.second, neverCancelled, progress);
    printMade(report.record);
    // What was made before a failure stays made: its count is told all the same.
    (report.succeeded() ? Console::out : Console::err)(report.message());
    Console::out(rows ? CreationReport::ofTrees(*rows, report.summary()) : report.summary());
    return report.succeeded() ? ExitStatus::done : ExitStatus::failed;
}

} // namespace

namespace Commands
{

// The window's run, the same report; what was made is listed once the run is over, so that
// listing it costs the run nothing. With --lignes, the trees of all rows are one run.
ExitStatus create(const CliRequest& request)
{
    const Folders layout = LayoutInput::read(request.first, request.modelsFolder);
    if (request.table.isEmpty()) {
        const FilledLayout filled = RunValues::filled(layout, request);
        return createRoots(filled.roots(), request, std::nullopt);
    }
    const ManyTreesRun run = RunRows::filled(layout, request);
    return createRoots(run.roots, request, run.rows);
}

} // namespace Commands
