#pragma once

#include <QString>
#include <QStringList>

// One command's arguments, checked for number and options by Cli.
struct CliRequest {
    QString first;  // LAYOUT (create, check), FOLDER (capture) or IN (convert)
    QString second; // FOLDER (create, check), LAYOUT (capture) or OUT (convert)
    bool allowOutside = false;
    QString format;       // the value of --format; empty when not given
    QStringList values;   // each --valeur, « Libellé=texte »
    QString date;         // --date, AAAA-MM-JJ; empty: today
    QString modelsFolder; // --dossier, or the one the window uses: where « modele:NOM » looks
    bool eachSubfolder = false; // compare --chaque-sous-dossier
    QString report;             // compare --csv; empty when not given
    QString table;              // --lignes: a table of values, one tree per row; empty: one tree
    bool withContents = false;  // capture --contenus
    QString target; // --cible: auto (the folder's own destination), local, onedrive, reseau, fat
};
