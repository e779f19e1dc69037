/*
 * Compares a folder on disk with layout roots and reports the differences tree by tree. One mode
 * pairs the filled-in roots with the entries of the chosen folder; the other takes each subfolder,
 * finds the root whose name pattern it matches, and fills that root in with the captured values.
 * Both then walk the layout, not the disk: each folder met is opened, read and paired with its
 * entries, and those pairings wait in its Visit until the walk reaches its children. Cancelling
 * gives no report.
 */
#include "LayoutComparison.h"

#include "EntryPairing.h"
#include "RootPattern.h"
#include "layout/base/FoldedText.h"
#include "layout/base/InputError.h"
#include "layout/base/NaturalOrder.h"
#include "layout/files/FolderReader.h"
#include "layout/filling/FilledLayout.h"
#include "tree/DiskEntries.h"
#include "tree/TreeWalk.h"

#include <QDir>
#include <QSet>
#include <array>
#include <filesystem>
#include <memory>

namespace
{

std::vector<NamedEntry> entriesOf(const std::vector<std::string>& folders,
                                  const std::vector<std::string>& files)
{
    // The entries point to the names given, so both vectors must outlive them and must not be
    // sorted or resized meanwhile.
    std::vector<NamedEntry> entries;
    entries.reserve(folders.size() + files.size());
    for (const std::string& name : folders)
        entries.push_back({&name, true});
    for (const std::string& name : files)
        entries.push_back({&name, false});
    return entries;
}

// A folder of the layout as the walk hands it to what it holds.
struct Visit {
    // Shared because the chosen folder's reader serves one tree after another.
    std::shared_ptr<FolderReader> reader;
    // visitFolder() knows a root by its parent's path being empty.
    QString path; // empty: the chosen folder
    // In the order of the layout folder's own subfolders and files, so that the walk's index finds
    // the pairing of each.
    std::vector<Pairing> subfolders;
    std::vector<Pairing> files;
    std::vector<QString> extras; // the paths of what the disk has and the layout does not
};

QString joined(const QString& path, const std::string& name)
{
    return path + u'/' + QString::fromStdString(name);
}

// The differences of one tree after another, walked in the order of a run.
class Comparer
{
public:
    Comparer(const LayoutComparison::Progress& progress, const std::atomic<bool>& cancelled)
        : progress_(progress), cancelled_(cancelled)
    {
    }

    // `root` with the entry of the chosen folder it is paired with. In « each subfolder » mode
    // (`byPattern`) the tree and its paths take the subfolder's name, which the root's matches.
    void compareTree(const FolderStructure& root, const std::shared_ptr<FolderReader>& chosen,
                     Pairing pairing, const QString& treeName, bool byPattern)
    {
        // The report keeps the address of the root, which must therefore outlive it.
        report_.trees.push_back({treeName, {}, {}, &root});
        // Points into a vector that may move when it grows: it holds for this walk only, during
        // which no tree is added, and is set again for the next.
        tree_ = &report_.trees.back();
        byPattern_ = byPattern;
        // The walk gets a single root, at index 0, so its pairing is the only one here whatever
        // the root's place in the layout.
        Visit chosenFolder{chosen, {}, {std::move(pairing)}, {}, {}};
        walkTree(
            std::array{&root}, std::move(chosenFolder),
            [this](const Visit& parent, const FolderStructure& folder, std::size_t index) {
                return visitFolder(parent, folder, index);
            },
            [this](const Visit& parent, const FolderStructure& folder, std::size_t index) {
                visitFile(parent, folder, index);
            },
            [this](const Visit& own, const FolderStructure&) {
                // Kept until the folder is left, so that they come after the differences of what
                // the layout has in it.
                for (const QString& extra : own.extras)
                    tree_->add({Difference::Kind::extra, extra, {}});
            });
    }

    // A subfolder compared with no root: `kind` says why.
    void addUncompared(const QString& subfolder, Difference::Kind kind)
    {
        report_.trees.push_back({subfolder, {}, {}, nullptr});
        report_.trees.back().add({kind, subfolder, {}});
    }

    void setFolderIdentity(const FileIdentity& identity) { report_.folderIdentity = identity; }

    // A root filled in for one subfolder, which the report keeps.
    void keepRoot(std::unique_ptr<FolderStructure> root)
    {
        // Moving the pointer does not move the structure, so the addresses the trees hold stay
        // good while this list grows.
        report_.filledRoots.push_back(std::move(root));
    }

    bool wasCancelled() const { return stopped_; }
    // Empties the comparer, so it comes last, and after wasCancelled(): a stopped walk leaves a
    // report that covers only part of the folders.
    ComparisonReport take() { return std::move(report_); }

private:
    WalkStep<Visit> visitFolder(const Visit& parent, const FolderStructure& folder,
                                std::size_t index)
    {
        // Looked at once per folder, before the disk is touched; the files of a folder already
        // read are still told.
        if (cancelled_.load()) {
            stopped_ = true;
            return {{}, WalkNext::stop};
        }
        const bool isRoot = parent.path.isEmpty();
        const QString path = isRoot ? tree_->name : joined(parent.path, folder.name);
        const Pairing& pairing = parent.subfolders[index];
        // A folder missing or of the other kind gives one difference and is skipped, so nothing
        // below it is told.
        if (!tellPairing(pairing, path, folder.name, Difference::Kind::fileInsteadOfFolder,
                         isRoot && byPattern_))
            return {{}, WalkNext::skip};
        // Opened by its name on disk, since the layout's name may differ in case or accents and
        // would then not open on every file system.
        std::shared_ptr<FolderReader> reader = parent.reader->openSubfolder(pairing.diskName);
        // Failing to open and failing to list end the same way. A folder whose name also differs
        // has two differences at this path, the unreadable one second.
        const std::optional<FolderEntries> entries = reader ? reader->read() : std::nullopt;
        if (!entries) {
            tree_->add({Difference::Kind::unreadable, path, {}});
            return {{}, WalkNext::skip};
        }
        countRead(*entries);
        Visit own{std::move(reader), path, {}, {}, {}};
        pairEntries(folder, *entries, own);
        return {std::move(own)};
    }

    void visitFile(const Visit& parent, const FolderStructure& folder, std::size_t index)
    {
        const std::string& name = folder.files[index];
        tellPairing(parent.files[index], joined(parent.path, name), name,
                    Difference::Kind::folderInsteadOfFile, false);
    }

    // Tells how the entry `path` (`name` in the layout) stands on disk; true when it is there,
    // of the layout's kind.
    bool tellPairing(const Pairing& pairing, const QString& path, const std::string& name,
                     Difference::Kind otherKind, bool anyName)
    {
        // Stays empty when there is nothing to tell about the name: it is the same, or it is a
        // root matched by pattern, whose name on disk is already the tree's.
        const QString diskName = anyName || pairing.diskName == name
                                     ? QString()
                                     : QString::fromStdString(pairing.diskName);
        if (!pairing.found)
            tree_->add({Difference::Kind::missing, path, {}});
        else if (!pairing.sameKind)
            tree_->add({otherKind, path, diskName});
        else if (!diskName.isEmpty())
            tree_->add({Difference::Kind::nameDiffers, path, diskName});
        return pairing.found && pairing.sameKind;
    }

    void pairEntries(const FolderStructure& folder, const FolderEntries& entries, Visit& own)
    {
        std::vector<std::string> subfolderNames;
        subfolderNames.reserve(folder.subfolders.size());
        for (const auto& subfolder : folder.subfolders)
            subfolderNames.push_back(subfolder->name);
        // The pairing marks the used entries in this list, and what stays unmarked is what the
        // disk has too many.
        std::vector<NamedEntry> disk = entriesOf(entries.folders, entries.files);
        // Folders and files are paired in one call, or a wanted folder could never meet a disk
        // file of its name.
        std::vector<Pairing> pairings =
            EntryPairing::pair(entriesOf(subfolderNames, folder.files), disk);
        // Pairings come in the order wanted, subfolders first: with 2 subfolders and 3 files, 0
        // and 1 are folders, 2 to 4 files.
        const auto filesStart = pairings.begin() + qsizetype(subfolderNames.size());
        // Moved out before the erase below, which destroys the tail.
        own.files.assign(std::make_move_iterator(filesStart),
                         std::make_move_iterator(pairings.end()));
        pairings.erase(filesStart, pairings.end());
        own.subfolders = std::move(pairings);
        std::vector<std::string> extras;
        for (const NamedEntry& entry : disk)
            if (!entry.used)
                extras.push_back(*entry.name);
        if (extras.size() > 1)
            order_.sort(extras);
        for (const std::string& extra : extras)
            own.extras.push_back(joined(own.path, extra));
        // The refused names follow the sorted ones, in the order the reader gave them.
        for (const QString& refused : entries.refused)
            own.extras.push_back(own.path + u'/' + refused);
    }

    void countRead(const FolderEntries& entries)
    {
        entriesRead_ += qint64(entries.folders.size() + entries.files.size());
        // Counts from the last call, not in exact multiples: were the step 1000, folders of 400
        // entries each would give calls at 1200 and 2400. The entries of the chosen folder itself
        // are not counted.
        if (progress_ && entriesRead_ - reported_ >= LayoutComparison::progressStep) {
            reported_ = entriesRead_;
            progress_(entriesRead_);
        }
    }

    // This and the flag below are references, so the caller's objects must outlive the comparer.
    const LayoutComparison::Progress& progress_;
    const std::atomic<bool>& cancelled_;
    NaturalOrder order_;
    ComparisonReport report_;
    TreeComparison* tree_ = nullptr;
    bool byPattern_ = false;
    bool stopped_ = false;
    qint64 entriesRead_ = 0;
    qint64 reported_ = 0;
};

struct ChosenFolder {
    std::shared_ptr<FolderReader> reader;
    FolderEntries entries;
    FileIdentity identity;
};

// The folder's identity is taken before it is read: a folder put at its path later is never
// the one read.
ChosenFolder readChosen(const QString& folder)
{
    const auto unreadable = [&folder] {
        return InputError(QStringLiteral("Impossible de lire le dossier « %1 ».")
                              .arg(QDir::toNativeSeparators(folder)));
    };
    FileIdentity identity;
    // A folder that cannot be opened, has no reader or cannot be listed gives the same message;
    // only file system errors are turned into it here.
    try {
        identity = disk::openChosenFolder(folder.toStdString()).identity();
    } catch (const std::filesystem::filesystem_error&) {
        throw unreadable();
    }
    std::shared_ptr<FolderReader> reader = FolderReader::open(folder);
    std::optional<FolderEntries> entries = reader ? reader->read() : std::nullopt;
    if (!entries)
        throw unreadable();
    return {std::move(reader), std::move(*entries), identity};
}

// The root of `filled` made from `source`, taken out of it; none when `source` is left out.
std::unique_ptr<FolderStructure> takeFilledRoot(FilledLayout& filled, const FolderStructure& source)
{
    // The source is known by its address, so it must be one of the very roots that were filled.
    // Its index is not enough, since a root left out shifts those after it.
    for (std::size_t i = 0; i < filled.roots().size(); ++i)
        if (filled.sourceOf(ItemKey::ofFolder(*filled.roots()[i])).folder == &source)
            return std::move(filled.takeRoots()[i]);
    return nullptr;
}

// Whether the fill made no name for `root` or an item below it: a value gave a name that
// cannot be made, or the layout grew past the limit and was left half filled.
bool cannotBeMade(const FilledLayout& filled, const FolderStructure& root)
{
    if (filled.isTooLarge())
        return true;
    if (filled.errors().empty())
        return false;
    // The fill covers all the roots, so an error counts only if its folder lies in this tree; the
    // walk looks for one.
    QSet<const FolderStructure*> failing;
    for (const FillError& error : filled.errors())
        failing.insert(error.item.folder);
    bool found = false;
    walkTree(
        std::array{&root}, 0,
        [&failing, &found](int, const FolderStructure& folder, std::size_t) {
            // Overwritten at each folder, but the walk stops at the first hit, so the last value
            // is the answer.
            found = failing.contains(&folder);
            return WalkStep<int>{0, found ? WalkNext::stop : WalkNext::inside};
        },
        [](int, const FolderStructure&, std::size_t) {});
    return found;
}

// The root that `subfolder` was made from, filled in with what its name gives; false when none.
// A name of it that the values cannot make makes the subfolder a difference of its own.
bool compareWithItsRoot(Comparer& comparer, const ChosenFolder& chosen,
                        const std::string& subfolder, const Folders& roots,
                        const std::vector<RootPattern>& patterns, const FillValues& values,
                        NameCache& cache)
{
    const QString name = QString::fromStdString(subfolder);
    // Roots are tried in order. One that matches but is left out by the fill does not end the
    // search: the next may still match.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const auto captured = patterns[i].match(name);
        if (!captured)
            continue;
        // A copy for each attempt, so that what one subfolder's name gives never reaches another
        // subfolder or root.
        FillValues filledValues = values;
        filledValues.values.insert(*captured);
        FilledLayout filled = FilledLayout::fill(roots, filledValues, &cache);
        if (std::unique_ptr<FolderStructure> root = takeFilledRoot(filled, *roots[i])) {
            if (cannotBeMade(filled, *root)) {
                comparer.addUncompared(name, Difference::Kind::unfillable);
                return true;
            }
            // Taken before the move, which leaves `root` null; the structure itself stays where it
            // is.
            const FolderStructure& compared = *root;
            comparer.keepRoot(std::move(root));
            // The pairing is written by hand: the name comes from the folders listed on disk, so
            // it is found and of the right kind.
            comparer.compareTree(compared, chosen.reader, {subfolder, true, true}, name, true);
            return true;
        }
    }
    return false;
}

std::vector<RootPattern> patternsOf(const Folders& roots)
{
    // One pattern per root, at the same index, which compareWithItsRoot() relies on.
    std::vector<RootPattern> patterns;
    patterns.reserve(roots.size());
    for (const auto& root : roots)
        patterns.emplace_back(QString::fromStdString(root->name));
    return patterns;
}

} // namespace

namespace LayoutComparison
{

std::optional<ComparisonReport> compare(const Folders& filledRoots, const QString& folder,
                                        const Progress& progress,
                                        const std::atomic<bool>& cancelled)
{
    ChosenFolder chosen = readChosen(folder);
    std::vector<NamedEntry> wanted;
    for (const auto& root : filledRoots)
        wanted.push_back({&root->name, true});
    // Entries left unused here are not reported: beside the roots, the chosen folder may hold
    // anything.
    std::vector<NamedEntry> disk = entriesOf(chosen.entries.folders, chosen.entries.files);
    // All roots are paired at once, so two of them cannot claim the same folder on disk.
    const std::vector<Pairing> pairings = EntryPairing::pair(wanted, disk);
    Comparer comparer(progress, cancelled);
    comparer.setFolderIdentity(chosen.identity);
    for (std::size_t i = 0; i < filledRoots.size() && !comparer.wasCancelled(); ++i)
        comparer.compareTree(*filledRoots[i], chosen.reader, pairings[i],
                             QString::fromStdString(filledRoots[i]->name), false);
    if (comparer.wasCancelled())
        return std::nullopt;
    return comparer.take();
}

std::optional<ComparisonReport> compareEachSubfolder(const Folders& roots, const FillValues& values,
                                                     const QString& folder,
                                                     const Progress& progress,
                                                     const std::atomic<bool>& cancelled)
{
    ChosenFolder chosen = readChosen(folder);
    // The trees are added in the order of this loop, so sorting here orders the report. Files
    // lying directly in the chosen folder play no part in this mode.
    NaturalOrder().sort(chosen.entries.folders);
    const std::vector<RootPattern> patterns = patternsOf(roots);
    NameCache cache;
    Comparer comparer(progress, cancelled);
    comparer.setFolderIdentity(chosen.identity);
    for (const std::string& subfolder : chosen.entries.folders) {
        // The flag is read here too, since a subfolder that matches no root never reaches the
        // check in the walk.
        if (cancelled.load() || comparer.wasCancelled())
            return std::nullopt;
        if (!compareWithItsRoot(comparer, chosen, subfolder, roots, patterns, values, cache))
            comparer.addUncompared(QString::fromStdString(subfolder),
                                   Difference::Kind::unmatchedRoot);
    }
    // Needed for a walk stopped in the last subfolder, after which the loop does not come round
    // again.
    if (comparer.wasCancelled())
        return std::nullopt;
    return comparer.take();
}

QStringList labelsLeftOpen(const Folders& roots, const FillValues& values)
{
    QStringList captured;
    // The keys of all the roots are gathered, so a label is dropped from the open ones as soon as
    // one root's name gives it.
    for (const RootPattern& pattern : patternsOf(roots))
        captured << pattern.keys();
    // Filled in only to learn which labels lack a value; the roots it makes are thrown away.
    QStringList open = FilledLayout::fill(roots, values).missingLabels();
    // Labels are folded before the lookup because the patterns' keys are compared in that form.
    open.removeIf(
        [&captured](const QString& label) { return captured.contains(FoldedText::fold(label)); });
    return open;
}

} // namespace LayoutComparison
