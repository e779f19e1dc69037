#include "Commands.h"
#include "Console.h"
#include "LayoutInput.h"
#include "RunRows.h"
#include "RunTarget.h"
#include "RunValues.h"
#include "layout/plan/CreationReport.h"
#include "layout/plan/Plan.h"

#include <QDir>
#include <optional>

namespace
{

// With the system's separators throughout, as the rest of the console names paths: on Windows
// the chosen folder as typed, then each name joined with "/", would mix both.
QString described(PlanItem item)
{
    item.path = QDir::toNativeSeparators(item.path);
    return Plan::describe(item);
}

} // namespace

namespace Commands
{

// Names where the tree lands, what the user must see (blocked items on standard error, since
// they fail the check, flagged ones and files with a content kept as they are on standard
// output), then the totals.
ExitStatus check(const CliRequest& request)
{
    const Folders layout = LayoutInput::read(request.first, request.modelsFolder);
    std::optional<ManyTreesRun> rows;
    if (!request.table.isEmpty())
        rows = RunRows::filled(layout, request);
    const Destination destination = RunTarget::of(request);
    const Plan plan =
        rows ? Plan::check(rows->roots, request.second, destination)
             : Plan::check(RunValues::filled(layout, request), request.second, destination);
    RunTarget::tell(plan);
    bool blocked = plan.chosen().status == PlanStatus::Blocked;
    if (blocked)
        Console::err(described(plan.chosen()));
    else if (plan.chosen().status == PlanStatus::New)
        Console::out(QStringLiteral("le dossier %1 n'existe pas : il sera créé")
                         .arg(QDir::toNativeSeparators(plan.chosen().path)));
    for (const PlanItem& item : plan.items()) {
        if (item.status == PlanStatus::Blocked) {
            blocked = true;
            Console::err(described(item));
        } else if (item.warnings || (item.withContent && item.status == PlanStatus::Present)) {
            Console::out(described(item));
        }
    }
    const QString summary = Plan::summary(plan.totals());
    Console::out(rows ? CreationReport::ofTrees(rows->rows, summary) : summary);
    return blocked ? ExitStatus::failed : ExitStatus::done;
}

} // namespace Commands
