#pragma once

#include "CliRequest.h"
#include "layout/filling/FilledLayout.h"

// The values of a console run (--valeur, --date) and the layout filled in with them. A label the
// layout does not ask, a date or an answer it cannot read, a label left without a value or a
// default, and a name that cannot be made as filled in all throw InputError, naming each one,
// before anything is created, `outcome` closing the lines that name them.
namespace RunValues
{
FilledLayout filled(const Folders& roots, const CliRequest& request,
                    const QString& outcome = QStringLiteral("Rien n'a été créé."));
// The values alone, labels left without one included.
FillValues values(const Folders& roots, const CliRequest& request);
} // namespace RunValues
