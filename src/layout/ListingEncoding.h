#pragma once

#include <QByteArray>
#include <QString>

// The text of a listing as editors, shells and cmd save it: UTF-8 with or without a byte order
// mark, UTF-16 little or big endian with one, and otherwise, for bytes that are not UTF-8, the
// console code page that cmd writes with `tree /f > liste.txt`. That is 850 on a French
// Windows; 437 agrees with it on every character tree draws and on the common accented
// letters, so reading 850 serves both.
namespace ListingEncoding
{
// Throws InputError naming the line when the bytes contradict their byte order mark, or hold a
// character no name can carry (NUL, half of a UTF-16 pair).
QString decode(const QByteArray& bytes);
} // namespace ListingEncoding
