#pragma once

#include "tree/CreationRecord.h"

#include <QString>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

struct FolderStructure;

// The outcome of one creation run: how far it got, what it made, what was already there, and
// how it ended. The window, the console program and the benchmark run the same way.
struct CreationReport {
    qint64 total = 0; // entries of the tree
    qint64 done = 0;
    qint64 foldersMade = 0;
    qint64 filesMade = 0;
    qint64 present = 0;
    bool cancelled = false;
    QString failedPath;    // native separators; empty when the run did not fail on an entry
    QString failureReason; // French; set on every failure
    CreationRecord record;

    bool succeeded() const { return failureReason.isEmpty() && !cancelled; }
    // « Structure créée avec succès ! », « Échec de la création : … — accès refusé », …
    QString message() const;
    // « 12 dossiers et 30 fichiers créés ; 4 déjà présents »
    QString summary() const;
    // « 50 arborescences : » before `rest`, for a run or a check of many trees at once.
    static QString ofTrees(std::size_t trees, const QString& rest);

    // Creates `roots` under `parentPath` as one run, in order, stopping at the first failure
    // or when `cancelled` turns true; `progress` counts the entries handled. With
    // `chosenIdentity`, only into that very folder, which must stand at `parentPath` (see
    // createFolders).
    static CreationReport run(const Folders& roots, const QString& parentPath,
                              const std::atomic<bool>& cancelled, std::atomic<qint64>& progress,
                              const std::optional<FileIdentity>& chosenIdentity = std::nullopt);
};
