#pragma once

#include <QString>

// Why a name filled in with values (or a file's content) cannot be made, by kind, so that code
// tells problems apart without reading their words; text() words them, in French, in this one
// place.
struct NameProblem {
    enum class Kind {
        missingValue,     // `subject`: the label without a value
        separatorInValue, // `subject`: the label; `detail`: the separator its value holds
        misusedKeyword,   // `subject`: the token as written; `detail`: why
        emptyName,
        leavesFolder,
        controlCharacter,
        nameTooLong,
        // A file's content, filled in as names are:
        contentNotText,      // a file marked to fill that is no text
        unwritableCharacter, // `subject`: the character; `detail`: the content's encoding
        notFilledInContent,  // `subject`: a repeat or {suivant}, which make no sense in a text
        contentSource,       // `detail`: why the content's source cannot be read
        windowsName,
    };

    Kind kind;
    QString subject;
    QString detail;

    // « valeur manquante : Client », « la valeur de « Client » contient « / » », « nom vide »…
    QString text() const;
    friend bool operator==(const NameProblem&, const NameProblem&) = default;
};
