#include "Commands.h"
#include "Console.h"
#include "LayoutInput.h"
#include "layout/Plan.h"

namespace Commands
{

// Names what the user must see (blocked items on standard error, since they fail the check,
// flagged ones on standard output), then the totals.
ExitStatus check(const CliRequest& request)
{
    const Folders roots = LayoutInput::read(request.first);
    const Plan plan = Plan::check(roots, request.second);
    bool blocked = plan.chosen().status == PlanStatus::Blocked;
    if (blocked)
        Console::err(Plan::describe(plan.chosen()));
    for (const PlanItem& item : plan.items()) {
        if (item.status == PlanStatus::Blocked) {
            blocked = true;
            Console::err(Plan::describe(item));
        } else if (item.warnings) {
            Console::out(Plan::describe(item));
        }
    }
    Console::out(Plan::summary(plan.totals()));
    return blocked ? ExitStatus::failed : ExitStatus::done;
}

} // namespace Commands
