#pragma once

#include "FillValues.h"
#include "layout/base/ItemKey.h"
#include "layout/base/NameProblem.h"
#include "tree/FolderStructure.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// What is worth telling of one filled-in name.
struct FillNote {
    std::optional<NameProblem> error; // why the name cannot be made as filled in
    QStringList unknownTokens;        // braces that hold no variable, kept as written
};

// A filled-in item that cannot be made: where it would be, below the chosen directory, and why.
struct FillError {
    ItemKey item;
    QString path;
    NameProblem problem;

    QString reason() const { return problem.text(); }
};

struct CompiledNames;

// Names read once and kept for later fills: a form that fills the same layout at every keystroke
// reads each name once, not at every fill. What a name is filled in with is never kept.
class NameCache
{
public:
    NameCache();
    ~NameCache();
    NameCache(const NameCache&) = delete;
    NameCache& operator=(const NameCache&) = delete;

private:
    friend class Filler;
    std::unique_ptr<CompiledNames> names_;
};

// A layout with its names filled in: the plain copy that the plan and the run work on, and,
// for each of its items, the item as written that it comes from. The layout itself keeps its
// tokens; a repeated item stands for several copies here, an optional folder whose question is
// answered no for none.
class FilledLayout
{
public:
    // Without a cache, the names are read for this fill alone.
    static FilledLayout fill(const Folders& roots, const FillValues& values,
                             NameCache* cache = nullptr);

    const Folders& roots() const { return roots_; }
    // Hands the filled-in roots over, to be joined with other fills' in one run; sources, notes
    // and errors go on naming their items, which keep their addresses.
    Folders takeRoots() { return std::move(roots_); }
    // The item of the layout a filled-in item comes from.
    ItemKey sourceOf(const ItemKey& filled) const;
    // nullptr when there is nothing to tell.
    const FillNote* noteOf(const ItemKey& filled) const;
    // Filled-in items that cannot be made, in the order of a run.
    const std::vector<FillError>& errors() const { return errors_; }
    // Labels that have neither a value nor a default, once each, in order.
    const QStringList& missingLabels() const { return missingLabels_; }
    // The layout would make more items than anyone means: nothing beyond is filled in.
    bool isTooLarge() const { return tooLarge_; }
    bool canRun() const { return errors_.empty() && !tooLarge_; }

private:
    friend class Filler;
    struct Origin {
        const FolderStructure* source = nullptr;
        std::vector<std::size_t> files; // the source index of each filled file
    };

    Folders roots_;
    std::unordered_map<const FolderStructure*, Origin> origins_;
    QHash<ItemKey, FillNote> notes_;
    std::vector<FillError> errors_;
    QStringList missingLabels_;
    bool tooLarge_ = false;
};
