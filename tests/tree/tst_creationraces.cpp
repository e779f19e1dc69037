#include "../support/TestFiles.h"
#include "tree/CreationError.h"
#include "tree/CreationRecord.h"
#include "tree/FolderStructure.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace testfiles;

namespace
{

// A{B{inner.txt}, x.txt}: made as A, A/B, A/B/inner.txt, A/x.txt.
std::unique_ptr<FolderStructure> sampleTree()
{
    auto a = std::make_unique<FolderStructure>("A");
    a->addSubfolder("B").addFile("inner.txt");
    a->addFile("x.txt");
    return a;
}

// Another process at work on the disk, driven from the run itself: it acts the moment the run
// reports the entry at `path`, and passes every entry on to the record.
class Neighbour : public CreationObserver
{
public:
    Neighbour(std::string path, std::function<void()> act)
        : path_(std::move(path)), act_(std::move(act))
    {
    }

    CreationRecord record;

    void started(const std::string& chosenDirectory) override { record.started(chosenDirectory); }

    bool handled(const CreationEntry& entry) override
    {
        record.handled(entry);
        if (entry.path == path_ && act_) {
            act_();
            act_ = nullptr;
        }
        return true;
    }

private:
    std::string path_;
    std::function<void()> act_;
};

#ifndef _WIN32
bool movedAndLinked(const std::string& folder, const std::string& movedTo,
                    const std::string& linkTarget)
{
    return ::rename(folder.c_str(), movedTo.c_str()) == 0 &&
           ::symlink(linkTarget.c_str(), folder.c_str()) == 0;
}

struct Inode {
    ino_t number = 0;
};

Inode inodeOf(const std::string& path)
{
    struct stat status {
    };
    return {::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0};
}

// Removes the entry and makes one of the same kind again until the file system gives the same
// inode number back, as ext4 does for a name made again at once. False if it never does.
bool remadeWithSameInode(const std::string& path, bool folder)
{
    const ino_t wanted = inodeOf(path).number;
    for (int attempt = 0; attempt < 50; ++attempt) {
        const bool removed = folder ? ::rmdir(path.c_str()) == 0 : ::unlink(path.c_str()) == 0;
        const bool made = folder ? ::mkdir(path.c_str(), 0777) == 0 : writeFile(path, QByteArray());
        if (!removed || !made)
            return false;
        if (inodeOf(path).number == wanted)
            return true;
    }
    return false;
}
#endif

} // namespace

class TestCreationRaces : public QObject
{
    Q_OBJECT
private slots:
    void folderSwappedDuringTheRunStopsIt_data();
    void folderSwappedDuringTheRunStopsIt();
    void folderHeldByTheRunCannotBeMovedOnWindows();
    void undoDoesNotFollowAFolderMovedAndLinkedBack();
    void undoKeepsAnEntryMadeAgainInItsPlace_data();
    void undoKeepsAnEntryMadeAgainInItsPlace();
};

// Another process moves a folder of the run out of the chosen directory and puts a link to
// elsewhere in its place, at the moment the run made it or while the run is inside it: the run
// fails on that folder and nothing is ever made through the link. A folder made and then
// swapped is never entered; one swapped while the run is inside it gets no more than the
// files the run was making in it, and no more folders.
void TestCreationRaces::folderSwappedDuringTheRunStopsIt_data()
{
    QTest::addColumn<QByteArray>("when");
    QTest::addColumn<QByteArray>("swapped");
    QTest::addColumn<QByteArrayList>("madeInside");
    QTest::addColumn<int>("reason");
    const int link = int(CreationError::linkInTheWay);
    const int replaced = int(CreationError::folderReplaced);

    QTest::newRow("right after it is made")
        << QByteArray("A") << QByteArray("A") << QByteArrayList{"A"} << link;
    QTest::newRow("a subfolder, right after it is made")
        << QByteArray("A/B") << QByteArray("A/B") << QByteArrayList{"A", "A/B"} << link;
    QTest::newRow("its parent, right after it is made")
        << QByteArray("A/B") << QByteArray("A") << QByteArrayList{"A", "A/B", "A/B/inner.txt"}
        << replaced;
    QTest::newRow("after its last subfolder, before its files")
        << QByteArray("A/B/inner.txt") << QByteArray("A")
        << QByteArrayList{"A", "A/B", "A/B/inner.txt"} << replaced;
    QTest::newRow("after its last file")
        << QByteArray("A/x.txt") << QByteArray("A")
        << QByteArrayList{"A", "A/B", "A/B/inner.txt", "A/x.txt"} << replaced;
}

void TestCreationRaces::folderSwappedDuringTheRunStopsIt()
{
#ifdef _WIN32
    QSKIP("a folder the run holds cannot be moved on Windows");
#else
    QFETCH(QByteArray, when);
    QFETCH(QByteArray, swapped);
    QFETCH(QByteArrayList, madeInside);
    QFETCH(int, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString() + "/root";
    const std::string outside = dir.path().toStdString() + "/outside";
    QVERIFY(fs::create_directories(pathOf(root)) &&
            fs::create_directories(pathOf(outside + "/target")));
    const auto tree = sampleTree();
    bool swappedIt = false;
    Neighbour neighbour(root + "/" + utf8(when), [&] {
        swappedIt =
            movedAndLinked(root + "/" + utf8(swapped), outside + "/moved", outside + "/target");
    });

    const Failure failure = failureOf([&] { createFolders({tree.get()}, root, &neighbour); });

    QVERIFY(swappedIt);
    QCOMPARE(failure.path, QByteArray::fromStdString(root + "/") + swapped);
    QCOMPARE(failure.code, make_error_code(CreationError(reason)));
    QVERIFY(treeListing(outside + "/target").isEmpty());
    QByteArrayList inMoved;
    for (const QByteArray& made : madeInside)
        if (made.startsWith(swapped + "/"))
            inMoved << made.mid(swapped.size() + 1);
    QCOMPARE(treeListing(outside + "/moved"), inMoved);
    QByteArrayList recorded;
    for (std::size_t i = 0; i < neighbour.record.size(); ++i)
        recorded << QByteArray::fromStdString(std::string(neighbour.record.at(i).path))
                        .mid(qsizetype(root.size()) + 1);
    QCOMPARE(recorded, madeInside);
#endif
}

// On Windows the run holds its folders without sharing the right to delete them, so another
// process cannot move one away (nor replace it) while the run is inside it.
void TestCreationRaces::folderHeldByTheRunCannotBeMovedOnWindows()
{
#ifndef _WIN32
    QSKIP(
        "POSIX has no way to keep a folder from being moved: see folderSwappedDuringTheRunStopsIt");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString() + "/root";
    const auto tree = sampleTree();
    bool moved = true;
    Neighbour neighbour(root + "/A/B", [&] {
        moved = MoveFileExW(pathOf(root + "/A").make_preferred().c_str(),
                            pathOf(root + "/moved").make_preferred().c_str(), 0) != 0;
    });

    QVERIFY(createFolders({tree.get()}, root, &neighbour));

    QVERIFY(!moved);
    QCOMPARE(treeListing(root), (QByteArrayList{"A", "A/B", "A/B/inner.txt", "A/x.txt"}));
#endif
}

// A folder of the run moved out of the chosen directory and linked back in its place: the
// undo does not reach through the link, and removes nothing outside.
void TestCreationRaces::undoDoesNotFollowAFolderMovedAndLinkedBack()
{
#ifdef _WIN32
    QSKIP("symbolic links need rights that the Windows tests do not have");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString() + "/root";
    const std::string outside = dir.path().toStdString() + "/outside";
    QVERIFY(fs::create_directories(pathOf(outside)));
    const auto tree = sampleTree();
    CreationRecord record;
    QVERIFY(createFolders({tree.get()}, root, &record));
    QVERIFY(movedAndLinked(root + "/A", outside + "/A", outside + "/A"));

    const UndoResult result = record.undo();

    QCOMPARE(treeListing(outside), (QByteArrayList{"A", "A/B", "A/B/inner.txt", "A/x.txt"}));
    QVERIFY(fs::is_symlink(fs::symlink_status(pathOf(root + "/A"))));
    QCOMPARE(result.removed, std::size_t(0));
    QCOMPARE(result.kept, std::size_t(4));
#endif
}

// The user removed an entry of the run and made one of that name again, and the file system
// gave it the same inode number: it is the user's now, and the undo keeps it.
void TestCreationRaces::undoKeepsAnEntryMadeAgainInItsPlace_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("folder");

    QTest::newRow("file") << QByteArray("A/x.txt") << false;
    QTest::newRow("folder") << QByteArray("A/B") << true;
}

void TestCreationRaces::undoKeepsAnEntryMadeAgainInItsPlace()
{
#ifdef _WIN32
    QSKIP("NTFS does not give a file index back at once");
#else
    QFETCH(QByteArray, entry);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    const auto tree = std::make_unique<FolderStructure>("A");
    tree->addSubfolder("B");
    tree->addFile("x.txt");
    CreationRecord record;
    QVERIFY(createFolders({tree.get()}, root, &record));
    const std::string path = root + "/" + utf8(entry);
    if (!remadeWithSameInode(path, folder))
        QSKIP("this file system does not give an inode number back at once");

    const UndoResult result = record.undo();

    QVERIFY(folder ? isDirectory(path) : isFile(path));
    QCOMPARE(result.kept, std::size_t(2)); // the entry made again, and A that holds it
    QCOMPARE(result.removed, std::size_t(1));
#endif
}

QTEST_GUILESS_MAIN(TestCreationRaces)
#include "tst_creationraces.moc"
