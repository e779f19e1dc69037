#pragma once

#include "layout/base/InputError.h"

// Arguments that make no command: shown as they are, with a pointer to --help.
class UsageError : public InputError
{
    using InputError::InputError;
};
