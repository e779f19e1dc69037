#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What a name with variables becomes, filled in on its own for someone reading the layout: on
// `date`, every input at its default and every choice at its first item. A token that needs
// what a name alone cannot tell (a value without a default, the folder above, the entries on
// the disk) is kept as written. A repeated name is told by its first and last names, so that a
// preview costs the same however many copies the name stands for. `boundAbove` holds what the
// repeats of the folders above bind (« mois » for « {mois=09..06} »): a token that takes its
// value from one of them differs from copy to copy and is kept as written too.
namespace NamePreview
{
// « Nom final : 2027 - Photos », « Noms finaux : 01 - Janvier … 12 - Décembre (×12) »
QString line(QStringView name, const QDate& date, const QStringList& boundAbove = {});
} // namespace NamePreview
