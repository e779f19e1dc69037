#pragma once

#include "PlanItem.h"

#include <QStringList>
#include <vector>

// The warnings that the names of one folder's contents (its subfolders, then its files) give
// each other: Duplicate for a name that another one repeats exactly, CaseCollision for one
// that another one repeats in other case.
std::vector<PlanWarnings> siblingWarnings(const QStringList& names);
