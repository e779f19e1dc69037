#pragma once

#include "Destination.h"
#include "PlanItem.h"
#include "layout/base/ItemKey.h"
#include "tree/FolderStructure.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class FilledLayout;

struct PlanTotals {
    qsizetype newItems = 0;
    qsizetype present = 0;
    qsizetype blocked = 0;
    qsizetype warned = 0; // items with at least one warning, whatever their status
    // Items with a warning of the destination's rules, counted apart under its word.
    qsizetype destinationWarned = 0;
    QString destinationWord; // « OneDrive »; empty for a local disk
};

// The counts of a summary, in its order; the last only for a destination other than a local disk.
enum class PlanCount { New, Present, Blocked, Warned, DestinationWarned };

// What a run of the layout under a chosen directory would meet, found by looking at the disk
// without changing anything on it: for each folder and file, whether the run makes it, finds
// it already there, or would stop at it, and what the user should know of it.
//
// An entry below a blocked folder (or a blocked chosen directory) is blocked too: the run
// cannot reach it. Every other entry is judged as if the run got to it, so one check shows
// every obstacle, not just the first.
class Plan
{
public:
    // Reads the disk, writes nothing. The tree must stay unchanged while the plan is used:
    // its items are keyed by the addresses of its folders.
    // The destination's rules are applied beyond the disk's own (none for a local disk).
    static Plan check(const Folders& roots, const QString& chosenDirectory,
                      const Destination& destination = {});
    // The plan of a filled-in layout, its items keyed by the items as written: a repeated item's
    // copies share its key, and find() gives the copy worst off. A name that cannot be made as
    // filled in is blocked, with the reason.
    static Plan check(const FilledLayout& filled, const QString& chosenDirectory,
                      const Destination& destination = {});
    // The same as long work: `progress` counts the items looked at; nothing once `cancelled`
    // turns true.
    static std::optional<Plan> check(const FilledLayout& filled, const QString& chosenDirectory,
                                     const std::atomic<bool>& cancelled,
                                     std::atomic<qint64>& progress,
                                     const Destination& destination = {});

    // The chosen directory itself, keyed by no folder.
    const PlanItem& chosen() const { return chosen_; }
    // Every folder and file, in the order of a run.
    const std::vector<PlanItem>& items() const { return items_; }
    const Destination& destination() const { return destination_; }
    // What the destination says of the whole tree, once: « les droits et les dates de création
    // ne sont pas conservés ».
    const QStringList& notes() const { return notes_; }
    // nullptr for a key of no item of this plan.
    const PlanItem* find(const ItemKey& key) const;
    PlanTotals totals() const;

    // « 12 nouveaux, 30 déjà présents, 1 bloqué, 2 avertissements », then, for a destination
    // other than a local disk, « 12 avertissements pour OneDrive »
    static QString summary(const PlanTotals& totals);
    // One count of the summary: « 1 bloqué »
    static QString countText(PlanCount which, const PlanTotals& totals);
    // « nouveau », « déjà présent », « bloqué »
    static QString statusText(PlanStatus status);
    static QStringList warningTexts(PlanWarnings warnings);
    // The same, each unknown token told by name.
    static QStringList warningTexts(const PlanItem& item);
    // The reason, then each warning: the text of a mark's tooltip and accessible description.
    static QString details(const PlanItem& item);
    // One line for a console: « bloqué : /tmp/x/a.txt — un tube nommé occupe cette place »
    static QString describe(const PlanItem& item);

private:
    Plan(PlanItem chosen, std::vector<PlanItem> items);
    struct Steps;
    static Plan checked(const Folders& roots, const QString& chosenDirectory,
                        const Destination& destination, const FilledLayout* filled,
                        const Steps* steps = nullptr);

    PlanItem chosen_;
    Destination destination_;
    QStringList notes_;
    std::vector<PlanItem> items_;
    QHash<ItemKey, std::size_t> indexByKey_;
};
