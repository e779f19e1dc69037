/*
 * Checks how Plan::check() judges a folder layout against the disk, and how destination rules and
 * volume detection feed that judgement. Two small text notations supply the input: layoutOf()
 * builds the folder tree, and makeDisk() fills a temporary directory with what should be there
 * beforehand. A plan's items can then go through describe(), which gives their console lines with
 * the temporary path written R, to be compared in order with the expected ones. Where a test takes
 * a snapshot() before and after, it also proves that checking changed nothing on the disk.
 * Detection gets its volume facts from FakeProbe, or from the system's own probe where the
 * platform allows it.
 */
#include "../support/TestFiles.h"
#include "layout/plan/DestinationRules.h"
#include "layout/plan/Plan.h"
#include "layout/plan/VolumeProbe.h"
#include "tree/OutsideNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using testfiles::pathOf;

namespace
{

#ifdef Q_OS_WIN
// Left null here so that one expected line serves both systems: on Windows a refused name blocks
// its item, and no warning is added after the reason.
const QString windowsWarning;
#else
const QString windowsWarning = QStringLiteral(" ; nom refusé par Windows");
#endif
// These suffixes follow the reason in a fixed order. An item with both marks reads caseCollision,
// then duplicate, as the row with "notes.TXT" given twice expects.
const QString duplicate = QStringLiteral(" ; nom donné deux fois dans ce dossier");
const QString emptyName =
    QStringLiteral(" ; nom vide : son contenu sera créé dans le dossier parent");
const QString caseCollision = QStringLiteral(" ; même nom qu'un élément voisin, à la casse près");

// One line per item: "+name" a folder, "-name" a file, two spaces of indent per level.
Folders layoutOf(const QStringList& lines)
{
    Folders roots;
    // Holds the path from a root down to the folder last read. The pointers stay good while roots
    // grows, because only the unique_ptr owners move and not the folders they own.
    std::vector<FolderStructure*> open; // open[d]: the last folder seen at depth d
    for (const QString& line : lines) {
        qsizetype indent = 0;
        // The scan ends at the marker, so each line must have one. Spaces after the marker belong
        // to the name, which is how "+ début" gives a folder whose name begins with a space.
        while (line[indent] == u' ')
            ++indent;
        // Four spaces give depth 2, so "    -c.txt" is a file of the folder open at depth 1.
        const std::size_t depth = std::size_t(indent / 2);
        // The rest of the line is taken as it stands: it may be empty, hold slashes or contain a
        // NUL, which std::string keeps. Judging the name is left to the check.
        std::string name = line.mid(indent + 1).toStdString();
        if (line[indent] == u'-') {
            // A file belongs to the folder one level up, so it needs a depth of at least 1: a
            // layout cannot put a file at the top. The open path is left as it is, and the lines
            // after it still find their folder.
            open[depth - 1]->addFile(std::move(name));
            continue;
        }
        FolderStructure* folder =
            depth == 0
                ? roots.emplace_back(std::make_unique<FolderStructure>(std::move(name))).get()
                : &open[depth - 1]->addSubfolder(std::move(name));
        // Forgets the deeper folders and the former one at this depth before the new one is
        // pushed. With "+a", "  +b", "  -d.txt", "+e", the path goes from {a} to {a, b}, d.txt
        // joins open[0], which is a, and e leaves {e} alone.
        open.resize(depth);
        open.push_back(folder);
    }
    return roots;
}

[[nodiscard]] bool makeFile(const QString& path)
{
    QFile file(path);
    // The parents must come first, since opening a file for writing creates the file but not its
    // folders. Existing parents are no failure for mkpath().
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly);
}

[[nodiscard]] bool makeLink(const QString& path, const QString& target)
{
    std::error_code error;
    // The standard function takes the target first, the reverse of this helper's parameters. The
    // target is stored without being looked up, so it may lead nowhere, and a relative one counts
    // from the link's own folder: "../t" in a/x.txt means t beside a.
    std::filesystem::create_symlink(pathOf(target), pathOf(path), error);
    // The overload with an error code does not throw when the system refuses the link, so the
    // caller's QVERIFY reports the failure.
    return !error;
}

[[nodiscard]] bool makePipe(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    // Makes makeDisk() fail if a "p:" entry is used on Windows. The rows with pipes are compiled
    // for the other systems only.
    return false;
#else
    return ::mkfifo(path.toUtf8().constData(), 0644) == 0;
#endif
}

// "d:a/b" a directory (with its parents), "f:a/x" a file, "l:a>target" a symbolic link,
// "p:a" a named pipe; paths below root.
[[nodiscard]] bool makeDisk(const QString& root, const QStringList& entries)
{
    // Entries are made in the order given. Links and pipes do not create their parents, so a "d:a"
    // has to come before an "l:a/x.txt>../t" or a "p:a/x.txt".
    for (const QString& entry : entries) {
        // Skips the kind and its colon, then cuts at ">". Without a target there is one part, and
        // parts.value(1) below gives an empty string rather than reading past the list.
        const QStringList parts = entry.mid(2).split(u'>');
        const QString path = root + u'/' + parts[0];
        const char kind = entry[0].toLatin1();
        // Any letter other than d, f and l is taken for a pipe.
        const bool made = kind == 'd'   ? QDir().mkpath(path)
                          : kind == 'f' ? makeFile(path)
                          : kind == 'l' ? makeLink(path, parts.value(1))
                                        : makePipe(path);
        // Stops at the first entry that cannot be made, so that a test does not judge a plan
        // against a half-built disk.
        if (!made)
            return false;
    }
    return true;
}

// Every entry below root with its kind, links and pipes included, never followed.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    // Hidden and System are needed to list dot files, pipes and links that lead nowhere. Without
    // FollowSymlinks the iterator does not go down into a linked folder.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The link test has to come first, because isDir() and isFile() answer for the target of a
        // link. A pipe is none of the three and comes out as "o".
        const QString kind = info.isSymLink() ? "l"
                             : info.isDir()   ? "d"
                             : info.isFile()  ? "f"
                                              : "o";
        // The root is cut off, so the folder a below it reads "d /a". Kinds and paths are recorded
        // but not contents: two equal snapshots mean that nothing was made, removed or replaced by
        // another kind.
        entries << kind + u' ' + info.filePath().mid(root.size());
    }
    // A directory gives its entries in no promised order; sorting makes two snapshots comparable.
    entries.sort();
    return entries;
}

// The console lines of the chosen directory (when asked) and of every item, root written R.
QStringList describe(const Plan& plan, const QString& root, bool withChosen = false)
{
    QStringList lines;
    // Takes a copy of the item, since the path is rewritten before the line is formed and the plan
    // is const.
    const auto add = [&](PlanItem item) {
        // Rewrites the start of the path only: with root /tmp/t, "/tmp/t/a" becomes "R/a". A path
        // quoted inside the reason stays in full, and a test that expects one replaces it itself.
        if (item.path.startsWith(root))
            item.path = u'R' + item.path.mid(root.size());
        lines << Plan::describe(item);
    };
    // The chosen directory is not among plan.items(), so its line has to be asked for; it comes
    // before the others.
    if (withChosen)
        add(plan.chosen());
    for (const PlanItem& item : plan.items())
        add(item);
    return lines;
}

#ifndef Q_OS_WIN

// Root may write in any folder, whatever its permission bits, and so may its run: the check
// agrees. To meet a folder it cannot write in, a test run by root checks as "nobody" (the
// effective identity, which the run writes with), once the temporary directory and everything
// in it are nobody's, their permission bits unchanged.
class AsUnprivileged
{
public:
    explicit AsUnprivileged(const QString& root)
    {
        const passwd* nobody = ::getpwnam("nobody");
        // Leaves dropped_ false in two cases that isUnprivileged() tells apart: a run that is not
        // root needs no change and is already unprivileged, while root without a "nobody" stays
        // root and the test has to skip.
        if (::geteuid() != 0 || nobody == nullptr)
            return;
        const auto give = [nobody](const QString& path) {
            // lchown() changes a link itself and not what it leads to, so nothing outside the
            // temporary directory changes owner.
            return ::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) ==
                   0;
        };
        bool given = give(root);
        // Hidden entries, pipes and links count too: an entry left to root would be judged under
        // other rights than its neighbours. The walk stops at the first failure, and the identity
        // is then not changed.
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (given && it.hasNext())
            given = give(it.next());
        // The group has to change first: once the effective user is no longer root, the system
        // would refuse setegid(). Only effective identities change, which is what lets the
        // destructor come back.
        dropped_ = given && ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0;
    }
    ~AsUnprivileged()
    {
        // Goes back in the opposite order, because the user must be root again before the group
        // can be set. A failure ends the whole program: the tests that follow would otherwise run
        // under the wrong identity.
        if (dropped_ && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("could not become root again");
    }
    // A copy would carry dropped_ with it, and the first of the two to be destroyed would end the
    // change of identity under the other.
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;

    // Whether the folders made read-only below are read-only for whoever checks.
    bool isUnprivileged() const { return dropped_ || ::geteuid() != 0; }

private:
    // True only once ownership, group and user have all been changed; the destructor relies on it
    // to know that there is an identity to restore.
    bool dropped_ = false;
};

#endif

// A volume as a test says it is.
class FakeProbe : public VolumeProbe
{
public:
    explicit FakeProbe(VolumeFacts facts) : facts_(std::move(facts)) {}
    // The path is ignored, so a test can ask about C:/Users or /media on any system without the
    // folder being there.
    VolumeFacts factsOf(const QString&) const override { return facts_; }

private:
    VolumeFacts facts_;
};

// « bloqué », « averti » (by the destination's rules) or « rien », and why.
QString destinationVerdict(const PlanItem& item)
{
    // A block is looked at first and hides the destination's warnings: "~$a:b" is both refused for
    // its ":" and warned of for its beginning, and the verdict gives the refusal alone.
    if (item.status == PlanStatus::Blocked)
        return "bloqué : " + item.reason;
    // Other kinds of warning, such as a name given twice, are not part of the verdict and come out
    // as "rien" if they stand alone.
    if (item.warnings.testFlag(PlanWarning::Destination))
        return "averti : " + item.destinationReasons.join(" ; ");
    return "rien";
}

// A thousand names as French offices and schools write them, each unlike the others even
// without regard to case.
QStringList ordinaryFrenchNames()
{
    // Several of these hold characters close to trouble, such as "#", "%", "&", apostrophes and
    // accents, which no destination should complain of.
    const QStringList subjects = {"Été",     "Réunion",     "Comptes d'école", "Élèves & parents",
                                  "Café #2", "Remise 15 %", "Noël (famille)",  "Dépenses",
                                  "Crèche",  "Œuvres"};
    const QStringList whens = {"2024-03-15",      "15 mars 2024", "à l'étranger", "Françoise",
                               "Hélène & Jérôme", "n° 3",         "déjà vu",      "(brouillon)",
                               "03.2023",         "Ça va"};
    const QStringList ends = {"",     ".txt",  ".docx",   ".pdf",   " – v2",
                              " (1)", ".xlsx", " #final", " 100 %", ".odt"};
    QStringList names;
    // Ten subjects, ten middles and ten ends give 1,000 names, from "Été 2024-03-15" and "Été
    // 2024-03-15.txt" onwards. The caller checks the total, so a list that grows or shrinks has to
    // be matched there.
    for (const QString& subject : subjects)
        for (const QString& when : whens)
            for (const QString& end : ends)
                names << subject + u' ' + when + end;
    return names;
}

} // namespace

// Qt Test calls the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name without the ending then runs once for each row, reading its columns with
// QFETCH by name and type. The class has no fields, so the tests share no state through it.
class TestPlan : public QObject
{
    Q_OBJECT

private slots:
    void marksEachItem_data();
    void marksEachItem();
    void judgesTheChosenDirectory_data();
    void judgesTheChosenDirectory();
    void blocksWhatCannotBeWrittenIn_data();
    void blocksWhatCannotBeWrittenIn();
    void warnsOfPathsOver260Characters_data();
    void warnsOfPathsOver260Characters();
    void blocksNamesOver255_data();
    void blocksNamesOver255();
    void findsItemsByKey();
    void summaryCountsEachMark_data();
    void summaryCountsEachMark();
    void totalsOfAPlan();
    void countsItemsOutsideTheChosenDirectory_data();
    void countsItemsOutsideTheChosenDirectory();
    void judgesNamesForEachDestination_data();
    void judgesNamesForEachDestination();
    void ordinaryNamesGiveNothingAnywhere();
    void measuresPathsForEachDestination_data();
    void measuresPathsForEachDestination();
    void summaryCountsTheDestinationsWarnings();
    void notesWhatHoldsForTheWholeTree();
    void detectsTheFileSystemThroughStatfs();
    void detectsTheLinuxType_data();
    void detectsTheLinuxType();
    void detectsSynchronisedFolders_data();
    void detectsSynchronisedFolders();
    void detectsOneDriveThroughTheSystem();
};

void TestPlan::marksEachItem_data()
{
    // The disk column is in makeDisk()'s notation and the layout column in layoutOf()'s. The marks
    // are compared by position, one for each item: a folder, then its subfolders with what they
    // hold, then its files. The layouts are written in that same order.
    QTest::addColumn<QStringList>("disk");
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("marks");

    QTest::newRow("new folder and file")
        << QStringList{} << QStringList{"+a", "  -x.txt"}
        << QStringList{"nouveau : R/a — sera créé", "nouveau : R/a/x.txt — sera créé"};
    QTest::newRow("folder and file already there")
        << QStringList{"d:a", "f:a/x.txt"} << QStringList{"+a", "  -x.txt"}
        << QStringList{"déjà présent : R/a — existe déjà",
                       "déjà présent : R/a/x.txt — existe déjà"};
    // The reason of the folder itself is given once; what lies below it, at any depth, only says
    // that its parent is blocked. The sibling e shows that the block does not spread sideways.
    QTest::newRow("file where a folder goes, and everything below it")
        << QStringList{"f:a"} << QStringList{"+a", "  +b", "    -c.txt", "  -d.txt", "+e"}
        << QStringList{"bloqué : R/a — un fichier occupe la place de ce dossier",
                       "bloqué : R/a/b — dossier parent bloqué",
                       "bloqué : R/a/b/c.txt — dossier parent bloqué",
                       "bloqué : R/a/d.txt — dossier parent bloqué", "nouveau : R/e — sera créé"};
    QTest::newRow("folder where a file goes")
        << QStringList{"d:a/x.txt"} << QStringList{"+a", "  -x.txt"}
        << QStringList{"déjà présent : R/a — existe déjà",
                       "bloqué : R/a/x.txt — un dossier occupe la place de ce fichier"};
#ifndef Q_OS_WIN
    // A link counts as an obstacle even when it leads to a real folder, so that the layout is not
    // written somewhere else through it.
    QTest::newRow("link to a folder where a folder goes")
        << QStringList{"d:t", "l:a>t"} << QStringList{"+a", "  -x.txt"}
        << QStringList{"bloqué : R/a — un lien symbolique occupe cette place",
                       "bloqué : R/a/x.txt — dossier parent bloqué"};
    QTest::newRow("link to a file where a file goes")
        << QStringList{"f:t", "d:a", "l:a/x.txt>../t"} << QStringList{"+a", "  -x.txt"}
        << QStringList{"déjà présent : R/a — existe déjà",
                       "bloqué : R/a/x.txt — un lien symbolique occupe cette place"};
    // Asking whether the target exists would call this place free; the check has to look at the
    // link itself.
    QTest::newRow("link leading nowhere where a file goes")
        << QStringList{"d:a", "l:a/x.txt>nowhere"} << QStringList{"+a", "  -x.txt"}
        << QStringList{"déjà présent : R/a — existe déjà",
                       "bloqué : R/a/x.txt — un lien symbolique occupe cette place"};
    QTest::newRow("named pipe where a file goes")
        << QStringList{"d:a", "p:a/x.txt"} << QStringList{"+a", "  -x.txt"}
        << QStringList{"déjà présent : R/a — existe déjà",
                       "bloqué : R/a/x.txt — un tube nommé occupe cette place"};
    QTest::newRow("named pipe where a folder goes")
        << QStringList{"p:a"} << QStringList{"+a"}
        << QStringList{"bloqué : R/a — un tube nommé occupe cette place"};
    // The link is on the path to the item and not at its place, which gives a different reason
    // from the rows above.
    QTest::newRow("link on the way of a name with a slash")
        << QStringList{"d:t", "l:p>t"} << QStringList{"+p/q"}
        << QStringList{"bloqué : R/p/q — un lien symbolique se trouve sur le chemin"};
#endif
    // The folder p made along the way has no item and so no line of its own: the plan has one line
    // for each name in the layout.
    QTest::newRow("name with a slash: the folders along it are made")
        << QStringList{} << QStringList{"+p/q", "  -f"}
        << QStringList{"nouveau : R/p/q — sera créé", "nouveau : R/p/q/f — sera créé"};
    QTest::newRow("file on the way of a name with a slash")
        << QStringList{"f:p"} << QStringList{"+p/q"}
        << QStringList{"bloqué : R/p/q — un fichier se trouve sur le chemin"};
    // A file's name may pass through folders, but unlike a folder's name it does not have them
    // made. "sub" is made by an earlier item and "there" is on the disk, so both files are
    // accepted; "missing" is neither, so its file is blocked.
    QTest::newRow("file in a folder of its name: made by a subfolder first, or missing")
        << QStringList{"d:a/there"}
        << QStringList{"+a", "  +sub", "  -sub/f.txt", "  -there/g.txt", "  -missing/h.txt"}
        << QStringList{"déjà présent : R/a — existe déjà", "nouveau : R/a/sub — sera créé",
                       "nouveau : R/a/sub/f.txt — sera créé",
                       "nouveau : R/a/there/g.txt — sera créé",
                       "bloqué : R/a/missing/h.txt — un dossier du chemin n'existe pas"};
    // An empty folder name designates the folder it is in, here the chosen directory, which
    // exists: hence "déjà présent" and a path ending in "/". A file has no such meaning to fall
    // back on and is blocked.
    QTest::newRow("empty names: a folder names its parent, a file cannot")
        << QStringList{} << QStringList{"+", "  -x.txt", "+b", "  -"}
        << QStringList{"déjà présent : R/ — existe déjà" + emptyName,
                       "nouveau : R//x.txt — sera créé", "nouveau : R/b — sera créé",
                       "bloqué : R/b/ — nom de fichier vide"};
    // The status follows the folder that is meant: "." at the top is the existing directory, while
    // "./" within b is new because b itself is still to be made. The file "." finds a folder in
    // its place.
    QTest::newRow("\".\" and \"./\" name the folder they are in, as \"\" does")
        << QStringList{} << QStringList{"+.", "  -x.txt", "+b", "  +./", "    -y", "  -."}
        << QStringList{"déjà présent : R/. — existe déjà" + emptyName,
                       "nouveau : R/./x.txt — sera créé",
                       "nouveau : R/b — sera créé",
                       "nouveau : R/b/./ — sera créé" + emptyName,
                       "nouveau : R/b/.//y — sera créé",
                       "bloqué : R/b/. — un dossier occupe la place de ce fichier"};
#ifdef Q_OS_WIN
    QTest::newRow("names Windows refuses or changes")
        << QStringList{} << QStringList{"+CON", "  -x", "+a", "  -note: 1.txt", "  -fin."}
        << QStringList{"bloqué : R/CON — nom refusé par Windows",
                       "bloqué : R/CON/x — dossier parent bloqué", "nouveau : R/a — sera créé",
                       "bloqué : R/a/note: 1.txt — nom refusé par Windows",
                       "bloqué : R/a/fin. — nom refusé par Windows"};
#else
    // The warning goes to the name at fault only: CON/x is new without a remark, whereas on
    // Windows the same file is blocked through its parent.
    QTest::newRow("names Windows refuses or changes: a warning, layouts travel")
        << QStringList{} << QStringList{"+CON", "  -x", "+a", "  -note: 1.txt", "  -fin."}
        << QStringList{"nouveau : R/CON — sera créé ; nom refusé par Windows",
                       "nouveau : R/CON/x — sera créé", "nouveau : R/a — sera créé",
                       "nouveau : R/a/note: 1.txt — sera créé ; nom refusé par Windows",
                       "nouveau : R/a/fin. — sera créé ; nom refusé par Windows"};
#endif
    // Built from pieces because a conversion from a plain C string would stop at the NUL. The "x"
    // after it makes a name cut short visible in the comparison.
    const QString nul = QStringLiteral("nul") + QChar(0) + u'x';
    // A control character blocks an item on every system. U+0085 blocks as well but carries no
    // Windows warning, so the two rules do not cover the same characters.
    QTest::newRow("control characters")
        << QStringList{}
        << QStringList{"+a",           "  +tab\there", "    -x",
                       "  -new\nline", "  -" + nul,    QStringLiteral("  -c1\u0085")}
        << QStringList{
               "nouveau : R/a — sera créé",
               "bloqué : R/a/tab\there — nom contenant un caractère de contrôle" + windowsWarning,
               "bloqué : R/a/tab\there/x — dossier parent bloqué",
               "bloqué : R/a/new\nline — nom contenant un caractère de contrôle" + windowsWarning,
               "bloqué : R/a/" + nul + " — nom contenant un caractère de contrôle" + windowsWarning,
               QStringLiteral("bloqué : R/a/c1\u0085 — nom contenant un caractère de contrôle")};
    // Names are compared within one folder and beyond ASCII, as "Été" and "été" show. "notes" has
    // no namesake because the extension counts, and the "notes.TXT" given twice gets both marks
    // since "Notes.txt" is beside it.
    QTest::newRow("siblings differing only by case, one of them given twice")
        << QStringList{} << QStringList{"+Photos",      "+photos",  "+Été",         "  -Notes.txt",
                                        "  -notes.TXT", "  -notes", "  -notes.TXT", "+été"}
        << QStringList{"nouveau : R/Photos — sera créé" + caseCollision,
                       "nouveau : R/photos — sera créé" + caseCollision,
                       "nouveau : R/Été — sera créé" + caseCollision,
                       "nouveau : R/Été/Notes.txt — sera créé" + caseCollision,
                       "nouveau : R/Été/notes.TXT — sera créé" + caseCollision + duplicate,
                       "nouveau : R/Été/notes — sera créé",
                       "nouveau : R/Été/notes.TXT — sera créé" + caseCollision + duplicate,
                       "nouveau : R/été — sera créé" + caseCollision};
    // The second "a" is still "nouveau", for the status speaks of the disk as it is now. Its
    // contents are judged together with those of the first, as one folder, and a file b then meets
    // the folder b that an earlier item makes.
    QTest::newRow("names given twice: folders merge, a file meets the folder of its name")
        << QStringList{} << QStringList{"+a", "  -x", "  -x", "+a", "  +b", "  -b", "  -c"}
        << QStringList{"nouveau : R/a — sera créé" + duplicate,
                       "nouveau : R/a/x — sera créé" + duplicate,
                       "nouveau : R/a/x — sera créé" + duplicate,
                       "nouveau : R/a — sera créé" + duplicate,
                       "nouveau : R/a/b — sera créé" + duplicate,
                       "bloqué : R/a/b — un dossier occupe la place de ce fichier" + duplicate,
                       "nouveau : R/a/c — sera créé"};
    // "/abs" is joined below the chosen directory as text, yet it is marked as outside, and so is
    // the file in it. "a/../b" comes back to R/b and gets no mark.
    QTest::newRow("names that leave the chosen directory")
        << QStringList{} << QStringList{"+/abs", "  -f", "+a", "  +../b"}
        << QStringList{"nouveau : R//abs — sera créé ; hors du dossier choisi",
                       "nouveau : R//abs/f — sera créé ; hors du dossier choisi",
                       "nouveau : R/a — sera créé", "nouveau : R/a/../b — sera créé"};
}

void TestPlan::marksEachItem()
{
    QFETCH(QStringList, disk);
    QFETCH(QStringList, layout);
    QFETCH(QStringList, marks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // QVERIFY returns from the test when it fails, so nothing is judged unless the disk was fully
    // built.
    QVERIFY(makeDisk(dir.path(), disk));
    const QStringList before = snapshot(dir.path());

    // The layout is a temporary that is gone after this statement, so only paths and marks are
    // read from the plan here. Tests that use item keys keep their layout in a variable.
    const Plan plan = Plan::check(layoutOf(layout), dir.path());

    QCOMPARE(describe(plan, dir.path()), marks);
    // The second snapshot must equal the first: checking only reads, even when the plan announces
    // things to create.
    QCOMPARE(snapshot(dir.path()), before);
}

void TestPlan::judgesTheChosenDirectory_data()
{
    QTest::addColumn<QStringList>("disk");
    QTest::addColumn<QString>("chosen"); // R: the temporary directory
    QTest::addColumn<QStringList>("marks");

    // The first mark is that of the chosen directory itself, followed by those of a and x.
    QTest::newRow("there") << QStringList{"d:a"} << QString("R")
                           << QStringList{"déjà présent : R — existe déjà",
                                          "déjà présent : R/a — existe déjà",
                                          "nouveau : R/a/x — sera créé"};
    // The missing parent p gets no line; the chosen directory is announced as to be created, and
    // its contents with it.
    QTest::newRow("missing, with a missing parent")
        << QStringList{} << QString("R/p/q")
        << QStringList{"nouveau : R/p/q — sera créé", "nouveau : R/p/q/a — sera créé",
                       "nouveau : R/p/q/a/x — sera créé"};
    QTest::newRow("a file") << QStringList{"f:p"} << QString("R/p")
                            << QStringList{
                                   "bloqué : R/p — un fichier occupe la place de ce dossier",
                                   "bloqué : R/p/a — dossier parent bloqué",
                                   "bloqué : R/p/a/x — dossier parent bloqué"};
    // A file in the place of the directory and a file higher up on its path give two different
    // reasons, though the result is the same for the items below.
    QTest::newRow("a file on its path")
        << QStringList{"f:p"} << QString("R/p/q")
        << QStringList{"bloqué : R/p/q — un fichier se trouve sur le chemin",
                       "bloqué : R/p/q/a — dossier parent bloqué",
                       "bloqué : R/p/q/a/x — dossier parent bloqué"};
    // Without a directory the item paths begin at "/", but the items are blocked through their
    // parent and not judged as entries at the root of the disk. The two spaces after the colon
    // surround the empty path.
    QTest::newRow("none") << QStringList{} << QString()
                          << QStringList{"bloqué :  — aucun dossier choisi",
                                         "bloqué : /a — dossier parent bloqué",
                                         "bloqué : /a/x — dossier parent bloqué"};
#ifndef Q_OS_WIN
    // A link is accepted here, although the same link in the place of an item of the layout is
    // blocked: this one was picked by the user. It still has to lead to a directory, as the next
    // row shows.
    QTest::newRow("a link to a directory, chosen on purpose")
        << QStringList{"d:t/a", "l:l>t"} << QString("R/l")
        << QStringList{"déjà présent : R/l — existe déjà", "déjà présent : R/l/a — existe déjà",
                       "nouveau : R/l/a/x — sera créé"};
    QTest::newRow("a link leading nowhere")
        << QStringList{"l:l>nowhere"} << QString("R/l")
        << QStringList{"bloqué : R/l — un lien symbolique occupe cette place",
                       "bloqué : R/l/a — dossier parent bloqué",
                       "bloqué : R/l/a/x — dossier parent bloqué"};
#endif
}

void TestPlan::judgesTheChosenDirectory()
{
    QFETCH(QStringList, disk);
    QFETCH(QString, chosen);
    QFETCH(QStringList, marks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(makeDisk(dir.path(), disk));
    const QStringList before = snapshot(dir.path());
    // "R/p" becomes the temporary path followed by "/p". The empty case is kept apart, because
    // adding nothing to the temporary path would choose that directory instead of none.
    const QString chosenPath = chosen.isEmpty() ? QString() : dir.path() + chosen.mid(1);

    const Plan plan = Plan::check(layoutOf({"+a", "  -x"}), chosenPath);

    QCOMPARE(describe(plan, dir.path(), true), marks);
    QCOMPARE(snapshot(dir.path()), before);
}

// The run makes each new entry in the nearest folder of its path that is on the disk, or in one
// it made itself: the first must let it write there.
void TestPlan::blocksWhatCannotBeWrittenIn_data()
{
    QTest::addColumn<QStringList>("disk");
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<QString>("chosen"); // R: the temporary directory
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("marks"); // of the chosen directory, then of each item

    // Only the items that would be made directly in the read-only folder name it as the reason;
    // a/x is blocked by way of a.
    QTest::newRow("read-only chosen folder")
        << QStringList{"d:ro"} << QStringList{"ro"} << QString("R/ro")
        << QStringList{"+a", "  -x", "+b"}
        << QStringList{"déjà présent : R/ro — existe déjà",
                       "bloqué : R/ro/a — dossier en lecture seule : R/ro",
                       "bloqué : R/ro/a/x — dossier parent bloqué",
                       "bloqué : R/ro/b — dossier en lecture seule : R/ro"};
    // The right to write matters only where something is to be made. Entries already there pass,
    // and y goes into ro/a, whose own permission bits were not touched.
    QTest::newRow("all there already in a read-only folder, new in a writable one")
        << QStringList{"d:ro/a", "f:ro/a/x"} << QStringList{"ro"} << QString("R/ro")
        << QStringList{"+a", "  -x", "  -y"}
        << QStringList{"déjà présent : R/ro — existe déjà", "déjà présent : R/ro/a — existe déjà",
                       "déjà présent : R/ro/a/x — existe déjà", "nouveau : R/ro/a/y — sera créé"};
    // Neither p nor q exists, so the folder that decides is the nearest one above them on the
    // disk, ro, and the chosen directory itself is blocked.
    QTest::newRow("missing chosen folder below a read-only one")
        << QStringList{"d:ro"} << QStringList{"ro"} << QString("R/ro/p/q") << QStringList{"+a"}
        << QStringList{"bloqué : R/ro/p/q — dossier en lecture seule : R/ro",
                       "bloqué : R/ro/p/q/a — dossier parent bloqué"};
    // p is on the disk and read-only, so making q in it is refused even though R is writable. w/n
    // passes in the same way through a writable folder.
    QTest::newRow("name with a slash through a read-only folder")
        << QStringList{"d:p", "d:w"} << QStringList{"p"} << QString("R")
        << QStringList{"+p/q", "  -f", "+w/n"}
        << QStringList{"déjà présent : R — existe déjà",
                       "bloqué : R/p/q — dossier en lecture seule : R/p",
                       "bloqué : R/p/q/f — dossier parent bloqué", "nouveau : R/w/n — sera créé"};
    QTest::newRow("file in a read-only folder")
        << QStringList{"d:a"} << QStringList{"a"} << QString("R") << QStringList{"+a", "  -x"}
        << QStringList{"déjà présent : R — existe déjà", "déjà présent : R/a — existe déjà",
                       "bloqué : R/a/x — dossier en lecture seule : R/a"};
}

void TestPlan::blocksWhatCannotBeWrittenIn()
{
#ifdef Q_OS_WIN
    QSKIP("Windows ignores a folder's read-only attribute, and wine enforces no access list");
#else
    QFETCH(QStringList, disk);
    QFETCH(QStringList, readOnly);
    QFETCH(QString, chosen);
    QFETCH(QStringList, layout);
    QFETCH(QStringList, marks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(makeDisk(dir.path(), disk));
    const auto setMode = [&dir, &readOnly](mode_t mode) {
        for (const QString& folder : readOnly)
            if (::chmod(QFile::encodeName(dir.path() + u'/' + folder).constData(), mode) != 0)
                return false;
        return true;
    };
    // Declared after dir, so it runs before the temporary directory is removed: a read-only folder
    // would keep its entries from being deleted. Declared before the mode changes, it also covers
    // a failed QVERIFY, a skip or a chmod that failed halfway.
    const auto writableAgain = qScopeGuard([&setMode] { (void)setMode(0755); });
    QVERIFY(setMode(0555));
    const QStringList before = snapshot(dir.path());
    // Kept in a variable because the same tree is checked a second time at the end when the run
    // belongs to root.
    const Folders roots = layoutOf(layout);
    const QString chosenPath = dir.path() + chosen.mid(1);

    QStringList lines;
    {
        // The block limits the change of identity to the check. At its end the destructor restores
        // root, which the comparisons, the guard and the second check then run as. QSKIP leaves
        // the function from inside the block, and the destructor still runs.
        const AsUnprivileged unprivileged(dir.path());
        if (!unprivileged.isUnprivileged())
            QSKIP("runs as root, and there is no user \"nobody\" to check as");
        lines = describe(Plan::check(roots, chosenPath), dir.path(), true);
    }

    // The reason "dossier en lecture seule" quotes a folder in full, and describe() rewrites only
    // the item's path, so the remaining occurrences are replaced here.
    QCOMPARE(lines.replaceInStrings(dir.path(), QStringLiteral("R")), marks);
    QCOMPARE(snapshot(dir.path()), before);
    if (::geteuid() == 0) { // root's own run may write there: nothing is blocked for it
        const Plan asRoot = Plan::check(roots, chosenPath);
        QCOMPARE(asRoot.totals().blocked, 0);
    }
#endif
}

// Counted in UTF-16 code units, as Windows counts them; the long name is cut into components
// of 100 characters, which no system refuses for their length.
void TestPlan::warnsOfPathsOver260Characters_data()
{
    QTest::addColumn<bool>("ofFile");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("warned");

    // The limit itself is allowed: 260 passes and 261 is the first length to be warned of.
    QTest::newRow("folder, 260") << false << 260 << false;
    QTest::newRow("folder, 261") << false << 261 << true;
    QTest::newRow("file, 260") << true << 260 << false;
    QTest::newRow("file, 261") << true << 261 << true;
}

void TestPlan::warnsOfPathsOver260Characters()
{
    QFETCH(bool, ofFile);
    QFETCH(int, length);
    QFETCH(bool, warned);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Leaves room for what surrounds the name: the "/" before it, and for a file also the "/f"
    // after it. With a temporary path of 20 characters and a file at 261, the name gets 238: 20 +
    // 1 + 238 + 2 = 261.
    const qsizetype nameLength = length - dir.path().size() - (ofFile ? 3 : 1);
    QVERIFY2(nameLength > 0, "temporary directory path too long for this test");
    // "é" is one UTF-16 unit but two bytes in UTF-8, so a count made in bytes would warn far too
    // early and fail the rows at 260.
    QString name(nameLength, u'é');
    // Puts the slashes in from the end, 101 apart. A name of 238 gets them at 137 and 36, which
    // leaves components of 36, 100 and 100. Stopping above 0 keeps the name from beginning with a
    // slash and so looking absolute.
    for (qsizetype i = nameLength - 101; i > 0; i -= 101)
        name[i] = u'/';
    const Folders layout =
        layoutOf(ofFile ? QStringList{"+" + name, "  -f"} : QStringList{"+" + name});

    const Plan plan = Plan::check(layout, dir.path());

    // The last item is the file when there is one, and otherwise the folder, which is then the
    // only item.
    const PlanItem& item = plan.items().back();
    QCOMPARE(item.path.size(), qsizetype(length));
    QCOMPARE(item.status, PlanStatus::New);
    QCOMPARE(item.warnings.testFlag(PlanWarning::LongPath), warned);
    QCOMPARE(Plan::details(item).contains("chemin de plus de 260 caractères"), warned);
    // With a file, the folder's path is two characters shorter, 259 for a file at 261, and must
    // not be warned of. Without one, the first and last items are the same.
    QCOMPARE(plan.items().front().warnings.testFlag(PlanWarning::LongPath), warned && !ofFile);
}

// The window finds the mark of each of its widgets by folder, and of each file row by its
// folder and index: two files of one name keep their own marks.
// The run refuses a component over 255 (UTF-8 bytes here, UTF-16 units on Windows): the check
// says so before anything is made.
void TestPlan::blocksNamesOver255_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ofFile");
    QTest::addColumn<bool>("blocked");
    // ASCII, so that 255 is the same number in bytes and in UTF-16 units and the expected results
    // of these rows agree on both systems.
    const QString longest(255, u'n');
    for (const bool ofFile : {false, true}) {
        const char* kind = ofFile ? "file" : "folder";
        QTest::addRow("%s, 255", kind) << longest << ofFile << false;
        QTest::addRow("%s, 256", kind) << longest + u'n' << ofFile << true;
        // The limit holds for a component and not for the name as a whole. For the file, the
        // folder a/p is missing too, since the "p" of the layout stands at the top, but the length
        // is still the reason expected.
        QTest::addRow("%s, 256 after a short component", kind)
            << "p/" + longest + u'n' << ofFile << true;
        // 256 bytes of UTF-8, 128 UTF-16 units
        QTest::addRow("%s, 128 « é »", kind) << QString(128, u'é') << ofFile
#ifdef Q_OS_WIN
                                             << false;
#else
                                             << true;
#endif
    }
}

void TestPlan::blocksNamesOver255()
{
    QFETCH(QString, name);
    QFETCH(bool, ofFile);
    QFETCH(bool, blocked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The name is put in a, the last folder of the layout, so that its item is the last of the
    // plan whether it is a file or a folder.
    const Folders layout = layoutOf({"+p", "+a", ofFile ? "  -" + name : "  +" + name});

    const Plan plan = Plan::check(layout, dir.path());

    const PlanItem& item = plan.items().back();
    QCOMPARE(item.status, blocked ? PlanStatus::Blocked : PlanStatus::New);
#ifdef Q_OS_WIN
    QCOMPARE(item.reason, blocked ? QStringLiteral("nom trop long (plus de 255 caractères)")
                                  : QStringLiteral("sera créé"));
#else
    QCOMPARE(item.reason, blocked ? QStringLiteral("nom trop long (plus de 255 octets)")
                                  : QStringLiteral("sera créé"));
#endif
}

void TestPlan::findsItemsByKey()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(makeDisk(dir.path(), {"d:a/x"}));
    // The keys below are formed from this very tree, so the same objects must be checked and then
    // asked about. The disk has a folder at a/x, where the layout twice asks for a file.
    const Folders layout = layoutOf({"+a", "  +b", "  -x", "  -y", "  -x"});
    const FolderStructure& a = *layout[0];
    // Has the same name as the root but is another object: finding it would mean that keys compare
    // names and not identities.
    const FolderStructure unrelated("a");

    const Plan plan = Plan::check(layout, dir.path());

    QCOMPARE(plan.items().size(), std::size_t(5));
    // find() must return the item inside the plan, not an equal copy, hence the comparison of
    // addresses.
    for (const PlanItem& item : plan.items())
        QVERIFY(plan.find(item.key) == &item);
    QCOMPARE(plan.find(ItemKey::ofFolder(a))->path, dir.path() + "/a");
    QCOMPARE(plan.find(ItemKey::ofFolder(*a.subfolders[0]))->path, dir.path() + "/a/b");
    // The index counts the files of the folder alone, in the order they were added: b, a
    // subfolder, does not shift it, so y is number 1.
    QCOMPARE(plan.find(ItemKey::ofFile(a, 1))->path, dir.path() + "/a/y");
    const PlanItem* first = plan.find(ItemKey::ofFile(a, 0));
    const PlanItem* second = plan.find(ItemKey::ofFile(a, 2));
    // The two files x share a path, and only their index tells them apart; a search by path could
    // not give each its own mark.
    QVERIFY(first != nullptr && second != nullptr && first != second);
    QCOMPARE(first->path, second->path);
    QCOMPARE(first->status, PlanStatus::Blocked);
    // Three files have the indexes 0 to 2, so 3 is the first without an item, and the answer is a
    // null pointer.
    QVERIFY(plan.find(ItemKey::ofFile(a, 3)) == nullptr);
    QVERIFY(plan.find(ItemKey::ofFolder(unrelated)) == nullptr);
}

void TestPlan::summaryCountsEachMark_data()
{
    QTest::addColumn<int>("newItems");
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("blocked");
    QTest::addColumn<int>("warned");
    QTest::addColumn<QString>("summary");

    QTest::newRow("plurals") << 12 << 30 << 2 << 2
                             << QString(
                                    "12 nouveaux, 30 déjà présents, 2 bloqués, 2 avertissements");
    // Zero takes the singular in French, so "0 déjà présent" has no "s"; the plural starts at 2.
    QTest::newRow("singulars, zero included")
        << 1 << 0 << 1 << 1 << QString("1 nouveau, 0 déjà présent, 1 bloqué, 1 avertissement");
    QTest::newRow("thousands")
        << 1234 << 100000 << 0 << 0
        << QString("1 234 nouveaux, 100 000 déjà présents, 0 bloqué, 0 avertissement");
}

void TestPlan::summaryCountsEachMark()
{
    QFETCH(int, newItems);
    QFETCH(int, present);
    QFETCH(int, blocked);
    QFETCH(int, warned);
    QFETCH(QString, summary);

    // The totals are given by position: new, present, blocked, warned. With the last two values at
    // 0 and empty, the text stops after the ordinary warnings.
    QCOMPARE(Plan::summary({newItems, present, blocked, warned, 0, {}}), summary);
}

void TestPlan::totalsOfAPlan()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(makeDisk(dir.path(), {"d:a", "f:a/f"}));

    // a and f there; b, B and h new, b and B warned of each other; g: blocked, its folder
    // missing (and on Windows for its name), and elsewhere warned of its name.
    const Plan plan =
        Plan::check(layoutOf({"+a", "  +b", "  +B", "  -f", "  -none/g:", "+h"}), dir.path());

#ifdef Q_OS_WIN
    const QString summary = "3 nouveaux, 2 déjà présents, 1 bloqué, 2 avertissements";
#else
    const QString summary = "3 nouveaux, 2 déjà présents, 1 bloqué, 3 avertissements";
#endif
    // The first three counts share out the six items, 3 + 2 + 1. Warnings are counted on top of
    // them: outside Windows the blocked "g:" counts once as blocked and once as warned, which
    // makes three with b and B.
    QCOMPARE(Plan::summary(plan.totals()), summary);
}

void TestPlan::countsItemsOutsideTheChosenDirectory_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<int>("outside");

    QTest::newRow("../x") << QStringList{"+../x"} << 1;
    // What lies below a folder that leaves is outside with it: x, y, z and w make four, and "in"
    // is not counted.
    QTest::newRow("../x with what it holds")
        << QStringList{"+../x", "  +y", "    -z", "  -w", "+in"} << 4;
    QTest::newRow("a/../../x") << QStringList{"+a/../../x"} << 1;
    QTest::newRow("a/../b stays inside") << QStringList{"+a/../b", "  -f"} << 0;
    QTest::newRow("a/.. is the chosen directory itself") << QStringList{"+a/..", "  -f"} << 0;
    QTest::newRow("..") << QStringList{"+..", "  -f"} << 2;
    QTest::newRow(".") << QStringList{"+.", "  -f"} << 0;
    // Three dots are an ordinary name and climb nowhere.
    QTest::newRow("...") << QStringList{"+...", "  -..."} << 0;
    QTest::newRow("/etc") << QStringList{"+/etc"} << 1;
    // Drive letters and backslashes are recognised on every system, with no condition on the
    // platform, unlike the names Windows refuses.
    QTest::newRow("C:\\x") << QStringList{"+C:\\x"} << 1;
    QTest::newRow("\\\\serveur\\partage") << QStringList{"+\\\\serveur\\partage"} << 1;
    QTest::newRow("D:x") << QStringList{"+D:x"} << 1;
    QTest::newRow("absolute below a folder") << QStringList{"+a", "  +/etc"} << 1;
    QTest::newRow("backslashes climb on every system") << QStringList{"+a\\..\\..\\x"} << 1;
    // The depth of the folder counts: from a, "../../x" ends one level above the chosen directory.
    // x is counted with y and f, which it holds, while g belongs to a and stays inside.
    QTest::newRow("nested folder climbs out")
        << QStringList{"+a", "  +../../x", "    +y", "    -f", "  -g"} << 3;
    QTest::newRow("nested folder climbs back to the chosen directory")
        << QStringList{"+a", "  +../x", "    -f"} << 0;
    QTest::newRow("deep folder climbs out from its own depth")
        << QStringList{"+a", "  +b", "    +../../../x"} << 1;
    // From a, "../../f" leaves and "../f" stops in the chosen directory. In the third name the x
    // is undone by the first "..", and the two others climb out: two files in all.
    QTest::newRow("files climb out or stay")
        << QStringList{"+a", "  -../../f", "  -../f", "  -x/../../../f"} << 2;
    // OutsideNames receives the layout without the chosen directory, so it cannot know whether
    // "same" would lead back in. Once above the top, a path counts as outside wherever it goes
    // next.
    QTest::newRow("out and back in is still out") << QStringList{"+../same/x"} << 1;
}

void TestPlan::countsItemsOutsideTheChosenDirectory()
{
    QFETCH(QStringList, layout);
    QFETCH(int, outside);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Never created: the last line of the test makes sure that the check did not make it either.
    const QString chosen = dir.path() + "/chosen";
    const Folders roots = layoutOf(layout);

    std::vector<ItemKey> items;
    for (const OutsideNames::OutsideItem& item : OutsideNames::outsideItems(roots))
        items.push_back({item.folder, item.file});

    QCOMPARE(OutsideNames::outsideCount(roots), std::size_t(outside));
    QCOMPARE(items.size(), std::size_t(outside));
    std::vector<ItemKey> marked;
    const Plan plan = Plan::check(roots, chosen);
    for (const PlanItem& item : plan.items())
        if (item.warnings.testFlag(PlanWarning::Outside))
            marked.push_back(item.key);
    // Compares order as well as content: the marks of the plan and the list from OutsideNames must
    // name the same items in the same sequence.
    QVERIFY(marked == items);
    QVERIFY(!QFileInfo::exists(chosen));
}

// What each destination says of one item (the last of the layout): what it refuses blocks the
// item, what a sync client or another program refuses later warns of it, and a local disk adds
// nothing to the check.
void TestPlan::judgesNamesForEachDestination_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("verdict");

    const QString reserved = "bloqué : « %1 » est un nom réservé de Windows, refusé par %2";
    const QString character = "bloqué : le caractère « %1 » est refusé par %2";
    const QString unsynced = "averti : %1 : OneDrive ne le synchronisera pas";
    // One case with its verdict at each of the three destinations that have rules of their own.
    // The local destination has no column, as its expectation is always the same and is added in
    // the loop.
    struct Row {
        const char* tag;
        QStringList layout;
        QString oneDrive, network, fat;
    };
    // A FAT key takes the names Windows reserves; Windows itself refuses them on every disk.
#ifdef Q_OS_WIN
    const QString reservedOnFat = "bloqué : nom refusé par Windows";
#else
    const QString reservedOnFat = "rien";
#endif
    // Pairs of rows mark where a rule ends. An extension does not free a reserved name
    // ("nul.txt"), but a longer word does ("CONSOLE.txt", "COM10"). "forms" matters for a folder
    // at the top of the tree, including as the first component of "forms/x", and not lower down or
    // as a file. A clash of case is a warning and not a block.
    const Row rows[] = {
        {"CON",
         {"-CON"},
         reserved.arg("CON", "OneDrive"),
         reserved.arg("CON", "le partage réseau"),
         reservedOnFat},
        {"nul.txt",
         {"-nul.txt"},
         reserved.arg("nul.txt", "OneDrive"),
         reserved.arg("nul.txt", "le partage réseau"),
         reservedOnFat},
        {"COM0",
         {"+COM0"},
         reserved.arg("COM0", "OneDrive"),
         reserved.arg("COM0", "le partage réseau"),
         reservedOnFat},
        {"lpt9.log",
         {"-lpt9.log"},
         reserved.arg("lpt9.log", "OneDrive"),
         reserved.arg("lpt9.log", "le partage réseau"),
         reservedOnFat},
        {"CON within a name",
         {"+sous/CON/x"},
         reserved.arg("CON", "OneDrive"),
         reserved.arg("CON", "le partage réseau"),
         reservedOnFat},
        {"CONSOLE.txt", {"-CONSOLE.txt"}, "rien", "rien", "rien"},
        {"COM10", {"-COM10"}, "rien", "rien", "rien"},
        {".lock", {"-.lock"}, unsynced.arg("« .lock »"), "rien", "rien"},
        {"desktop.ini", {"-Desktop.INI"}, unsynced.arg("« Desktop.INI »"), "rien", "rien"},
        {"~$", {"-~$rapport.docx"}, unsynced.arg("nom commençant par « ~$ »"), "rien", "rien"},
        {"_vti_", {"+_vti_cnf"}, unsynced.arg("nom contenant « _vti_ »"), "rien", "rien"},
        {"leading space",
         {"+ début"},
         unsynced.arg("nom commençant par une espace"),
         "rien",
         "rien"},
        {"trailing space",
         {"+fin "},
         "bloqué : nom terminé par une espace : refusé par OneDrive",
         "bloqué : nom terminé par une espace : refusé par le partage réseau",
         "bloqué : nom terminé par une espace : refusé par la clé USB"},
        {"trailing dot",
         {"-fin."},
         "bloqué : nom terminé par un point : refusé par OneDrive",
         "bloqué : nom terminé par un point : refusé par le partage réseau",
         "bloqué : nom terminé par un point : refusé par la clé USB"},
        {":",
         {"-a:b"},
         character.arg(":", "OneDrive"),
         character.arg(":", "le partage réseau"),
         character.arg(":", "la clé USB")},
        {"?",
         {"+quoi?"},
         character.arg("?", "OneDrive"),
         character.arg("?", "le partage réseau"),
         character.arg("?", "la clé USB")},
        {"|",
         {"-a|b"},
         character.arg("|", "OneDrive"),
         character.arg("|", "le partage réseau"),
         character.arg("|", "la clé USB")},
        {"*",
         {"-a*b"},
         character.arg("*", "OneDrive"),
         character.arg("*", "le partage réseau"),
         character.arg("*", "la clé USB")},
        {"<",
         {"-a<b"},
         character.arg("<", "OneDrive"),
         character.arg("<", "le partage réseau"),
         character.arg("<", "la clé USB")},
        {">",
         {"-a>b"},
         character.arg(">", "OneDrive"),
         character.arg(">", "le partage réseau"),
         character.arg(">", "la clé USB")},
        {"quote",
         {"-a\"b"},
         character.arg("\"", "OneDrive"),
         character.arg("\"", "le partage réseau"),
         character.arg("\"", "la clé USB")},
#ifndef Q_OS_WIN
        {"backslash",
         {"-a\\b"},
         character.arg("\\", "OneDrive"),
         character.arg("\\", "le partage réseau"),
         character.arg("\\", "la clé USB")},
#endif
        {"# and %", {"-#tag 50 %.txt"}, "rien", "rien", "rien"},
        {"forms at the top",
         {"+Forms"},
         "averti : dossier « forms » : SharePoint le refuse à la racine d'une bibliothèque",
         "rien",
         "rien"},
        {"forms leading a name",
         {"+forms/x"},
         "averti : dossier « forms » : SharePoint le refuse à la racine d'une bibliothèque",
         "rien",
         "rien"},
        {"forms lower down", {"+Projet", "  +forms"}, "rien", "rien", "rien"},
        {"forms as a file", {"-forms"}, "rien", "rien", "rien"},
        {"case clash",
         {"+Factures", "+factures"},
         "averti : même nom qu'un élément voisin, à la casse près : un seul des deux sur OneDrive",
         "averti : même nom qu'un élément voisin, à la casse près : un seul des deux sur le "
         "partage réseau",
         "averti : même nom qu'un élément voisin, à la casse près : un seul des deux sur la clé "
         "USB"},
        {"below a refused folder",
         {"+a:b", "  -ok.txt"},
         "bloqué : dossier parent bloqué",
         "bloqué : dossier parent bloqué",
         "bloqué : dossier parent bloqué"},
        {"refused and warned",
         {"-~$a:b"},
         character.arg(":", "OneDrive"),
         character.arg(":", "le partage réseau"),
         character.arg(":", "la clé USB")},
    };
    for (const Row& row : rows) {
        // A file stands in a folder: "-x" alone is "+d", "  -x".
        QStringList layout = row.layout;
        // {"-CON"} becomes {"+d", "  -CON"}. The lines of the row are indented together, so the
        // item to judge remains the last.
        if (layout.constFirst().startsWith(u'-')) {
            layout = QStringList{"+d"};
            for (const QString& line : row.layout)
                layout << "  " + line;
        }
        const QString verdicts[] = {row.oneDrive, row.network, row.fat};
        const char* words[] = {"onedrive", "reseau", "fat"};
        for (int i = 0; i < 3; ++i)
            QTest::addRow("%s, %s", row.tag, words[i])
                << layout << QString(words[i]) << verdicts[i];
        // An empty verdict is a signal and not an expected text: the test then compares the plan
        // with one checked without any destination.
        QTest::addRow("%s, local", row.tag) << layout << QString("local") << QString();
    }
}

void TestPlan::judgesNamesForEachDestination()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, destination);
    QFETCH(QString, verdict);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Folders roots = layoutOf(layout);

    // The result of chosen() is dereferenced at once, so the table may use only words that it
    // knows.
    const Plan plan = Plan::check(roots, dir.path(), *Destination::chosen(destination));

    // Compares all the lines, the chosen directory's included, since a local destination must
    // change nothing anywhere in the plan.
    if (verdict.isEmpty()) // a local disk: the check as it was
        QCOMPARE(describe(plan, dir.path(), true),
                 describe(Plan::check(roots, dir.path()), dir.path(), true));
    else
        QCOMPARE(destinationVerdict(plan.items().back()), verdict);
    QCOMPARE(QDir(dir.path()).isEmpty(), true);
}

void TestPlan::ordinaryNamesGiveNothingAnywhere()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList layout = {"+Dossier"};
    for (const QString& name : ordinaryFrenchNames())
        layout << "  -" + name;
    // One folder and the 1,000 files in it; a smaller number would mean that the generator lost
    // names.
    QCOMPARE(layout.size(), 1001);
    const Folders roots = layoutOf(layout);

    for (const char* word : {"local", "onedrive", "reseau", "fat"}) {
        const Plan plan = Plan::check(roots, dir.path(), *Destination::chosen(word));
        for (const PlanItem& item : plan.items())
            QVERIFY2(item.status == PlanStatus::New && !item.warnings,
                     qPrintable(QString(word) + ": " + Plan::describe(item)));
    }
}

// Lengths count the whole path as the run forms it, OneDrive's from its root when known.
void TestPlan::measuresPathsForEachDestination_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("reasons");

    const QString explorer = "chemin de %1 caractères : l'Explorateur ne pourra pas l'ouvrir";
    const QString office = "chemin de %1 caractères : Excel/Word refuse ce chemin";
    const QString oneDrive = "chemin de %1 caractères : OneDrive en accepte 400 au plus";
    QTest::newRow("network, 259") << "reseau" << QString() << "d" << 259 << QStringList();
    // This limit is one lower than that of the LongPath warning: 260 is already too much for the
    // Explorer, while the ordinary check starts at 261.
    QTest::newRow("network, 260") << "reseau" << QString() << "d" << 260
                                  << QStringList{explorer.arg(260)};
    QTest::newRow("key, Excel, 218") << "fat" << QString() << "t.xlsx" << 218 << QStringList();
    QTest::newRow("key, Excel, 219")
        << "fat" << QString() << "t.xlsx" << 219 << QStringList{office.arg(219)};
    // The extension is recognised whatever its case; the text file of the same length in the row
    // after it shows that the limit of 218 is for Office files only.
    QTest::newRow("key, Word in capitals, 219")
        << "fat" << QString() << "T.DOCX" << 219 << QStringList{office.arg(219)};
    QTest::newRow("key, text, 219") << "fat" << QString() << "t.txt" << 219 << QStringList();
    // 400 is still accepted by OneDrive, but the Explorer's own limit was passed long before, so
    // one reason remains.
    QTest::newRow("OneDrive, 400")
        << "onedrive" << QString() << "d" << 400 << QStringList{explorer.arg(400)};
    QTest::newRow("OneDrive, 401") << "onedrive" << QString() << "d" << 401
                                   << QStringList{oneDrive.arg(401), explorer.arg(401)};
    // The root has 31 characters. OneDrive counts what follows it and its slash: 432 - 31 - 1 =
    // 400, which is accepted, while the Explorer's count remains the whole path, 432.
    QTest::newRow("OneDrive from its root") << "onedrive"
                                            << "C:/Users/ana/OneDrive - Contoso"
                                            << "d" << 432 << QStringList{explorer.arg(432)};
    // One more character makes 401 below the root. The two reasons then quote different numbers
    // for the same path, 401 and 433.
    QTest::newRow("OneDrive from its root, past 400")
        << "onedrive"
        << "C:/Users/ana/OneDrive - Contoso"
        << "d" << 433 << QStringList{oneDrive.arg(401), explorer.arg(433)};
    QTest::newRow("local disk") << "local" << QString() << "t.xlsx" << 300 << QStringList();
}

void TestPlan::measuresPathsForEachDestination()
{
    QFETCH(QString, destination);
    QFETCH(QString, root);
    QFETCH(QString, name);
    QFETCH(int, length);
    QFETCH(QStringList, reasons);
    Destination chosen = *Destination::chosen(destination);
    // An empty root means that it is not known, and OneDrive's limit then applies to the whole
    // path.
    chosen.root = root;
    const QString folder = root.isEmpty() ? QString("C:/Dossier") : root + "/Dossier";
    // Pads the name with "x" up to the wanted length. For 259 and "d" in "C:/Dossier", that is 10
    // characters, a slash, 247 "x" and the "d".
    const QString path =
        folder + u'/' + QString(length - folder.size() - 1 - name.size(), u'x') + name;
    QCOMPARE(path.size(), qsizetype(length));

    // The rules are asked directly because Plan::check() would block such names for their length:
    // at 400 the single component has 389 characters, over the 255 allowed.
    const DestinationRules rules(chosen, folder, false);
    QStringList found;
    for (const DestinationFinding& finding :
         rules.judge({path.mid(folder.size() + 1), path, name == "d", true, false})) {
        // A path that is too long for a destination is a warning and never a refusal.
        QVERIFY(!finding.blocks);
        found << finding.reason;
    }

    // The order counts: OneDrive's reason comes before the Explorer's.
    QCOMPARE(found, reasons);
}

void TestPlan::summaryCountsTheDestinationsWarnings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Folders roots =
        layoutOf({"+d", "  -~$a.docx", "  -~$b.docx", "  -desktop.ini", "  -a?b"});

    const Plan plan = Plan::check(roots, dir.path(), *Destination::chosen("onedrive"));

    // The five items are d and its four files. "a?b" is refused by OneDrive, which leaves 4 new,
    // and the two "~$" files and desktop.ini make the 3 warnings, counted apart from the ordinary
    // ones. That count is 0 on every system: the refusal takes the place of the Windows warning
    // that "a?b" gets in a local check.
    QCOMPARE(
        Plan::summary(plan.totals()),
        "4 nouveaux, 0 déjà présent, 1 bloqué, 0 avertissement, 3 avertissements pour OneDrive");
#ifdef Q_OS_WIN
    const QString local = "4 nouveaux, 0 déjà présent, 1 bloqué, 0 avertissement";
#else
    // Outside Windows nothing blocks "a?b" locally: it is new with one warning. The names that
    // concern OneDrive alone leave no trace here.
    const QString local = "5 nouveaux, 0 déjà présent, 0 bloqué, 1 avertissement";
#endif
    QCOMPARE(Plan::summary(Plan::check(roots, dir.path()).totals()), local);
}

void TestPlan::notesWhatHoldsForTheWholeTree()
{
    // These notes depend on the destination and the number of items, not on any name, so no tree
    // is built for them.
    const auto notes = [](const char* word, qsizetype items) {
        return DestinationRules(*Destination::chosen(word), "/x", false).notes(items);
    };
    const QString rights = "les droits et les dates de création ne sont pas conservés";
    const QString slow =
        "plus de 100 000 éléments dans un dossier synchronisé : la synchronisation "
        "de OneDrive ralentira";

    QCOMPARE(notes("fat", 1), QStringList{rights});
    QCOMPARE(notes("onedrive", 100000), QStringList());
    // The note starts above 100,000: the line before shows that the round number itself is still
    // accepted.
    QCOMPARE(notes("onedrive", 100001), QStringList{slow});
    // The number of items matters to a synchronised folder only; a share or a local disk says
    // nothing of the same tree.
    QCOMPARE(notes("reseau", 100001), QStringList());
    QCOMPARE(notes("local", 100001), QStringList());
}

void TestPlan::detectsTheFileSystemThroughStatfs()
{
#ifndef Q_OS_LINUX
    QSKIP("statfs() dit le type d'un volume sous Linux");
#else
    if (!QFileInfo(QStringLiteral("/dev/shm")).isDir())
        QSKIP("pas de /dev/shm ici");
    // Placed in /dev/shm because Linux keeps it on a tmpfs, which gives a known type whatever disk
    // the tests run from. The X's are replaced by QTemporaryDir to make the name unique.
    QTemporaryDir dir(QStringLiteral("/dev/shm/quimbel-XXXXXX"));
    QVERIFY(dir.isValid());

    // A folder still to be made lies on the volume of the nearest folder above it.
    const Destination destination =
        Destination::detect(dir.path() + "/à créer/sous", VolumeProbe::system());

    QCOMPARE(destination.kind, DestinationKind::Local);
    QCOMPARE(destination.line(), "Destination : disque local (tmpfs)");
    // "auto" must give the same answer as detection. A word that names a kind, as in the next
    // check, wins over what the probe finds, and the line then gives both FAT families, since
    // neither was detected.
    QCOMPARE(Destination::resolve("auto", dir.path(), VolumeProbe::system()).line(),
             destination.line());
    QCOMPARE(Destination::resolve("fat", dir.path(), VolumeProbe::system()).line(),
             "Destination : clé USB (FAT32 ou exFAT)");
#endif
}

void TestPlan::detectsTheLinuxType_data()
{
    // The value a Linux system reports for a volume, held in 64 unsigned bits so that those with
    // the top bit of 32 set are not taken for negative numbers.
    QTest::addColumn<qulonglong>("type");
    QTest::addColumn<QString>("line");

    QTest::newRow("vfat") << qulonglong(0x4d44) << "Destination : clé USB (FAT)";
    QTest::newRow("exfat") << qulonglong(0x2011BAB0) << "Destination : clé USB (exFAT)";
    QTest::newRow("ntfs") << qulonglong(0x5346544e) << "Destination : disque local (NTFS)";
    QTest::newRow("ntfs3") << qulonglong(0x7366746e) << "Destination : disque local (NTFS)";
    QTest::newRow("cifs") << qulonglong(0xFF534D42) << "Destination : partage réseau (cifs)";
    QTest::newRow("smb2") << qulonglong(0xFE534D42) << "Destination : partage réseau (smb2)";
    QTest::newRow("nfs") << qulonglong(0x6969) << "Destination : partage réseau (nfs)";
    // A fuse volume is classed with the network shares, and not with the local disks as an unknown
    // type is.
    QTest::newRow("fuse") << qulonglong(0x65735546) << "Destination : partage réseau (fuse)";
    QTest::newRow("ext4") << qulonglong(0xEF53) << "Destination : disque local (ext4)";
    // A type that is not recognised falls back to the local disk, and the line then has no name in
    // parentheses.
    QTest::newRow("unknown") << qulonglong(0x1234) << "Destination : disque local";
}

void TestPlan::detectsTheLinuxType()
{
    QFETCH(qulonglong, type);
    QFETCH(QString, line);

    const FakeProbe probe(VolumeFacts::ofLinuxType(type));

    QCOMPARE(Destination::detect("/media/cle/Dossier", probe).line(), line);
}

// The folders as Windows gives them: OneDrive's from the environment, with backslashes.
void TestPlan::detectsSynchronisedFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("share");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("root");

    QTest::newRow("below OneDrive for work")
        << "C:/Users/ana/OneDrive - Contoso/Compta" << QString() << false
        << "Destination : OneDrive — Entreprise (synchronisé)"
        << "C:/Users/ana/OneDrive - Contoso";
    // The comparison ignores case and the kind of slash. The root reported is the one from the
    // facts, with forward slashes, and not the spelling of the folder asked about.
    QTest::newRow("OneDrive for work itself, other case")
        << "c:\\users\\ana\\onedrive - contoso" << QString() << false
        << "Destination : OneDrive — Entreprise (synchronisé)"
        << "C:/Users/ana/OneDrive - Contoso";
    // The folder's name only begins like the work folder's, with " 2" after it. A match must end
    // at a separator; otherwise this folder, and the work folder itself beside "OneDrive", would
    // be given to the wrong root.
    QTest::newRow("beside OneDrive for work")
        << "C:/Users/ana/OneDrive - Contoso 2/Compta" << QString() << false
        << "Destination : disque local (NTFS)" << QString();
    QTest::newRow("below personal OneDrive") << "C:/Users/ana/OneDrive/Photos" << QString() << false
                                             << "Destination : OneDrive — Personnel (synchronisé)"
                                             << "C:/Users/ana/OneDrive";
    // Neither OneDrive folder contains this one. It is recognised by its place below the profile:
    // the first level gives the name shown, the second, "Compta - Documents", is the library and
    // becomes the root.
    QTest::newRow("a SharePoint library")
        << "C:/Users/ana/Contoso/Compta - Documents/2024" << QString() << false
        << "Destination : OneDrive — SharePoint Contoso (synchronisé)"
        << "C:/Users/ana/Contoso/Compta - Documents";
    // Here the flag on the folder is the only sign of synchronisation, so neither the kind of
    // account nor the root is known, and path lengths will count in full.
    QTest::newRow("a cloud placeholder") << "D:/Nuage/Projets" << QString() << true
                                         << "Destination : OneDrive (synchronisé)" << QString();
    QTest::newRow("a network share")
        << "//serveur/dossiers/Compta"
        << "\\\\serveur\\dossiers" << false << "Destination : partage réseau \\\\serveur\\dossiers"
        << QString();
    QTest::newRow("a local disk") << "D:/Projets" << QString() << false
                                  << "Destination : disque local (NTFS)" << QString();
}

void TestPlan::detectsSynchronisedFolders()
{
    QFETCH(QString, folder);
    QFETCH(QString, share);
    QFETCH(bool, cloud);
    QFETCH(QString, line);
    QFETCH(QString, root);
    VolumeFacts facts;
    facts.fileSystem = "NTFS";
    // A row that names a share is on a remote drive, and the others on a fixed one; the table
    // needs no column for it.
    facts.drive = share.isEmpty() ? VolumeFacts::Drive::Fixed : VolumeFacts::Drive::Remote;
    facts.share = share;
    facts.cloudFile = cloud;
    facts.oneDriveCommercial = "C:\\Users\\ana\\OneDrive - Contoso";
    facts.oneDriveConsumer = "C:\\Users\\ana\\OneDrive";
    // Same folder as the work account's, so that the more precise fact has to win: the line must
    // say "Entreprise" and not the bare "OneDrive (synchronisé)".
    facts.oneDrive = facts.oneDriveCommercial;
    facts.profile = "C:\\Users\\ana";

    const Destination destination = Destination::detect(folder, FakeProbe(facts));

    QCOMPARE(destination.line(), line);
    QCOMPARE(destination.root, root);
}

// Under Windows (wine in the tests), through the system's own probe and %OneDrive%.
void TestPlan::detectsOneDriveThroughTheSystem()
{
#ifndef Q_OS_WIN
    QSKIP("les dossiers de OneDrive se lisent sur Windows");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("OneDrive/Compta"));
    QVERIFY(QDir(dir.path()).mkpath("Autre"));
    const QByteArray before = qgetenv("OneDrive");
    // The environment belongs to the whole process, so the value read above is put back even when
    // a QVERIFY leaves the test early.
    const auto restore = qScopeGuard([&] { qputenv("OneDrive", before); });
    // Written with backslashes, as Windows itself gives this folder, so the real probe and the
    // comparison of paths are both put to the test.
    qputenv("OneDrive", QDir::toNativeSeparators(dir.path() + "/OneDrive").toLocal8Bit());

    const Destination below =
        Destination::detect(dir.path() + "/OneDrive/Compta/2024", VolumeProbe::system());
    const Destination beside = Destination::detect(dir.path() + "/Autre", VolumeProbe::system());

    QCOMPARE(below.kind, DestinationKind::OneDrive);
    QCOMPARE(below.line(), "Destination : OneDrive (synchronisé)");
    // Says only what it is not, because the kind of volume that holds the temporary directory
    // depends on the machine.
    QVERIFY(beside.kind != DestinationKind::OneDrive);
#endif
}

// Gives the tests a QCoreApplication, with no need of a display. The moc file is included after it
// because a Q_OBJECT class defined in a .cpp needs its generated code in the same file.
QTEST_GUILESS_MAIN(TestPlan)
#include "tst_plan.moc"
