#pragma once

#include "tree/FolderStructure.h"

#include <QString>
#include <QStringList>
#include <memory>

// What a folder capture brought in: the captured folder as one new root folder, and what the
// message reports of it.
struct CaptureResult {
    std::unique_ptr<FolderStructure> root;
    qint64 folders = 0;           // every folder added: the root and the unreadable ones included
    qint64 files = 0;             // links that do not lead to a folder included
    qint64 unreadableFolders = 0; // added, but empty
    qint64 folderLinks = 0;       // links to folders, left out
    // Paths of the entries left out because their names are not text (see FolderEntries), as
    // the capture was given its folder, with native separators and escaped as EscapedText.h
    // says.
    QStringList refusedNames;
    // Captured with contents: Office's and the file managers' litter left out, and the files
    // kept empty, each with why (« …/film.mp4 : plus de 16 Mio, gardé vide »).
    qint64 litter = 0;
    QStringList emptied;

    // « 1 234 dossiers et 5 678 fichiers importés ; 2 dossiers illisibles », with the
    // participle that names what was done: « importés » in a layout, « capturés » to a file.
    QString message(const QString& participle = QStringLiteral("importés")) const;
    // One line for each refused name: « Nom refusé, ce n'est pas du texte valide : … », then
    // one for each file kept empty.
    QStringList refusals() const;
};
