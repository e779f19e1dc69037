#pragma once

#include <QString>

// Why a name filled in with values cannot be made, by kind, so that code tells problems apart
// without reading their words; text() words them, in French, in this one place.
struct NameProblem {
    enum class Kind {
        missingValue,     // `subject`: the label without a value
        separatorInValue, // `subject`: the label; `detail`: the separator its value holds
        misusedKeyword,   // `subject`: the token as written; `detail`: why
        emptyName,
        leavesFolder,
        controlCharacter,
        nameTooLong,
        windowsName,
    };

    Kind kind;
    QString subject;
    QString detail;

    // « valeur manquante : Client », « la valeur de « Client » contient « / » », « nom vide »…
    QString text() const;
    friend bool operator==(const NameProblem&, const NameProblem&) = default;
};
