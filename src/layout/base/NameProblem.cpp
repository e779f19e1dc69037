/*
 * Words a problem in French from its kind and its two strings, borrowing the text of some kinds
 * from shared failure messages.
 */
#include "NameProblem.h"

#include "FailureReason.h"
#include "tree/CreationError.h"

QString NameProblem::text() const
{
    switch (kind) {
    case Kind::missingValue:
        return QStringLiteral("valeur manquante : ") + subject;
    case Kind::separatorInValue:
        // Both arguments go into one arg() call, so that a "%2" typed inside the label is not
        // itself replaced by the separator.
        return QStringLiteral("la valeur de « %1 » contient « %2 »").arg(subject, detail);
    case Kind::misusedKeyword:
        return subject + QStringLiteral(" : ") + detail;
    case Kind::emptyName:
        return QStringLiteral("nom vide");
    case Kind::leavesFolder:
        return QStringLiteral("le nom sort de son dossier");
    case Kind::controlCharacter:
        return failureReason(CreationError::controlCharacterInName);
    case Kind::nameTooLong:
        return failureReason(CreationError::nameTooLong);
    case Kind::contentNotText:
        return QStringLiteral("le contenu n'est pas du texte UTF-16 valide");
    case Kind::unwritableCharacter:
        return QStringLiteral("le caractère « %1 » ne peut pas s'écrire en %2 dans le contenu")
            .arg(subject, detail);
    case Kind::notFilledInContent:
        return QStringLiteral("%1 ne se remplit pas dans un contenu").arg(subject);
    case Kind::contentSource:
        return detail;
    case Kind::windowsName:
        // Leaves the switch instead of returning in it, so that the function ends on a return;
        // without a default, compilers can warn about a kind left out.
        break;
    }
    return windowsNameRefusal();
}
