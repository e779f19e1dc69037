#pragma once

#include "tree/CreationRecord.h"

#include <QString>
#include <QtGlobal>
#include <atomic>

// The outcome of undoing a run, as the window tells it: what was removed, what was kept because
// it changed since the run, and what a stop left on the disk for a later undo.
struct UndoReport {
    UndoResult result;

    bool stopped() const { return result.left > 0; }
    // « Création annulée : 12 éléments supprimés », « Annulation arrêtée : 40 000 éléments
    // supprimés, 60 000 laissés », each followed by what was kept, if anything was, and by one
    // line for each file written with a content and changed since (« …/Devis.xlsx — modifié
    // depuis la création : gardé »).
    QString message() const;

    // Undoes what `record` still holds, deepest first, stopping when `cancelled` turns true;
    // `progress` counts the entries handled.
    static UndoReport run(CreationRecord& record, const std::atomic<bool>& cancelled,
                          std::atomic<qint64>& progress);
};
