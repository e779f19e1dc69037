#pragma once

#include "ExitStatus.h"

#include <QByteArrayList>
#include <QStringList>

// The command line of quimbel-cli: reads the arguments, runs the command they name and turns
// whatever stops it into a French message on standard error and an exit status.
namespace Cli
{
// `arguments` as QCoreApplication::arguments() gives them, the program first; `rawArguments`
// the bytes they were decoded from where the system gives bytes (argv on POSIX), else nothing.
ExitStatus run(const QStringList& arguments, const QByteArrayList& rawArguments = {});
} // namespace Cli
