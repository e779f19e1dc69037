#pragma once

#include "CliRequest.h"
#include "ExitStatus.h"

// The commands of quimbel-cli. Each throws InputError when its input cannot be read
// (before anything is created) and UsageError for arguments it cannot use.
namespace Commands
{
ExitStatus create(const CliRequest& request);
ExitStatus check(const CliRequest& request);
ExitStatus compare(const CliRequest& request);
ExitStatus capture(const CliRequest& request);
ExitStatus convert(const CliRequest& request);
ExitStatus values(const CliRequest& request);
ExitStatus models(const CliRequest& request);
} // namespace Commands
