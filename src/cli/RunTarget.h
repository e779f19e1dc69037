#pragma once

#include "CliRequest.h"
#include "layout/plan/Destination.h"

class Plan;

// Where a console run lands (--cible, or the chosen folder's own destination), and how the
// console tells it.
namespace RunTarget
{
Destination of(const CliRequest& request);
// « Destination : clé USB (exFAT) », then each note the destination has for the whole tree.
void tell(const Plan& plan);
} // namespace RunTarget
