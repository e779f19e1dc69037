#pragma once

#include "CliRequest.h"
#include "layout/filling/ManyTrees.h"

// A console run over a table (--lignes): the layout filled in once per row, with --valeur and
// --date for the labels without a column. Columns left aside are named on standard error; so is
// each problem of each row, « ligne 3 : valeur manquante : Client », and then InputError is thrown
// before anything is created.
namespace RunRows
{
ManyTreesRun filled(const Folders& roots, const CliRequest& request);
} // namespace RunRows
