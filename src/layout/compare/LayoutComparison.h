#pragma once

#include "ComparisonReport.h"
#include "layout/filling/FillValues.h"
#include "tree/FolderStructure.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

// Compares folders on disk with the layout they were made from, reading them and touching
// nothing. Each folder is listed once, by one read of its entries (no look at each entry where
// the listing tells its type); links are never followed (a link to a folder counts as nothing).
// Below a folder of the layout, what the disk has and the layout does not is « en trop », but
// only there: what stands beside the roots in the chosen folder is none of the layout's
// business. A missing or extra folder is one difference, not one per entry it holds. Names that
// differ only in case or accents are one entry, with its name on disk; spaces, and everything
// else Windows tells apart, keep names apart. Safe to run on a worker thread.
namespace LayoutComparison
{
// Called on the comparing thread with the number of entries read so far, each time at least
// this many more have been read.
inline constexpr qint64 progressStep = 1000;
using Progress = std::function<void(qint64 entriesRead)>;

// Each root of a filled-in layout (FilledLayout::roots()) with the folder of its name in
// `folder`, one tree per root; the report keeps the identity of `folder` as it was read. Nothing
// when `cancelled` was found true (checked before each folder is read). Throws InputError when
// `folder` cannot be read.
std::optional<ComparisonReport> compare(const Folders& filledRoots, const QString& folder,
                                        const Progress& progress,
                                        const std::atomic<bool>& cancelled);

// « Each subfolder »: every subfolder of `folder`, in natural order, with the first root of the
// layout as written whose RootPattern its name matches, the layout filled in with `values` and
// what the subfolder's name gives the root's labels; one tree per subfolder, a subfolder no
// root matches being one difference. A subfolder whose name gives a value that makes no name
// in its root (« Client .. » giving « .. ») is one difference too, « nom impossible à
// compléter », compared with nothing and never completed. Files beside the subfolders are left
// aside. The report keeps the identity of `folder` as it was read, for the completion.
std::optional<ComparisonReport> compareEachSubfolder(const Folders& roots, const FillValues& values,
                                                     const QString& folder,
                                                     const Progress& progress,
                                                     const std::atomic<bool>& cancelled);

// The labels that neither `values` nor a default fill, leaving out those a root's name gives
// in « each subfolder » mode: without a value for them, names below cannot be filled in.
QStringList labelsLeftOpen(const Folders& roots, const FillValues& values);
} // namespace LayoutComparison
