/*
 * Words the outcome of a capture as one French sentence: folders and files come first whatever
 * their counts, then what was left out, if anything was.
 */
#include "CaptureResult.h"

#include "FrenchText.h"

QString CaptureResult::message() const
{
    using FrenchText::count;
    QString text = QStringLiteral("%1 et %2 importés")
                       .arg(count(folders, QStringLiteral("dossier"), QStringLiteral("dossiers")),
                            count(files, QStringLiteral("fichier"), QStringLiteral("fichiers")));
    // The two extra clauses are independent of each other; a count of zero adds no clause.
    if (unreadableFolders > 0)
        text +=
            QStringLiteral(" ; ") + count(unreadableFolders, QStringLiteral("dossier illisible"),
                                          QStringLiteral("dossiers illisibles"));
    if (folderLinks > 0)
        text += QStringLiteral(" ; ") + count(folderLinks,
                                              QStringLiteral("lien vers un dossier ignoré"),
                                              QStringLiteral("liens vers des dossiers ignorés"));
    return text;
}
