#include "DestinationRules.h"
#include "Plan.h"
#include "SiblingNames.h"
#include "layout/base/ContentSource.h"
#include "layout/base/FailureReason.h"
#include "layout/filling/FilledLayout.h"
#include "tree/ControlCharacters.h"
#include "tree/CreationError.h"
#include "tree/DiskEntry.h"
#include "tree/NameLimit.h"
#include "tree/OutsideNames.h"
#include "tree/TreeWalk.h"
#include "tree/WindowsNames.h"

#include <QDir>
#include <optional>

namespace
{

#ifdef Q_OS_WIN
constexpr bool onWindows = true;
#else
constexpr bool onWindows = false;
#endif

// Beyond this, many Windows programs cannot open a path (MAX_PATH).
constexpr qsizetype longPath = 260;

enum class Kind { folder, file };

struct Verdict {
    PlanStatus status;
    QString reason;
};

Verdict blocked(QString reason)
{
    return {PlanStatus::Blocked, std::move(reason)};
}

// Where a folder's contents go, as the run would find it.
enum class Presence {
    onDisk,
    made,    // by this run, so nothing below it is on the disk yet
    blocked, // the run cannot get there
};

struct Place {
    QString path;
    QString cleanPath; // shares path's text when they are the same, as they usually are
    Presence presence;
    std::optional<int> depth; // levels below the chosen directory; none once outside it
    QStringList names;        // of the contents: subfolders, then files
    std::vector<PlanWarnings> siblingWarnings;
};

// QDir::cleanPath, without its cost for the names of almost every tree.
QString cleanPathOf(const Place& parent, const QString& name, std::string_view utf8Name,
                    const QString& path)
{
    if (!OutsideNames::isPlain(utf8Name))
        return QDir::cleanPath(parent.cleanPath + u'/' + name);
    if (parent.cleanPath.isSharedWith(parent.path) && !parent.path.endsWith(u'/'))
        return path;
    return parent.cleanPath + (parent.cleanPath.endsWith(u'/') ? QString() : QStringLiteral("/")) +
           name;
}

QStringList contentNames(const FolderStructure& folder)
{
    QStringList names;
    names.reserve(qsizetype(folder.subfolders.size() + folder.files.size()));
    for (const auto& subfolder : folder.subfolders)
        names << QString::fromStdString(subfolder->name);
    for (const auto& file : folder.files)
        names << QString::fromStdString(file);
    return names;
}

QStringList rootNames(const Folders& roots)
{
    QStringList names;
    names.reserve(qsizetype(roots.size()));
    for (const auto& root : roots)
        names << QString::fromStdString(root->name);
    return names;
}

// The folder a cleaned path is in: "/" for "/x", "C:/" for "C:/x", "." for "x".
QString containerOf(const QString& cleanPath)
{
    const qsizetype slash = cleanPath.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    const bool atTheTop = slash == 0 || (slash == 2 && cleanPath[1] == u':');
    return cleanPath.left(atTheTop ? slash + 1 : slash);
}

Presence presenceOf(PlanStatus status)
{
    switch (status) {
    case PlanStatus::New:
        return Presence::made;
    case PlanStatus::Present:
        return Presence::onDisk;
    case PlanStatus::Blocked:
        break;
    }
    return Presence::blocked;
}

// Walks the layout as a run would, and keeps what the run would have made so far: a later
// entry meets the folders and files of earlier ones (a file named like a subfolder before it,
// a file "sub/f.txt" whose folder sub is made first), not only the disk as it is now.
class Checker
{
public:
    // The items of a filled-in layout are told by the items as written that they come from.
    Checker(DestinationRules rules, const FilledLayout* filled)
        : rules_(std::move(rules)), filled_(filled)
    {
    }

    PlanItem chosen;
    std::vector<PlanItem> items;

    const DestinationRules& rules() const { return rules_; }

    Place start(const QString& chosenDirectory, const Folders& roots);
    Place enterFolder(const Place& parent, const FolderStructure& folder, std::size_t index);
    void addFile(const Place& parent, const FolderStructure& folder, std::size_t index);
    static void tellContent(PlanItem& item, const FileContent& content);

private:
    struct Look {
        DiskEntry entry;
        bool madeByRun;
    };

    struct Added {
        const PlanItem& item;
        QString cleanPath;
        std::optional<int> depth;
    };

    Added addItem(const Place& parent, qsizetype index, const std::string& name, Kind kind,
                  ItemKey key);
    Verdict judge(const Place& parent, const std::string& name, Kind kind,
                  const QString& cleanPath);
    Look lookAt(const QString& path, bool surelyMissing) const;
    std::optional<Verdict> refusalToMake(const QString& cleanPath);
    std::optional<Verdict> refusalIn(const QString& folder);

    void tellFilling(PlanItem& item) const;
    std::optional<Verdict> tellDestination(const Place& parent, PlanItem& item, Kind kind);

    DestinationRules rules_;
    const FilledLayout* filled_;
    // By cleaned path: directory or file. The chosen directory too, when the run makes it.
    QHash<QString, DiskEntry> made_;
    // By cleaned path of a folder on the disk: why nothing can be made in it, or nothing.
    QHash<QString, std::optional<Verdict>> refusals_;
};

Place Checker::start(const QString& chosenDirectory, const Folders& roots)
{
    items.reserve(countItems(roots));
    chosen.path = chosenDirectory;
    if (chosenDirectory.isEmpty()) {
        chosen.status = PlanStatus::Blocked;
        chosen.reason = QStringLiteral("aucun dossier choisi");
    } else {
        const DiskEntry entry = chosenEntryAt(chosenDirectory.toStdString());
        Verdict verdict = entry == DiskEntry::missing
                              ? Verdict{PlanStatus::New, QStringLiteral("sera créé")}
                          : entry == DiskEntry::directory
                              ? Verdict{PlanStatus::Present, QStringLiteral("existe déjà")}
                              : blocked(obstacleReason(entry, false));
        if (entry == DiskEntry::missing)
            verdict = refusalToMake(QDir::cleanPath(chosenDirectory)).value_or(verdict);
        chosen.status = verdict.status;
        chosen.reason = verdict.reason;
    }
    QString cleanPath = QDir::cleanPath(chosenDirectory);
    if (cleanPath == chosenDirectory)
        cleanPath = chosenDirectory;
    if (chosen.status == PlanStatus::New)
        made_.insert(cleanPath, DiskEntry::directory);
    QStringList names = rootNames(roots);
    auto warnings = siblingWarnings(names);
    return {chosenDirectory,  std::move(cleanPath), presenceOf(chosen.status), 0,
            std::move(names), std::move(warnings)};
}

Place Checker::enterFolder(const Place& parent, const FolderStructure& folder, std::size_t index)
{
    Added added =
        addItem(parent, qsizetype(index), folder.name, Kind::folder, ItemKey::ofFolder(folder));
    QStringList names = contentNames(folder);
    auto warnings = siblingWarnings(names);
    return {added.item.path, std::move(added.cleanPath), presenceOf(added.item.status),
            added.depth,     std::move(names),           std::move(warnings)};
}

void Checker::addFile(const Place& parent, const FolderStructure& folder, std::size_t index)
{
    const std::string& name = folder.files[index];
    addItem(parent, qsizetype(folder.subfolders.size() + index), name, Kind::file,
            ItemKey::ofFile(folder, qsizetype(index)));
    if (const FileContent* content = folder.contentOf(name))
        tellContent(items.back(), *content);
}

// A file with a content is never written over: one there already keeps its bytes. A source
// that the run could not read stops it, so it blocks the file.
void Checker::tellContent(PlanItem& item, const FileContent& content)
{
    item.withContent = true;
    if (item.status == PlanStatus::Present) {
        item.reason = QStringLiteral("existe déjà : gardé tel quel");
        return;
    }
    if (item.status != PlanStatus::New || content.kind != FileContent::Kind::source)
        return;
    const QString problem = ContentSource::problemOf(content);
    if (!problem.isEmpty()) {
        item.status = PlanStatus::Blocked;
        item.reason = problem;
    }
}

Checker::Added Checker::addItem(const Place& parent, qsizetype index, const std::string& name,
                                Kind kind, ItemKey key)
{
    const QString& qName = parent.names[index];
    PlanItem& item = items.emplace_back();
    item.key = key;
    item.path = parent.path + u'/' + qName;
    QString cleanPath = cleanPathOf(parent, qName, name, item.path);
    item.warnings = parent.siblingWarnings[std::size_t(index)];
    const std::optional<Verdict> refused = tellDestination(parent, item, kind);
    const Verdict verdict = refused ? *refused : judge(parent, name, kind, cleanPath);
    item.status = verdict.status;
    item.reason = verdict.reason;
    if (!onWindows && !refused && !isPortableWindowsName(name))
        item.warnings |= PlanWarning::WindowsName;
    // Where the destination's rules apply, they measure long paths as the Explorer does.
    if (item.path.size() > longPath && !rules_.isActive())
        item.warnings |= PlanWarning::LongPath;
    const auto depth = parent.depth ? OutsideNames::depthAfter(name, *parent.depth) : std::nullopt;
    if (!depth)
        item.warnings |= PlanWarning::Outside;
    if (kind == Kind::folder && OutsideNames::namesItsFolder(name))
        item.warnings |= PlanWarning::EmptyName;
    if (filled_)
        tellFilling(item);
    return {item, std::move(cleanPath), depth};
}

// The destination's warnings go on the item; its refusals are the item's verdict, unless the run
// cannot reach the item at all.
std::optional<Verdict> Checker::tellDestination(const Place& parent, PlanItem& item, Kind kind)
{
    if (!rules_.isActive())
        return std::nullopt;
    const bool caseClash = item.warnings.testFlag(PlanWarning::CaseCollision);
    const QList<DestinationFinding> findings =
        rules_.judge({QStringView(item.path).mid(parent.path.size() + 1), item.path,
                      kind == Kind::folder, parent.path.size() == chosen.path.size(), caseClash});
    QStringList refusals;
    for (const DestinationFinding& finding : findings)
        (finding.blocks ? refusals : item.destinationReasons) << finding.reason;
    if (!item.destinationReasons.isEmpty())
        item.warnings |= PlanWarning::Destination;
    // The destination's reason says it for its own kind of disk.
    if (caseClash)
        item.warnings &= ~PlanWarnings(PlanWarning::CaseCollision);
    if (refusals.isEmpty() || parent.presence == Presence::blocked)
        return std::nullopt;
    return blocked(refusals.join(QStringLiteral(" ; ")));
}

void Checker::tellFilling(PlanItem& item) const
{
    if (const FillNote* note = filled_->noteOf(item.key)) {
        if (note->error && item.status != PlanStatus::Blocked) {
            item.status = PlanStatus::Blocked;
            item.reason = note->error->text();
        }
        if (!note->unknownTokens.isEmpty()) {
            item.warnings |= PlanWarning::UnknownVariable;
            item.unknownTokens = note->unknownTokens;
        }
    }
    item.key = filled_->sourceOf(item.key);
}

// The run makes each folder along a folder's name (p for p/q) but none along a file's.
Verdict Checker::judge(const Place& parent, const std::string& name, Kind kind,
                       const QString& cleanPath)
{
    if (parent.presence == Presence::blocked)
        return blocked(QStringLiteral("dossier parent bloqué"));
    if (hasControlCharacter(name))
        return blocked(failureReason(CreationError::controlCharacterInName));
    if (kind == Kind::file && OutsideNames::lastComponentIsEmpty(name))
        return blocked(failureReason(CreationError::emptyFileName));
    if (onWindows && !isPortableWindowsName(name))
        return blocked(failureReason(CreationError::nameWindowsWouldChange));
    if (isNameTooLong(name))
        return blocked(failureReason(CreationError::nameTooLong));

    const bool surelyMissing = parent.presence == Presence::made && !OutsideNames::climbs(name);
    QStringList leading;
    for (const std::size_t end : OutsideNames::leadingEnds(name)) {
        const QString leadingPath = QDir::cleanPath(parent.cleanPath + u'/' +
                                                    QString::fromUtf8(name.data(), qsizetype(end)));
        const DiskEntry entry = lookAt(leadingPath, surelyMissing).entry;
        if (entry == DiskEntry::missing && kind == Kind::folder)
            leading << leadingPath;
        else if (entry != DiskEntry::directory)
            return blocked(obstacleReason(entry, true));
    }

    const Look look = lookAt(cleanPath, surelyMissing);
    const DiskEntry wanted = kind == Kind::folder ? DiskEntry::directory : DiskEntry::file;
    if (look.entry != DiskEntry::missing && look.entry != wanted)
        return blocked(obstacleReason(look.entry, false));
    // The first folder the run makes for the name goes in the parent, unless the name leads
    // elsewhere; a parent the run makes needs no look.
    const bool inParent = leading.isEmpty() && OutsideNames::isPlain(name);
    if (look.entry == DiskEntry::missing && !(inParent && parent.presence == Presence::made)) {
        const QString container =
            inParent ? parent.cleanPath : containerOf(leading.isEmpty() ? cleanPath : leading[0]);
        if (auto refusal = refusalIn(container))
            return *refusal;
    }
    for (const QString& folder : leading)
        made_.insert(folder, DiskEntry::directory);
    if (look.entry == DiskEntry::missing)
        made_.insert(cleanPath, wanted);
    else if (!look.madeByRun)
        return {PlanStatus::Present, QStringLiteral("existe déjà")};
    return {PlanStatus::New, QStringLiteral("sera créé")};
}

Checker::Look Checker::lookAt(const QString& path, bool surelyMissing) const
{
    const auto found = made_.constFind(path);
    if (found != made_.cend())
        return {*found, true};
    return {surelyMissing ? DiskEntry::missing : diskEntryAt(path.toStdString()), false};
}

// The chosen directory is made with every folder missing above it: the nearest one on the disk
// must let the run write in it.
std::optional<Verdict> Checker::refusalToMake(const QString& cleanPath)
{
    for (QString path = cleanPath;;) {
        const QString container = containerOf(path);
        if (container == path)
            return std::nullopt;
        const DiskEntry entry = diskEntryThrough(container.toStdString());
        if (entry == DiskEntry::directory)
            return refusalIn(container);
        if (entry != DiskEntry::missing)
            return std::nullopt; // chosenEntryAt() has found it already
        path = container;
    }
}

// Only a folder on the disk is asked, once: the run can write in the folders it makes.
std::optional<Verdict> Checker::refusalIn(const QString& folder)
{
    if (made_.contains(folder))
        return std::nullopt;
    const auto known = refusals_.constFind(folder);
    if (known != refusals_.cend())
        return *known;
    std::optional<Verdict> refusal;
    if (const std::error_code error = folderWriteRefusal(folder.toStdString()))
        refusal = blocked(writeRefusalReason(error, QDir::toNativeSeparators(folder)));
    refusals_.insert(folder, refusal);
    return refusal;
}

} // namespace

struct Plan::Steps {
    const std::atomic<bool>& cancelled;
    std::atomic<qint64>& progress;
};

namespace
{

// Leaves the walk of a check that was cancelled.
struct CheckStopped {
};

} // namespace

Plan Plan::checked(const Folders& roots, const QString& chosenDirectory,
                   const Destination& destination, const FilledLayout* filled, const Steps* steps)
{
    Checker checker(DestinationRules(destination, chosenDirectory, onWindows), filled);
    const auto step = [steps] {
        if (!steps)
            return;
        ++steps->progress;
        if (steps->cancelled)
            throw CheckStopped();
    };
    walkTree(
        roots, checker.start(chosenDirectory, roots),
        [&](const Place& parent, const FolderStructure& folder, std::size_t index) {
            step();
            return checker.enterFolder(parent, folder, index);
        },
        [&](const Place& parent, const FolderStructure& folder, std::size_t index) {
            step();
            checker.addFile(parent, folder, index);
        });
    Plan plan(std::move(checker.chosen), std::move(checker.items));
    plan.destination_ = destination;
    plan.notes_ = checker.rules().notes(qsizetype(plan.items_.size()));
    return plan;
}

Plan Plan::check(const Folders& roots, const QString& chosenDirectory,
                 const Destination& destination)
{
    return checked(roots, chosenDirectory, destination, nullptr);
}

Plan Plan::check(const FilledLayout& filled, const QString& chosenDirectory,
                 const Destination& destination)
{
    return checked(filled.roots(), chosenDirectory, destination, &filled);
}

std::optional<Plan> Plan::check(const FilledLayout& filled, const QString& chosenDirectory,
                                const std::atomic<bool>& cancelled, std::atomic<qint64>& progress,
                                const Destination& destination)
{
    const Steps steps{cancelled, progress};
    try {
        return checked(filled.roots(), chosenDirectory, destination, &filled, &steps);
    } catch (const CheckStopped&) {
        return std::nullopt;
    }
}
