#pragma once

#include "tree/FolderStructure.h"

#include <QString>
#include <QStringList>
#include <vector>

// One thing a layout asks before a run: a text (« {saisie=Client} »), a choice
// (« {choix=Type=Photo;Vidéo} ») or the question of optional folders (« Avec vidéos ? »).
struct FormField {
    enum class Kind { input, choice, question };
    Kind kind = Kind::input;
    QString label;     // as first written
    QString key;       // folded: one field per label, however many names use it
    QString fallback;  // an input's default, a choice's first item; empty: none
    QStringList items; // a choice's items
};

// What a layout asks, in the order of first use in a run; and whether its names take the date.
struct FormFields {
    std::vector<FormField> fields;
    bool usesDate = false;
    // Some name holds a brace: filling in may change it, or find it cannot be made.
    bool hasTokens = false;

    bool needsForm() const { return usesDate || !fields.empty(); }
    static FormFields of(const Folders& roots);
};
