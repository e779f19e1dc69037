/*
 * Predicts what a run would do with each item of a layout, and only reads the disk to do so.
 * walkTree hands each folder's Place down to its contents, while Checker appends one PlanItem per
 * folder and file in the order of the run. The hash made_ is shared by the whole walk: it holds
 * what earlier items would have created, and it is consulted before the disk. Visiting items in
 * another order could therefore change their verdicts.
 */
#include "DiskEntry.h"
#include "FailureReason.h"
#include "OutsideNames.h"
#include "Plan.h"
#include "SiblingNames.h"
#include "tree/ControlCharacters.h"
#include "tree/CreationError.h"
#include "tree/NameLimit.h"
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

bool isSeparator(QChar c)
{
    // Outside Windows a backslash is an ordinary character of a name, so "a\b" is a single
    // component there.
    return c == u'/' || (onWindows && c == u'\\');
}

// Components that name no new entry. The empty one comes from a leading, doubled or trailing
// separator, as in "a//b".
bool isNavigation(QStringView component)
{
    return component.isEmpty() || component == u"." || component == u"..";
}

// Looks for a whole ".." component, so "a..b" does not count. judge needs this because such a name
// may reach a place that is already on the disk even when its parent is not.
bool climbs(QStringView name)
{
    for (qsizetype start = 0; start <= name.size();) {
        qsizetype end = start;
        while (end < name.size() && !isSeparator(name[end]))
            ++end;
        if (name.sliced(start, end - start) == u"..")
            return true;
        start = end + 1;
    }
    return false;
}

// With onThePath the entry stands where a leading folder of the name is needed, otherwise where
// the item itself would go. The missing case serves a file whose leading folder does not exist,
// since the run makes none for files.
QString obstacle(DiskEntry entry, bool onThePath)
{
    const QString where = onThePath ? QStringLiteral(" se trouve sur le chemin")
                                    : QStringLiteral(" occupe cette place");
    switch (entry) {
    case DiskEntry::missing:
        return QStringLiteral("un dossier du chemin n'existe pas");
    case DiskEntry::directory:
        return QStringLiteral("un dossier occupe la place de ce fichier");
    case DiskEntry::file:
        return onThePath ? QStringLiteral("un fichier") + where
                         : QStringLiteral("un fichier occupe la place de ce dossier");
    case DiskEntry::fileOnPath:
        return QStringLiteral("un fichier se trouve sur le chemin");
    case DiskEntry::link:
        return QStringLiteral("un lien symbolique") + where;
    case DiskEntry::pipe:
        return QStringLiteral("un tube nommé") + where;
    case DiskEntry::special:
        return QStringLiteral("un fichier spécial") + where;
    case DiskEntry::tooLong:
        return QStringLiteral("nom trop long pour le système");
    case DiskEntry::inaccessible:
        break;
    }
    return QStringLiteral("emplacement inaccessible");
}

struct Verdict {
    PlanStatus status;
    QString reason;
};

// Takes the first reason met: judge returns at once, so an item never gathers several.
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
    // Joined from the names as written, for display and for the length warning; cleanPath is the
    // form that identifies an entry in made_.
    QString path;
    QString cleanPath; // shares path's text when they are the same, as they usually are
    Presence presence;
    std::optional<int> depth; // levels below the chosen directory; none once outside it
    QStringList names;        // of the contents: subfolders, then files
    // Same indexes as names.
    std::vector<PlanWarnings> siblingWarnings;
};

// A name of one component that a cleaned path keeps as it is.
bool isPlain(QStringView name)
{
    return !isNavigation(name) && std::none_of(name.begin(), name.end(), isSeparator);
}

// QDir::cleanPath, without its cost for the names of almost every tree.
QString cleanPathOf(const Place& parent, const QString& name, const QString& path)
{
    // A name with separators or navigation may reduce to another place, so only the full cleaning
    // gives the right key: "a/../b" must meet a sibling "b".
    if (!isPlain(name))
        return QDir::cleanPath(parent.cleanPath + u'/' + name);
    // Sharing one buffer proves without comparing text that the parent's path is already clean,
    // and a plain name added to it keeps it so. A parent ending in "/", such as the root, is left
    // out because path would then hold "//".
    if (parent.cleanPath.isSharedWith(parent.path) && !parent.path.endsWith(u'/'))
        return path;
    return parent.cleanPath + (parent.cleanPath.endsWith(u'/') ? QString() : QStringLiteral("/")) +
           name;
}

// The order, subfolders then files, is what addFile relies on to turn a file's index into an index
// in this list.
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

QStringList rootNames(const Plan::Folders& roots)
{
    QStringList names;
    names.reserve(qsizetype(roots.size()));
    for (const auto& root : roots)
        names << QString::fromStdString(root->name);
    return names;
}

// Counts a folder and its files at each folder visited, roots included. That is the number of
// addItem calls the walk will make, so start can reserve the exact room.
std::size_t itemCount(const Plan::Folders& roots)
{
    std::size_t count = 0;
    walkTree(
        roots, 0,
        [&count](int, const FolderStructure& folder, std::size_t) {
            count += 1 + folder.files.size();
            return 0;
        },
        [](int, const FolderStructure&, std::size_t) {});
    return count;
}

Presence presenceOf(PlanStatus status)
{
    switch (status) {
    case PlanStatus::New:
        // A folder still to be made has nothing below it on the disk, which lets judge skip disk
        // lookups for its contents.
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
    PlanItem chosen;
    std::vector<PlanItem> items;

    Place start(const QString& chosenDirectory, const Plan::Folders& roots);
    Place enterFolder(const Place& parent, const FolderStructure& folder, std::size_t index);
    void addFile(const Place& parent, const FolderStructure& folder, std::size_t index);

private:
    struct Look {
        DiskEntry entry;
        bool madeByRun;
    };

    struct Added {
        // Refers into items, so it must be used before another item is added; enterFolder copies
        // what it needs at once.
        const PlanItem& item;
        QString cleanPath;
        std::optional<int> depth;
    };

    Added addItem(const Place& parent, qsizetype index, const std::string& name, Kind kind,
                  ItemKey key);
    Verdict judge(const Place& parent, const QString& name, const std::string& utf8Name, Kind kind,
                  const QString& cleanPath);
    Look lookAt(const QString& path, bool surelyMissing) const;

    // By cleaned path: directory or file.
    QHash<QString, DiskEntry> made_;
};

// Judges the chosen directory and builds the Place that the roots are checked against. It must run
// before the walk. When the directory is blocked, the roots and all below them come out blocked
// through presenceOf.
Place Checker::start(const QString& chosenDirectory, const Plan::Folders& roots)
{
    items.reserve(itemCount(roots));
    chosen.path = chosenDirectory;
    if (chosenDirectory.isEmpty()) {
        chosen.status = PlanStatus::Blocked;
        chosen.reason = QStringLiteral("aucun dossier choisi");
    } else {
        const DiskEntry entry = chosenEntryAt(chosenDirectory);
        const Verdict verdict = entry == DiskEntry::missing
                                    ? Verdict{PlanStatus::New, QStringLiteral("sera créé")}
                                : entry == DiskEntry::directory
                                    ? Verdict{PlanStatus::Present, QStringLiteral("existe déjà")}
                                    : blocked(obstacle(entry, false));
        chosen.status = verdict.status;
        chosen.reason = verdict.reason;
    }
    QString cleanPath = QDir::cleanPath(chosenDirectory);
    // Equal text is replaced by the same shared buffer, because cleanPathOf tests for sharing and
    // not for equality. Without this, its quick return would not be taken for the tree.
    if (cleanPath == chosenDirectory)
        cleanPath = chosenDirectory;
    QStringList names = rootNames(roots);
    // Computed before names is moved into the result.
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
    // Files follow the subfolders in the parent's lists: with 3 subfolders, the file at index 1 is
    // found at 4.
    addItem(parent, qsizetype(folder.subfolders.size() + index), name, Kind::file,
            ItemKey::ofFile(folder, qsizetype(index)));
}

// Adds the item whatever the verdict, so a blocked one still shows in the plan with its reason and
// warnings. The caller receives the clean path and depth, which PlanItem is not given here.
Checker::Added Checker::addItem(const Place& parent, qsizetype index, const std::string& name,
                                Kind kind, ItemKey key)
{
    const QString& qName = parent.names[index];
    PlanItem& item = items.emplace_back();
    item.key = key;
    item.path = parent.path + u'/' + qName;
    QString cleanPath = cleanPathOf(parent, qName, item.path);
    const Verdict verdict = judge(parent, qName, name, kind, cleanPath);
    item.status = verdict.status;
    item.reason = verdict.reason;
    item.warnings = parent.siblingWarnings[std::size_t(index)];
    // On Windows the same test blocks the item in judge; elsewhere the name can be created and
    // only deserves a warning.
    if (!onWindows && !isPortableWindowsName(name))
        item.warnings |= PlanWarning::WindowsName;
    // A path of exactly 260 UTF-16 units gets no warning; 261 does.
    if (item.path.size() > longPath)
        item.warnings |= PlanWarning::LongPath;
    // Once a folder has no depth, every item below it is marked as outside as well.
    const auto depth = parent.depth ? OutsideNames::depthAfter(name, *parent.depth) : std::nullopt;
    if (!depth)
        item.warnings |= PlanWarning::Outside;
    return {item, std::move(cleanPath), depth};
}

// The run makes each folder along a folder's name (p for p/q) but none along a file's.
Verdict Checker::judge(const Place& parent, const QString& name, const std::string& utf8Name,
                       Kind kind, const QString& cleanPath)
{
    // The tests on the parent and the name come before any lookup, so a name refused here costs no
    // access to the disk.
    if (parent.presence == Presence::blocked)
        return blocked(QStringLiteral("dossier parent bloqué"));
    if (hasControlCharacter(utf8Name))
        return blocked(QStringLiteral("nom contenant un caractère de contrôle"));
    // A trailing separator leaves no file name: "notes/" could only be a folder.
    if (kind == Kind::file && (name.isEmpty() || isSeparator(name.back())))
        return blocked(QStringLiteral("nom de fichier vide"));
    if (onWindows && !isPortableWindowsName(utf8Name))
        return blocked(QStringLiteral("nom refusé par Windows"));
    if (isNameTooLong(utf8Name))
        return blocked(failureReason(CreationError::nameTooLong));

    // A name with ".." can leave the new parent and reach existing entries, so for it the disk
    // must still be asked.
    const bool surelyMissing = parent.presence == Presence::made && !climbs(name);
    QStringList leading;
    // Stops at each separator to examine the path up to it. For "p/q/r" that means "p", then
    // "p/q"; the last component has no separator after it and is left to the lookup below the
    // loop.
    for (qsizetype start = 0, end = 0; end < name.size(); ++end) {
        if (!isSeparator(name[end]))
            continue;
        const bool skip = isNavigation(QStringView(name).sliced(start, end - start));
        start = end + 1;
        if (skip)
            continue;
        // The prefix is cleaned as a whole, so in "a/../b/c" the second folder examined is "b"
        // beside "a", not below it.
        const QString leadingPath = QDir::cleanPath(parent.cleanPath + u'/' + name.left(end));
        const DiskEntry entry = lookAt(leadingPath, surelyMissing).entry;
        // A missing folder on the way is acceptable for a folder, which will make it, but blocks a
        // file.
        if (entry == DiskEntry::missing && kind == Kind::folder)
            leading << leadingPath;
        else if (entry != DiskEntry::directory)
            return blocked(obstacle(entry, true));
    }

    const Look look = lookAt(cleanPath, surelyMissing);
    const DiskEntry wanted = kind == Kind::folder ? DiskEntry::directory : DiskEntry::file;
    if (look.entry != DiskEntry::missing && look.entry != wanted)
        return blocked(obstacle(look.entry, false));
    // Recorded only once nothing can block the item any more, so a blocked item leaves no trace
    // for later ones to collide with.
    for (const QString& folder : leading)
        made_.insert(folder, DiskEntry::directory);
    // An entry found in made_ was created by an earlier item of this same run, such as a sibling
    // of the same name, so the item still counts as new. Only an entry really on the disk gives
    // "existe déjà".
    if (look.entry == DiskEntry::missing)
        made_.insert(cleanPath, wanted);
    else if (!look.madeByRun)
        return {PlanStatus::Present, QStringLiteral("existe déjà")};
    return {PlanStatus::New, QStringLiteral("sera créé")};
}

// Asks made_ first, because the disk does not yet show what the run would create. Otherwise
// surelyMissing answers without touching the disk.
Checker::Look Checker::lookAt(const QString& path, bool surelyMissing) const
{
    const auto found = made_.constFind(path);
    if (found != made_.cend())
        return {*found, true};
    return {surelyMissing ? DiskEntry::missing : diskEntryAt(path), false};
}

} // namespace

Plan Plan::check(const Folders& roots, const QString& chosenDirectory)
{
    Checker checker;
    // The arguments are evaluated before the walk begins, so start has judged the chosen directory
    // and reserved the items by the first visit.
    walkTree(
        roots, checker.start(chosenDirectory, roots),
        [&checker](const Place& parent, const FolderStructure& folder, std::size_t index) {
            return checker.enterFolder(parent, folder, index);
        },
        [&checker](const Place& parent, const FolderStructure& folder, std::size_t index) {
            checker.addFile(parent, folder, index);
        });
    return Plan(std::move(checker.chosen), std::move(checker.items));
}
