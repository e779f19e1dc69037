/*
 * Builds small folder trees in memory, has them created under a temporary directory, and compares
 * the result on disk, or the error thrown, with what the tree asked for. Names travel as UTF-8
 * bytes: data rows hold QByteArray, the tree holds std::string, and the helpers of testfiles
 * convert between them and list directories. One example tree and a table of its paths in creation
 * order serve the tests of order and of repeated runs. The last three tests stay in memory and
 * cover removal by identity, edits of the file list and independence of copies.
 */
#include "../support/TestFiles.h"
#include "tree/CreationError.h"
#include "tree/FolderStructure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

using namespace testfiles;

namespace
{

// Runs the creation, which must fail, and gives the path that the error carries.
QByteArray failingPath(const FolderStructure& folder, const std::string& parentPath)
{
    // Catches filesystem_error alone, so an exception of another type leaves the helper and fails
    // the test instead of passing for the expected error.
    try {
        folder.createInDirectory(parentPath);
    } catch (const fs::filesystem_error& error) {
        return bytesOf(error.path1());
    }
    // Reached when creation succeeds. The text is not a path below the temporary directory, so the
    // caller's comparison fails and shows why.
    return "(no error)";
}

// A with subfolder B (file x.txt) and file y.txt: created as A, A/B, A/B/x.txt, A/y.txt.
struct ExampleEntry {
    const char* path;
    bool isDirectory;
};
// The order matters: tests use an index into this table as a moment in the run, with smaller
// indexes already created and larger ones not yet tried. It has to match the tree built by
// exampleTree().
constexpr ExampleEntry exampleEntries[] = {
    {"A", true}, {"A/B", true}, {"A/B/x.txt", false}, {"A/y.txt", false}};

std::unique_ptr<FolderStructure> exampleTree()
{
    // addSubfolder() returns the new child, so the chained addFile() puts x.txt in B, while y.txt
    // goes to A through the pointer.
    auto a = std::make_unique<FolderStructure>("A");
    a->addSubfolder("B").addFile("x.txt");
    a->addFile("y.txt");
    return a;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads its columns with QFETCH.
class TestFolderStructure : public QObject
{
    Q_OBJECT

private slots:
    void createsExampleAndKeepsContentsOnSecondRun();
    void createsInOrderAndStopsAtFirstFailure_data();
    void createsInOrderAndStopsAtFirstFailure();
    void folderNameFormsPath_data();
    void folderNameFormsPath();
    void failingFileStopsEveryLevel_data();
    void failingFileStopsEveryLevel();
    void failingParentCreatesNothing_data();
    void failingParentCreatesNothing();
    void keepsUtf8Names_data();
    void keepsUtf8Names();
    void namesWindowsWouldChange_data();
    void namesWindowsWouldChange();
    void removeSubfolderRemovesThatObject();
    void fileEditsActOnFirstEqualEntry_data();
    void fileEditsActOnFirstEqualEntry();
    void copyOwesNothingToTheOriginal();
};

void TestFolderStructure::createsExampleAndKeepsContentsOnSecondRun()
{
    // The directory and its contents are removed when this object goes out of scope, also when a
    // failed QVERIFY returns early. It must therefore outlive the last look at the disk.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    const auto a = exampleTree();

    a->createInDirectory(root);
    for (const auto& entry : exampleEntries)
        QVERIFY2(entry.isDirectory ? isDirectory(root + "/" + entry.path)
                                   : isFile(root + "/" + entry.path),
                 entry.path);
    // The file gets contents between the two runs, because an empty file could not show whether
    // the second run truncates it.
    QVERIFY(writeFile(root + "/A/B/x.txt", "contenu écrit"));

    // Creating over an existing tree must succeed: a folder or file already there, of the right
    // kind, is accepted and left as it is.
    a->createInDirectory(root);
    QFile x(dir.filePath("A/B/x.txt"));
    QVERIFY(x.open(QIODevice::ReadOnly));
    QCOMPARE(x.readAll(), QByteArray("contenu écrit"));
    // The exact listing also rules out extra entries from the second run. The inner parentheses
    // keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(listing(root + "/A"), (QByteArrayList{"B", "y.txt"}));
}

// An entry is blocked by something of the other kind standing at its path: the error names
// the path and what stands there, and what exists afterwards shows the order and that nothing
// after the failure, at any level, was tried.
void TestFolderStructure::createsInOrderAndStopsAtFirstFailure_data()
{
    // blocked is an index into exampleEntries. expected is the error as an int, which QFETCH can
    // read without registering the enum as a metatype; the test casts it back.
    QTest::addColumn<int>("blocked");
    QTest::addColumn<int>("expected");
    const int file = int(CreationError::fileInTheWay);
    const int folder = int(CreationError::folderInTheWay);
    QTest::newRow("file where A goes") << 0 << file;
    QTest::newRow("file where A/B goes") << 1 << file;
    QTest::newRow("directory where A/B/x.txt goes") << 2 << folder;
    QTest::newRow("directory where A/y.txt goes") << 3 << folder;
}

void TestFolderStructure::createsInOrderAndStopsAtFirstFailure()
{
    QFETCH(int, blocked);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    const ExampleEntry& blocker = exampleEntries[blocked];
    const std::string blockerPath = root + "/" + blocker.path;
    // The blocker is of the opposite kind to the entry: a file where a folder goes, a directory
    // where a file goes.
    if (blocker.isDirectory) {
        // Only the blocker's parent is made here. For A/B that is A; for A it is ".", the
        // temporary directory itself, where mkpath() succeeds because it exists.
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(blocker.path).path()));
        QVERIFY(writeFile(blockerPath, "occupé"));
    } else {
        // mkpath() makes the blocking directory and its ancestors. For A/y.txt it leaves A/B to
        // the run.
        QVERIFY(QDir(dir.path()).mkpath(blocker.path));
    }

    const Failure failure = failureOf([&] { exampleTree()->createInDirectory(root); });
    QCOMPARE(failure.path, QByteArray::fromStdString(blockerPath));
    QCOMPARE(failure.code, make_error_code(CreationError(expected)));
    // The specific code must also match the portable condition, so callers can test for
    // file_exists without knowing CreationError.
    QVERIFY(failure.code == std::errc::file_exists);

    // Entries before the blocker must exist with their own kind. With blocked at 3, A/B and
    // A/B/x.txt can only come from the run, which proves that subfolders are finished before the
    // folder's own files.
    for (int i = 0; i < blocked; ++i) {
        const std::string path = root + "/" + exampleEntries[i].path;
        QVERIFY2(exampleEntries[i].isDirectory ? isDirectory(path) : isFile(path), path.c_str());
    }
    // Later entries must be absent. With blocked at 1, A/B/x.txt would lie below a regular file,
    // which fs::exists() reports as not existing.
    for (int i = blocked + 1; i < int(std::size(exampleEntries)); ++i)
        QVERIFY2(!fs::exists(pathOf(root + "/" + exampleEntries[i].path)), exampleEntries[i].path);
}

// The folder's path is parentPath + "/" + name, as is: a folder "name" holding subfolder s
// and file f.txt puts them in contentDir, and the parent directory then holds topLevel.
void TestFolderStructure::folderNameFormsPath_data()
{
    // parentSuffix is appended directly to the temporary path, so a non-empty one brings its own
    // leading slash. contentDir and topLevel are both relative to the temporary directory.
    QTest::addColumn<QByteArray>("parentSuffix");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("contentDir");
    QTest::addColumn<QByteArrayList>("topLevel");

    QTest::newRow("plain name") << QByteArray() << QByteArray("A") << QByteArray("A")
                                << QByteArrayList{"A"};
    QTest::newRow("empty name: contents land in the parent")
        << QByteArray() << QByteArray() << QByteArray(".") << QByteArrayList{"f.txt", "s"};
    QTest::newRow("\".\" as the empty name")
        << QByteArray() << QByteArray(".") << QByteArray(".") << QByteArrayList{"f.txt", "s"};
    QTest::newRow("\"./\" as the empty name")
        << QByteArray() << QByteArray("./") << QByteArray(".") << QByteArrayList{"f.txt", "s"};
    QTest::newRow("slash nests") << QByteArray() << QByteArray("p/q") << QByteArray("p/q")
                                 << QByteArrayList{"p"};
    QTest::newRow("doubled slash")
        << QByteArray() << QByteArray("a//b") << QByteArray("a/b") << QByteArrayList{"a"};
    // Here the path becomes root + "/x/y" + "/" + "A". Neither x nor x/y exists beforehand, and x
    // is the single new entry at the top.
    QTest::newRow("missing ancestors of the parent are created")
        << QByteArray("/x/y") << QByteArray("A") << QByteArray("x/y/A") << QByteArrayList{"x"};
#ifdef Q_OS_WIN
    // The literal is the three characters p\q. Windows reads the backslash as a separator and
    // makes two levels; elsewhere the same bytes name one folder.
    QTest::newRow("backslash nests on Windows")
        << QByteArray() << QByteArray("p\\q") << QByteArray("p/q") << QByteArrayList{"p"};
#else
    QTest::newRow("backslash is an ordinary character outside Windows")
        << QByteArray() << QByteArray("p\\q") << QByteArray("p\\q") << QByteArrayList{"p\\q"};
#endif
}

void TestFolderStructure::folderNameFormsPath()
{
    QFETCH(QByteArray, parentSuffix);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, contentDir);
    QFETCH(QByteArrayList, topLevel);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure folder(utf8(name));
    folder.addSubfolder("s");
    folder.addFile("f.txt");

    folder.createInDirectory(root + utf8(parentSuffix));

    QVERIFY(isDirectory(root + "/" + utf8(contentDir) + "/s"));
    QVERIFY(isFile(root + "/" + utf8(contentDir) + "/f.txt"));
    // The whole top level is compared, so a stray folder made from a badly joined path fails the
    // row even when the contents are in place.
    QCOMPARE(listing(root), topLevel);
}

void TestFolderStructure::failingFileStopsEveryLevel_data()
{
    // Both names make the file impossible to create: the empty one gives a path ending in A/B/,
    // and sub/f.txt needs a directory that nothing has made. Folders get their missing ancestors,
    // files do not.
    QTest::addColumn<QByteArray>("fileName");
    QTest::newRow("empty name names the folder itself") << QByteArray();
    QTest::newRow("missing directory is not created for a file") << QByteArray("sub/f.txt");
}

void TestFolderStructure::failingFileStopsEveryLevel()
{
    QFETCH(QByteArray, fileName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure a("A");
    FolderStructure& b = a.addSubfolder("B");
    // The bad file stands between two good ones, and more work waits one level up, so the listings
    // below show both where creation stopped and that the failure left the inner level.
    b.addFile("before.txt");
    b.addFile(utf8(fileName));
    b.addFile("after.txt");
    a.addSubfolder("C");
    a.addFile("outer.txt");

    QCOMPARE(failingPath(a, root), QByteArray::fromStdString(root + "/A/B/" + utf8(fileName)));

    // C and outer.txt come after B in the run, so their absence shows that A did not go on once B
    // had failed. What was created before the failure stays in place.
    QCOMPARE(listing(root + "/A"), QByteArrayList{"B"});
    QCOMPARE(listing(root + "/A/B"), QByteArrayList{"before.txt"});
}

// parentPath cannot hold a directory: the error carries the folder's path or one of its
// ancestors, and nothing is created.
void TestFolderStructure::failingParentCreatesNothing_data()
{
    QTest::addColumn<QByteArray>("parentSuffix");
    QTest::newRow("parent is a regular file") << QByteArray("/plain");
    QTest::newRow("parent below a regular file") << QByteArray("/plain/inner");
    QTest::newRow("parent not writable") << QByteArray("/locked");
}

void TestFolderStructure::failingParentCreatesNothing()
{
    QFETCH(QByteArray, parentSuffix);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    QVERIFY(writeFile(root + "/plain", "texte"));
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    // Read and execute without write lets the directory be listed and entered but refuses new
    // entries.
    QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
    // The probe is written just for the locked row, since && stops at the first false operand. If
    // it succeeds, permissions do not bind this process and the row could not fail as intended.
    if (parentSuffix == "/locked" && writeFile(root + "/locked/probe", {}))
        QSKIP("permissions are not enforced here (running as root?)");
    FolderStructure a("A");
    a.addFile("f.txt");
    const std::string folderPath = root + utf8(parentSuffix) + "/A";

    const QByteArray errorPath = failingPath(a, root + utf8(parentSuffix));

    // The path reported may differ with the level at which creation fails. For /plain/inner, both
    // root/plain and root/plain/inner/A are accepted.
    QVERIFY2(QByteArray::fromStdString(folderPath).startsWith(errorPath), errorPath);
    // An empty path, or the temporary directory itself, would also pass the prefix check, so the
    // path must be longer than root.
    QVERIFY(errorPath.size() > qsizetype(root.size()));
    QCOMPARE(listing(root), (QByteArrayList{"locked", "plain"}));
    QVERIFY(listing(root + "/locked").isEmpty());
}

void TestFolderStructure::keepsUtf8Names_data()
{
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<QByteArray>("fileName");
    QTest::newRow("French accents") << QByteArray("Répertoire é") << QByteArray("Reçu à payer.txt");
    QTest::newRow("euro sign and CJK") << QByteArray("€ 日本") << QByteArray("日本語 €.md");
}

void TestFolderStructure::keepsUtf8Names()
{
    QFETCH(QByteArray, folderName);
    QFETCH(QByteArray, fileName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure folder(utf8(folderName));
    folder.addFile(utf8(fileName));

    folder.createInDirectory(root);

    // Names are compared byte for byte as UTF-8, so a detour through a narrower encoding that
    // replaces characters would show here.
    QCOMPARE(listing(root), QByteArrayList{folderName});
    QCOMPARE(listing(root + "/" + utf8(folderName)), QByteArrayList{fileName});
}

// Windows would store these under another name or reach a device, so there they are
// refused before anything is created for the entry; elsewhere they are ordinary names.
void TestFolderStructure::namesWindowsWouldChange_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("asFile");
    // Each name is tried in both roles, giving twelve rows. In x/Com1 the bad part is the last
    // component, below an ordinary one.
    for (const char* name : {"a:b", "fin.", "fin ", "nul.txt", "CON", "x/Com1"}) {
        QTest::addRow("folder %s", name) << QByteArray(name) << false;
        QTest::addRow("file %s", name) << QByteArray(name) << true;
    }
}

void TestFolderStructure::namesWindowsWouldChange()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, asFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure folder(asFile ? "A" : utf8(name));
    if (asFile) {
        // The file x/Com1 needs its directory beforehand, because creation does not make one for a
        // file. The other file names simply find an extra folder beside them.
        QVERIFY(QDir(dir.path()).mkpath("A/x"));
        folder.addFile(utf8(name));
    }
    const std::string entryPath = root + "/" + (asFile ? "A/" : "") + utf8(name);
#ifdef Q_OS_WIN
    try {
        folder.createInDirectory(root);
        // QFAIL returns from the test function and throws nothing, so the handler below does not
        // see it.
        QFAIL("no error");
    } catch (const fs::filesystem_error& error) {
        QVERIFY(error.code() == std::errc::invalid_argument);
        QCOMPARE(error.code(), make_error_code(CreationError::nameWindowsWouldChange));
        QCOMPARE(bytesOf(error.path1()), QByteArray::fromStdString(entryPath));
    }
    // For a folder row the top level must stay empty: even x of x/Com1 is not made, so the whole
    // name is checked before its first component is created.
    QCOMPARE(listing(root), asFile ? QByteArrayList{"A"} : QByteArrayList{});
    if (asFile) {
        QCOMPARE(listing(root + "/A"), QByteArrayList{"x"});
        QVERIFY(listing(root + "/A/x").isEmpty());
    }
#else
    folder.createInDirectory(root);
    QVERIFY(asFile ? isFile(entryPath) : isDirectory(entryPath));
    // Finding the path is not enough, since a system may resolve a name it stored differently. The
    // parent's listing must contain the exact last component, Com1 for x/Com1.
    const fs::path created = pathOf(entryPath);
    QVERIFY(listing(bytesOf(created.parent_path()).toStdString())
                .contains(bytesOf(created.filename())));
#endif
}

void TestFolderStructure::removeSubfolderRemovesThatObject()
{
    FolderStructure parent("P");
    // Two siblings and a grandchild share one name, so removal by name would take the wrong folder
    // or too many. Pointers tell them apart.
    FolderStructure* first = &parent.addSubfolder("Même nom");
    FolderStructure* second = &parent.addSubfolder("Même nom");
    FolderStructure* third = &parent.addSubfolder("Autre");
    const FolderStructure* grandchild = &first->addSubfolder("Même nom");

    parent.removeSubfolder(second);
    // The grandchild belongs to first, not to parent, so this call must change nothing: removal
    // looks at direct children and does not descend.
    parent.removeSubfolder(grandchild);

    // The size is checked before the indexing below. The survivors keep their order and their
    // addresses, first then third.
    QCOMPARE(parent.subfolders.size(), std::size_t(2));
    QCOMPARE(parent.subfolders[0].get(), first);
    QCOMPARE(parent.subfolders[1].get(), third);
    QCOMPARE(first->subfolders.size(), std::size_t(1));
}

// Every row starts from a.txt, b.txt, a.txt. A rename keeps the entry's place, giving c.txt,
// b.txt, a.txt; a missing target leaves the list unchanged and raises no error.
void TestFolderStructure::fileEditsActOnFirstEqualEntry_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::newRow("rename first of two equal")
        << QByteArray("rename") << QByteArray("a.txt") << QByteArrayList{"c.txt", "b.txt", "a.txt"};
    QTest::newRow("remove first of two equal")
        << QByteArray("remove") << QByteArray("a.txt") << QByteArrayList{"b.txt", "a.txt"};
    QTest::newRow("rename missing")
        << QByteArray("rename") << QByteArray("z.txt") << QByteArrayList{"a.txt", "b.txt", "a.txt"};
    QTest::newRow("remove missing")
        << QByteArray("remove") << QByteArray("z.txt") << QByteArrayList{"a.txt", "b.txt", "a.txt"};
}

void TestFolderStructure::fileEditsActOnFirstEqualEntry()
{
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, target);
    QFETCH(QByteArrayList, expected);
    FolderStructure folder("F");
    for (const char* name : {"a.txt", "b.txt", "a.txt"})
        folder.addFile(name);

    if (action == "rename")
        folder.renameFile(utf8(target), "c.txt");
    else
        folder.removeFile(utf8(target));

    QByteArrayList files;
    for (const auto& file : folder.files)
        files << QByteArray::fromStdString(file);
    QCOMPARE(files, expected);
}

// Same names, files and questions in the same order; edits of the original leave it as it was.
void TestFolderStructure::copyOwesNothingToTheOriginal()
{
    Folders roots;
    roots.push_back(exampleTree());
    roots.push_back(std::make_unique<FolderStructure>("C"));
    // The question is set on B alone, and D gets a level below it, so the copy has to carry a
    // field other than names and files and go deeper than one level.
    roots[0]->subfolders[0]->question = "Avec B ?";
    roots[0]->addSubfolder("D").addSubfolder("E").addFile("z.txt");
    const QStringList before = pathsOf(roots);

    const Folders copy = copyOf(roots);
    // The three edits cover adding a file, removing a subtree and renaming a root. Index 1 is D,
    // since B was added first; its copy is still read below, after the original is removed.
    roots[0]->subfolders[0]->addFile("nouveau.txt");
    roots[0]->removeSubfolder(roots[0]->subfolders[1].get());
    roots[1]->name = "renommé";

    QCOMPARE(pathsOf(copy), before);
    QCOMPARE(copy[0]->subfolders[0]->question, std::string("Avec B ?"));
    QCOMPARE(copy[0]->subfolders[1]->question, std::string());
}

// Provides main() with a QCoreApplication, so the tests need no display. The .moc include that
// follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFolderStructure)
#include "tst_folderstructure.moc"
