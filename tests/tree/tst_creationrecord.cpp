/*
 * Runs createFolders on real temporary directories with a CreationRecord as its observer, then
 * calls undo on that record and compares the counts and what is left on disk. The record has to be
 * filled by a run before undo has anything to remove, and in the first test the disk is changed
 * between the two. The other tests undo a run that failed halfway and an undo stopped by its own
 * observer, then continued on the same record.
 */
#include "../support/TestFiles.h"
#include "tree/CreationRecord.h"
#include "tree/FolderStructure.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <numeric>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace testfiles;

namespace
{

// Changes the tree after the run as a user could: `change` names what is done, `at` where.
[[nodiscard]] bool changeAfterRun(const QByteArray& change, const std::string& at,
                                  [[maybe_unused]] const std::string& outside)
{
    // The remove and rename calls report through this instead of throwing, so a change that could
    // not be made comes back as false and fails the caller's QVERIFY.
    std::error_code error;
    if (change == "written to")
        return writeFile(at, "écrit après");
    if (change == "removed")
        return fs::remove(pathOf(at), error);
    // rename with an error code returns nothing, so the comma runs it first and then reads the
    // error.
    if (change == "replaced by another file") {
        // Made before the old one goes, so that it cannot take over its identity.
        return writeFile(at + ".new", {}) &&
               (fs::rename(pathOf(at + ".new"), pathOf(at), error), !error);
    }
    if (change == "given a file of its own")
        return writeFile(at + "/autre.txt", "à moi");
#ifndef _WIN32
    if (change == "replaced by a link") {
        // Read before the entry is removed, so that the link leads to something of the same kind.
        // remove takes only an empty folder, which p/q is.
        const bool folder = fs::is_directory(pathOf(at));
        const std::string target = outside + (folder ? "/vide" : "/vide.txt");
        return fs::remove(pathOf(at), error) && ::symlink(target.c_str(), at.c_str()) == 0;
    }
    if (change == "moved, a link in its place") {
        // haut holds a folder q just as p does, so an undo going by path alone would reach
        // outside/haut/q through the link at A/p.
        const std::string target = outside + "/haut";
        return (fs::rename(pathOf(at), pathOf(at + ".ancien"), error), !error) &&
               ::symlink(target.c_str(), at.c_str()) == 0;
    }
#endif
    // An unknown change name ends here as a failure, so a mistyped row cannot pass as an unchanged
    // tree.
    return false;
}

// Notes each count it is told of and stops the undo after `last` entries.
class StopAfter : public UndoObserver
{
public:
    explicit StopAfter(std::size_t last) : last_(last) {}
    bool handled(std::size_t count) override
    {
        // Noted before the decision to stop, so the entry that ends the undo is in the list too:
        // with last_ at 1, counts is {1}.
        counts.push_back(count);
        return count < last_;
    }

    std::vector<std::size_t> counts;

private:
    std::size_t last_;
};

} // namespace

class TestCreationRecord : public QObject
{
    Q_OBJECT

private slots:
    void undoRemovesOnlyWhatTheRunMade_data();
    void undoRemovesOnlyWhatTheRunMade();
    void undoAfterAFailedRun();
    void stoppedUndoGoesOnLater_data();
    void stoppedUndoGoesOnLater();
};

// A was there before with y.txt; the run makes A/B, A/B/x.txt, A/p, A/p/q, A/z.txt and
// A/w.txt. Whatever changed since the run is kept and counted, and nothing is removed where a
// link leads: outside holds the empty file vide.txt and the empty folders vide and haut/q.
void TestCreationRecord::undoRemovesOnlyWhatTheRunMade_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QByteArray>("at");
    // removed and kept add up to the six entries of the run, except where the user removed one:
    // that row has 5 and 0.
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QByteArrayList>("left");
    QTest::newRow("nothing changed")
        << QByteArray() << QByteArray() << 6 << 0 << QByteArrayList{"y.txt"};
    QTest::newRow("file written to") << QByteArray("written to") << QByteArray("z.txt") << 5 << 1
                                     << QByteArrayList{"y.txt", "z.txt"};
    QTest::newRow("file replaced by another with the same name")
        << QByteArray("replaced by another file") << QByteArray("w.txt") << 5 << 1
        << QByteArrayList{"w.txt", "y.txt"};
    // x.txt inside B still goes; only B itself stays, because autre.txt keeps it from being empty.
    QTest::newRow("folder holding a file of the user's")
        << QByteArray("given a file of its own") << QByteArray("B") << 5 << 1
        << QByteArrayList{"B", "B/autre.txt", "y.txt"};
    QTest::newRow("file removed by the user: neither removed nor kept")
        << QByteArray("removed") << QByteArray("z.txt") << 5 << 0 << QByteArrayList{"y.txt"};
    QTest::newRow("file replaced by a link to an empty file")
        << QByteArray("replaced by a link") << QByteArray("w.txt") << 5 << 1
        << QByteArrayList{"w.txt", "y.txt"};
    // The link left at p/q means p is not empty, so both count as kept, and B, B/x.txt, z.txt and
    // w.txt are the 4 removed.
    QTest::newRow("folder replaced by a link to an empty folder: it and its parent kept")
        << QByteArray("replaced by a link") << QByteArray("p/q") << 4 << 2
        << QByteArrayList{"p", "p/q", "y.txt"};
    QTest::newRow("folder moved, a link in its place leading to a folder of the same name")
        << QByteArray("moved, a link in its place") << QByteArray("p") << 4 << 2
        << QByteArrayList{"p", "p.ancien", "p.ancien/q", "y.txt"};
}

void TestCreationRecord::undoRemovesOnlyWhatTheRunMade()
{
    QFETCH(QByteArray, change);
    QFETCH(QByteArray, at);
    QFETCH(int, removed);
    QFETCH(int, kept);
    QFETCH(QByteArrayList, left);
#ifdef _WIN32
    if (change.contains("link"))
        QSKIP("links are made with POSIX calls");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString() + "/root";
    const std::string outside = dir.path().toStdString() + "/outside";
    QVERIFY(QDir(dir.path()).mkpath("root/A") && QDir(dir.path()).mkpath("outside/vide") &&
            QDir(dir.path()).mkpath("outside/haut/q"));
    QVERIFY(writeFile(root + "/A/y.txt", "à garder") && writeFile(outside + "/vide.txt", {}));
    FolderStructure a("A");
    a.addSubfolder("B").addFile("x.txt");
    a.addSubfolder("p/q");
    // y.txt is asked for although it is already on disk, to show that an entry found there stays
    // out of the record and survives the undo.
    for (const char* file : {"y.txt", "z.txt", "w.txt"})
        a.addFile(file);
    CreationRecord record;
    QVERIFY(createFolders({&a}, root, &record));
    QByteArrayList made;
    for (std::size_t i = 0; i < record.size(); ++i)
        made << QByteArray::fromStdString(std::string(record.at(i).path)).mid(root.size() + 1);
    // Checked before any change, as the expected counts rest on these six entries. Subfolders and
    // their contents come before the files of A, and the leading folder A/p has an entry of its
    // own.
    QCOMPARE(made, (QByteArrayList{"A/B", "A/B/x.txt", "A/p", "A/p/q", "A/z.txt", "A/w.txt"}));
    if (!change.isEmpty())
        QVERIFY(changeAfterRun(change, root + "/A/" + utf8(at), outside));

    const UndoResult result = record.undo();

    QCOMPARE(int(result.removed), removed);
    QCOMPARE(int(result.kept), kept);
    QCOMPARE(treeListing(root + "/A"), left);
    QCOMPARE(contents(root + "/A/y.txt"), QByteArray("à garder"));
    // Whatever links the row made, both targets and their contents must still be there.
    QCOMPARE(treeListing(outside), (QByteArrayList{"haut", "haut/q", "vide", "vide.txt"}));
}

// A failed run can be undone as well: what it made before the failure goes, the rest stays.
void TestCreationRecord::undoAfterAFailedRun()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    // mkpath makes y.txt a folder, so the run fails when it comes to make a file of that name.
    QVERIFY(QDir(dir.path()).mkpath("E/y.txt"));
    FolderStructure a("A");
    a.addFile("x.txt");
    FolderStructure e("E");
    e.addFile("y.txt");
    CreationRecord record;
    // The record lives outside the lambda, so it still holds A and A/x.txt after the failure;
    // those are the 2 removed below. E was there before and stays.
    const Failure failure = failureOf([&] { createFolders({&a, &e}, root, &record); });
    QCOMPARE(failure.path, QByteArray::fromStdString(root + "/E/y.txt"));

    const UndoResult result = record.undo();

    QCOMPARE(int(result.removed), 2);
    QCOMPARE(int(result.kept), 0);
    QCOMPARE(treeListing(root), (QByteArrayList{"E", "E/y.txt"}));
}

// The run makes A, A/B, A/B/x0…x2 and A/f0…f4; the undo stops after `stopAfter` entries,
// deepest first, and a second undo removes the rest.
void TestCreationRecord::stoppedUndoGoesOnLater_data()
{
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<QByteArrayList>("left");
    // Entries go in the reverse of the order they were made: f4 down to f0, x2 down to x0, B, then
    // A. Stopping after 6 therefore leaves A, B, x0 and x1.
    QTest::newRow("after the first entry")
        << 1 << QByteArrayList{"A",        "A/B",      "A/B/x0",   "A/B/x1",  "A/B/x2",
                               "A/f0.txt", "A/f1.txt", "A/f2.txt", "A/f3.txt"};
    QTest::newRow("inside a folder's contents")
        << 6 << QByteArrayList{"A", "A/B", "A/B/x0", "A/B/x1"};
    QTest::newRow("before the first folder") << 9 << QByteArrayList{"A"};
    QTest::newRow("after the last entry") << 10 << QByteArrayList{};
}

void TestCreationRecord::stoppedUndoGoesOnLater()
{
    QFETCH(int, stopAfter);
    QFETCH(QByteArrayList, left);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure a("A");
    FolderStructure& b = a.addSubfolder("B");
    for (const char* file : {"x0", "x1", "x2"})
        b.addFile(file);
    for (const char* file : {"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt"})
        a.addFile(file);
    CreationRecord record;
    QVERIFY(createFolders({&a}, root, &record));
    // Two folders, three files in B and five in A; the expected values below are worked out from
    // this 10.
    QCOMPARE(record.size(), std::size_t(10));

    StopAfter stop{std::size_t(stopAfter)};
    const UndoResult stopped = record.undo(&stop);

    // The observer is told a running count, once per entry and starting at 1: stopping after 6
    // gives 1 to 6.
    std::vector<std::size_t> counts(std::size_t(stopAfter), 0);
    std::iota(counts.begin(), counts.end(), std::size_t(1));
    QCOMPARE(stop.counts, counts);
    QCOMPARE(int(stopped.removed), stopAfter);
    QCOMPARE(int(stopped.kept), 0);
    QCOMPARE(int(stopped.left), 10 - stopAfter);
    // Entries already dealt with leave the record, which is how the second undo knows where to go
    // on.
    QCOMPARE(int(record.size()), 10 - stopAfter);
    QCOMPARE(treeListing(root), left);

    const UndoResult rest = record.undo();

    // The total covers both calls, not just the second: after a stop at 6, this undo removes 4 and
    // reports 10. In the row that stops at 10 nothing is left to do, and it still reports 10.
    QCOMPARE(int(rest.removed), 10);
    QCOMPARE(int(rest.left), 0);
    QCOMPARE(record.size(), std::size_t(0));
    QCOMPARE(treeListing(root), QByteArrayList{});
}

QTEST_GUILESS_MAIN(TestCreationRecord)
#include "tst_creationrecord.moc"
