#pragma once

#include <QByteArrayView>
#include <QString>

// The text of a listing that is not UTF-8. On Windows it comes from one of two code pages: 850,
// which cmd writes (`tree /f > liste.txt` on a French Windows; 437 agrees with it on every
// character tree draws and on the common accented letters), and Windows-1252, which an older
// Notepad saves. Both read any bytes, into different characters: « été » saved by Notepad reads
// « ÚtÚ » as 850, and the « ├─── » of tree reads « ÃÄÄÄ » as 1252. The reading that holds fewer
// unlikely characters is taken, 850 when they tie.
namespace LegacyEncoding
{
struct Reading {
    QString text;
    QString encoding; // « page de code 850 » or « Windows-1252 », for messages
};

Reading read(QByteArrayView bytes);
// What a spreadsheet saves on Windows, where cmd plays no part.
QString fromWindows1252(QByteArrayView bytes);
} // namespace LegacyEncoding
