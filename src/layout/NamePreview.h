#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What a name with variables becomes, filled in on its own for someone reading the layout: on
// `date`, every input at its default and every choice at its first item. A token that needs
// what a name alone cannot tell (a value without a default, the folder above, the entries on
// the disk) is kept as written. A repeated name is told by its first and last names, so that a
// preview costs the same however many copies the name stands for.
namespace NamePreview
{
// The first and the last final name (one only when the name is not repeated).
QStringList firstAndLast(QStringView name, const QDate& date);
// « Nom final : 2027 - Photos », « Noms finaux : 01 - Janvier … 12 - Décembre (×12) »
QString line(QStringView name, const QDate& date);
} // namespace NamePreview
