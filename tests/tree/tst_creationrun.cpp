#include "../support/TestFiles.h"
#include "tree/CreationRun.h"
#include "tree/FolderStructure.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testfiles;

namespace
{

// Writes what a run reports as lines relative to the parent path: "D" a folder, "L" a leading
// folder, "F" a file, then "+" made or "=" already there. `onEntry` may act on the disk and
// stop the run.
class Recorder : public CreationObserver
{
public:
    Recorder(std::string parentPath, std::function<bool(const QByteArray&)> onEntry = {})
        : parentPath_(std::move(parentPath)), onEntry_(std::move(onEntry))
    {
    }

    bool handled(const CreationEntry& entry) override
    {
        const QByteArray relative =
            QByteArray(entry.path.data(), qsizetype(entry.path.size())).mid(parentPath_.size() + 1);
        const char* kind = entry.leading                               ? "L"
                           : entry.kind == CreationEntry::Kind::folder ? "D"
                                                                       : "F";
        lines << kind + QByteArray(entry.created ? "+ " : "= ") + relative;
        return !onEntry_ || onEntry_(relative);
    }

    QByteArrayList lines;

private:
    std::string parentPath_;
    std::function<bool(const QByteArray&)> onEntry_;
};

// A{B{x.txt}, y.txt} and C{p/q{z.txt}}, in the order they are made.
struct Sample {
    Sample()
    {
        a.addSubfolder("B").addFile("x.txt");
        a.addFile("y.txt");
        c.addSubfolder("p/q").addFile("z.txt");
    }
    std::vector<const FolderStructure*> roots() const { return {&a, &c}; }

    FolderStructure a{"A"};
    FolderStructure c{"C"};
    static inline const QByteArrayList entries = {"D A", "D A/B", "F A/B/x.txt", "F A/y.txt",
                                                  "D C", "L C/p", "D C/p/q",     "F C/p/q/z.txt"};
};

QByteArrayList marked(const QByteArrayList& entries, const char* mark)
{
    QByteArrayList lines;
    for (const QByteArray& entry : entries)
        lines << entry.left(1) + mark + entry.mid(1);
    return lines;
}

// The paths the entries name, as treeListing gives them.
QByteArrayList pathsOf(const QByteArrayList& entries)
{
    QByteArrayList paths;
    for (const QByteArray& entry : entries)
        paths << entry.mid(2);
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

class TestCreationRun : public QObject
{
    Q_OBJECT

private slots:
    void reportsEveryEntryInOrder_data();
    void reportsEveryEntryInOrder();
    void stopsWhenTheObserverSaysSo_data();
    void stopsWhenTheObserverSaysSo();
    void missingParentFailsTheRun_data();
    void missingParentFailsTheRun();
    void createsTreesDeeperThanTheLimit();
};

void TestCreationRun::reportsEveryEntryInOrder_data()
{
    QTest::addColumn<bool>("again");
    QTest::newRow("first run: everything made") << false;
    QTest::newRow("second run: everything already there") << true;
}

void TestCreationRun::reportsEveryEntryInOrder()
{
    QFETCH(bool, again);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    const Sample sample;
    if (again)
        QVERIFY(createFolders(sample.roots(), root));
    Recorder recorder(root);

    QVERIFY(createFolders(sample.roots(), root, &recorder));

    QCOMPARE(recorder.lines, marked(Sample::entries, again ? "=" : "+"));
    QCOMPARE(treeListing(root), pathsOf(Sample::entries));
    const auto leading = std::count_if(Sample::entries.begin(), Sample::entries.end(),
                                       [](const QByteArray& e) { return e.startsWith('L'); });
    QCOMPARE(countEntries(sample.roots()), std::size_t(Sample::entries.size() - leading));
}

// The observer stops the run after the entry at `stopAfter`: the run returns normally and
// nothing after that entry is made.
void TestCreationRun::stopsWhenTheObserverSaysSo_data()
{
    QTest::addColumn<int>("stopAfter");
    QTest::newRow("after the first root folder") << 0;
    QTest::newRow("after a file, before the next file") << 2;
    QTest::newRow("after the last entry of a root folder, before the next one") << 3;
    QTest::newRow("after a leading folder") << 5;
}

void TestCreationRun::stopsWhenTheObserverSaysSo()
{
    QFETCH(int, stopAfter);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    const Sample sample;
    const QByteArray last = Sample::entries.at(stopAfter).mid(2);
    Recorder recorder(root, [&](const QByteArray& path) { return path != last; });

    QVERIFY(!createFolders(sample.roots(), root, &recorder));

    QCOMPARE(recorder.lines, marked(Sample::entries.mid(0, stopAfter + 1), "+"));
    QCOMPARE(treeListing(root), pathsOf(Sample::entries.mid(0, stopAfter + 1)));
}

// A folder moved away while the run goes on is a failure, on that folder, when the run leaves
// the folder it was making files in: no more folders are made where it went, and the missing
// chain is never made again at its old place. The chosen directory is base. On Windows a
// folder the run holds cannot be moved at all.
void TestCreationRun::missingParentFailsTheRun_data()
{
    QTest::addColumn<QByteArray>("seen");
    QTest::addColumn<QByteArray>("moved");
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<QByteArrayList>("movedHolds");
    QTest::addColumn<bool>("held"); // when it is moved: Windows then refuses to move it
    QTest::newRow("root folder moved before the files of its subfolder")
        << QByteArray("A/B") << QByteArray("base/A") << QByteArray("base/A")
        << QByteArrayList{"B", "B/x.txt"} << true;
    QTest::newRow("subfolder moved before its files")
        << QByteArray("A/B") << QByteArray("base/A/B") << QByteArray("base/A/B") << QByteArrayList{}
        << false;
    QTest::newRow("root folder moved before its next subfolder")
        << QByteArray("A/B/x.txt") << QByteArray("base/A") << QByteArray("base/A")
        << QByteArrayList{"B", "B/x.txt"} << true;
    QTest::newRow("chosen directory moved before the next root folder")
        << QByteArray("A/y.txt") << QByteArray("base") << QByteArray("base")
        << QByteArrayList{"A", "A/B", "A/B/x.txt", "A/C", "A/y.txt"} << true;
}

void TestCreationRun::missingParentFailsTheRun()
{
    QFETCH(QByteArray, seen);
    QFETCH(QByteArray, moved);
    QFETCH(QByteArray, failing);
    QFETCH(QByteArrayList, movedHolds);
    QFETCH(bool, held);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure a("A");
    a.addSubfolder("B").addFile("x.txt");
    a.addSubfolder("C");
    a.addFile("y.txt");
    FolderStructure d("D");
    d.addFile("z.txt");
    const std::string parentPath = root + "/base";
    std::error_code moveError(-1, std::generic_category());
    Recorder recorder(parentPath, [&](const QByteArray& path) {
        if (path == seen)
            fs::rename(pathOf(root + "/" + utf8(moved)), pathOf(root + "/away"), moveError);
        return true;
    });

    const Failure failure = failureOf([&] { createFolders({&a, &d}, parentPath, &recorder); });

#ifdef _WIN32
    if (held) {
        QVERIFY(moveError);
        QCOMPARE(failure.path, QByteArray("(no error)"));
        QVERIFY(isFile(parentPath + "/D/z.txt"));
        return;
    }
#else
    Q_UNUSED(held);
#endif
    QVERIFY2(!moveError, moveError.message().c_str());
    QCOMPARE(failure.path, QByteArray::fromStdString(root + "/" + utf8(failing)));
    QVERIFY(failure.code == std::errc::no_such_file_or_directory);
    QVERIFY(!exists(root + "/" + utf8(moved)));
    QCOMPARE(treeListing(root + "/away"), movedHolds);
}

// The walk keeps its own stack: a chain of folders deeper than any layout may hold is made
// to the bottom.
void TestCreationRun::createsTreesDeeperThanTheLimit()
{
    constexpr int depth = 300;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure top("d");
    FolderStructure* bottom = &top;
    for (int level = 1; level < depth; ++level)
        bottom = &bottom->addSubfolder("d");
    bottom->addFile("fond.txt");
    std::string bottomPath = root;
    for (int level = 0; level < depth; ++level)
        bottomPath += "/d";

    QVERIFY(createFolders({&top}, root));

    QVERIFY(isFile(bottomPath + "/fond.txt"));
    QCOMPARE(countEntries({&top}), std::size_t(depth + 1));
}

QTEST_GUILESS_MAIN(TestCreationRun)
#include "tst_creationrun.moc"
