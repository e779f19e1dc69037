/*
 * Works out a run's destination from --cible and the chosen folder, using the system's volumes,
 * and prints a plan's destination before its notes.
 */
#include "RunTarget.h"

#include "Console.h"
#include "layout/plan/Plan.h"
#include "layout/plan/VolumeProbe.h"

namespace RunTarget
{

Destination of(const CliRequest& request)
{
    return Destination::resolve(request.target, request.second, VolumeProbe::system());
}

void tell(const Plan& plan)
{
    Console::out(plan.destination().line());
    for (const QString& note : plan.notes())
        Console::out(note);
}

} // namespace RunTarget
