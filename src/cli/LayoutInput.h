#pragma once

#include "layout/files/LayoutFormat.h"

#include <QString>

// What quimbel-cli reads a tree from: a layout file, or any listing that Listing reads (indented
// text, GNU tree or Windows tree outputs), told apart by their content.
namespace LayoutInput
{

// `path` "-" reads standard input; « modele:NOM » the model of the library of that name
// (ModelLibrary::find), shipped or in `modelsFolder`. Throws InputError, naming the input, when it
// cannot be read or holds no tree either reader takes. How a listing's text was read, when it had
// to be guessed or mended (see ListingEncoding.h), goes to standard error, and so does the reading
// of leaves that a GNU tree listing leaves undecided (as files; see Listing::BareLeaves).
Folders read(const QString& path, const QString& modelsFolder);
} // namespace LayoutInput
