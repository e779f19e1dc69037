/*
 * Words the outcome of a folder capture from the counts and lists it gathered. message() builds
 * one sentence of totals, while refusals() gives the details behind two of them, the refused names
 * and the files kept empty. Both only read the result, so they can be called in either order.
 */
#include "CaptureResult.h"

#include "layout/base/FrenchText.h"

QString CaptureResult::message(const QString& participle) const
{
    using FrenchText::count;
    QString text = FrenchText::foldersAndFiles(folders, files) + u' ' + participle;
    // Each clause brings its own separator and appears only when its count is above zero: 2
    // unreadable folders add « ; 2 dossiers illisibles », none adds nothing.
    if (unreadableFolders > 0)
        text +=
            QStringLiteral(" ; ") + count(unreadableFolders, QStringLiteral("dossier illisible"),
                                          QStringLiteral("dossiers illisibles"));
    if (folderLinks > 0)
        text += QStringLiteral(" ; ") + count(folderLinks,
                                              QStringLiteral("lien vers un dossier ignoré"),
                                              QStringLiteral("liens vers des dossiers ignorés"));
    if (!refusedNames.isEmpty())
        text += QStringLiteral(" ; ") + count(refusedNames.size(),
                                              QStringLiteral("nom refusé (texte invalide)"),
                                              QStringLiteral("noms refusés (texte invalide)"));
    if (litter > 0)
        text +=
            QStringLiteral(" ; ") + count(litter, QStringLiteral("fichier système laissé de côté"),
                                          QStringLiteral("fichiers système laissés de côté"));
    if (!emptied.isEmpty())
        text += QStringLiteral(" ; ") + count(emptied.size(), QStringLiteral("fichier gardé vide"),
                                              QStringLiteral("fichiers gardés vides"));
    return text;
}

QStringList CaptureResult::refusals() const
{
    QStringList lines;
    for (const QString& path : refusedNames)
        lines << QStringLiteral("Nom refusé, ce n'est pas du texte valide : %1").arg(path);
    // The entries of `emptied` are already complete lines, path and reason included, so they
    // follow the refused names unchanged.
    return lines + emptied;
}
