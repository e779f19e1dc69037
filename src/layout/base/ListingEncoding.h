#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The text of a listing as editors, shells and cmd save it: UTF-8 with or without a byte order
// mark, UTF-16 little or big endian with one, and otherwise, for bytes that are not UTF-8, the
// code page of cmd or of an older Notepad (see LegacyEncoding.h). A text that is UTF-8 but for a
// few bytes is still read as UTF-8, each bad byte as U+FFFD.
namespace ListingEncoding
{
// Throws InputError naming the line when the bytes contradict their byte order mark, or hold a
// character no name can carry (NUL, half of a UTF-16 pair). `note`, when given, is set to what
// the user must be told of the reading, in French, or emptied when there is nothing to tell:
// « Liste lue en Windows-1252 », « Liste lue en page de code 850 », or « Liste lue en UTF-8 ;
// lignes 4 et 7 : octets non UTF-8 remplacés par « � » », as names that hold U+FFFD are not
// the names that were meant.
QString decode(const QByteArray& bytes, QString* note = nullptr);
// The text of bytes that are UTF-8 throughout, a leading U+FEFF kept as a character; null when
// they are not (an overlong form, a surrogate, a cut sequence…).
std::optional<QString> fromUtf8(QByteArrayView bytes);
} // namespace ListingEncoding
