#include "NameProblem.h"

#include "FailureReason.h"
#include "tree/CreationError.h"

QString NameProblem::text() const
{
    switch (kind) {
    case Kind::missingValue:
        return QStringLiteral("valeur manquante : ") + subject;
    case Kind::separatorInValue:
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
    case Kind::windowsName:
        break;
    }
    return windowsNameRefusal();
}
