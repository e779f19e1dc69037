#pragma once

#include <QString>

// Numbers and counts as the messages write them: « 1 234 dossiers », « 1 fichier ».
namespace FrenchText
{
// Digits grouped by thousands with a plain space, whatever the user's locale: « 1 234 567 ».
QString number(qint64 n);

// The number and the noun phrase that agrees with it; in French 0 and 1 take the singular.
QString count(qint64 n, const QString& singular, const QString& plural);

// « 3 dossiers et 1 fichier »
QString foldersAndFiles(qint64 folders, qint64 files);
} // namespace FrenchText
