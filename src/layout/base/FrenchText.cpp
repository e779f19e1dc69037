/*
 * Words numbers and counts for messages, grouping digits by hand so that no locale intervenes.
 */
#include "FrenchText.h"

namespace FrenchText
{

QString number(qint64 n)
{
    QString text = QString::number(n);
    // A minus sign is no digit: -123456 becomes -123 456, while -123 gets no space after its sign.
    const qsizetype firstDigit = n < 0 ? 1 : 0;
    for (qsizetype i = text.size() - 3; i > firstDigit; i -= 3)
        text.insert(i, QLatin1Char(' '));
    return text;
}

QString count(qint64 n, const QString& singular, const QString& plural)
{
    return number(n) + QLatin1Char(' ') + (n > -2 && n < 2 ? singular : plural);
}

QString foldersAndFiles(qint64 folders, qint64 files)
{
    return count(folders, QStringLiteral("dossier"), QStringLiteral("dossiers")) +
           QStringLiteral(" et ") +
           count(files, QStringLiteral("fichier"), QStringLiteral("fichiers"));
}

} // namespace FrenchText
