#pragma once

#include "tree/FileIdentity.h"
#include "tree/FolderStructure.h"

#include <QString>
#include <array>
#include <vector>

// One way a folder on disk departs from its layout.
struct Difference {
    enum class Kind {
        missing,             // the layout has it, the disk has nothing of that name
        extra,               // the disk has it inside a folder of the layout, the layout does not
        fileInsteadOfFolder, // the layout has a folder, the disk a file of that name
        folderInsteadOfFile,
        nameDiffers,   // the same entry, its name differing only in case or accents
        unreadable,    // a folder of the layout that the disk has but will not list
        unmatchedRoot, // a subfolder of the chosen folder that no root of the layout matches
        unfillable,    // a subfolder whose name gives a value that cannot make a name
    };
    static constexpr int kindCount = 8;

    Kind kind = Kind::missing;
    // From the chosen folder, joined with "/", named as the layout names it (an extra entry by
    // its name on disk); in « each subfolder » mode the tree's first name is the subfolder's.
    QString path;
    // The entry's name on disk when it is not the layout's name; empty otherwise.
    QString diskName;

    // « manquant », « en trop »…
    static QString label(Kind kind);
};

// How many differences of each kind.
struct DifferenceCounts {
    std::array<qsizetype, Difference::kindCount> byKind{};

    void add(Difference::Kind kind) { ++byKind[std::size_t(kind)]; }
    void add(const DifferenceCounts& other);
    qsizetype total() const;
    // « aucune différence », or « 3 différences : 1 manquant, 2 en trop ».
    QString summary() const;
};

// The differences found below one root folder of the layout, or one subfolder of the chosen
// folder, in the order of a run: what a folder has too many comes after its files, in natural
// order.
struct TreeComparison {
    QString name; // the root's name, filled in; in « each subfolder » mode the subfolder's
    std::vector<Difference> differences;
    DifferenceCounts counts;
    // The filled-in root compared with the disk: one of the roots given to the comparison, or
    // one of the report's own in « each subfolder » mode; none for a subfolder no root matches,
    // or whose name gives a value that cannot make a name: nothing is ever completed there.
    const FolderStructure* filledRoot = nullptr;

    void add(Difference difference);
};

// What a comparison of folders with their layout found, tree by tree.
struct ComparisonReport {
    std::vector<TreeComparison> trees;
    // In « each subfolder » mode, the roots filled in for the subfolders, which the trees'
    // filledRoot point to: what completing the folders needs.
    Folders filledRoots;
    // The chosen folder that was read: a completion goes into that folder only, never into
    // another one put at its path since.
    FileIdentity folderIdentity;

    DifferenceCounts totals() const;
    bool matches() const { return totals().total() == 0; }
};
