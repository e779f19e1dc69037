#pragma once

#include "InputError.h"

// Output that could not be written: a file the user keeps (nothing of the previous file was
// lost), or the console's standard output. The message is French and says where and why.
class OutputError : public InputError
{
    using InputError::InputError;
};
