#pragma once

#include "InputError.h"
#include "LayoutFormat.h"

#include <QString>

// Layout files on disk. Reading refuses what LayoutFormat refuses, and files over the size
// limit; saving goes through a temporary file and a rename, so that a failure leaves the
// previous file whole.
namespace LayoutFile
{
class SaveError : public InputError
{
    using InputError::InputError;
};

// Throws InputError, whose message names the file and what is wrong.
LayoutFormat::Folders load(const QString& path);
// Throws SaveError: « Échec de l'enregistrement : » followed by the path and the reason.
void save(const QString& path, const LayoutFormat::Folders& folders);
} // namespace LayoutFile
