/*
 * Creates a small tree twice in a temporary directory, once with the root in native separators and
 * once in forward slashes. The first run must produce the files; before the second, a file takes
 * the place of folder A/C, so that run must throw. The path in the exception shows whether the
 * root was kept as received.
 */
#include "tree/FolderStructure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// On Windows the folder chooser gives the root with backslashes; the tree uses it as received
// and adds "/" and the names after it.
class TestRootPath : public QObject
{
    Q_OBJECT

private slots:
    void createsUnderRootAsReceived_data();
    void createsUnderRootAsReceived();
};

void TestRootPath::createsUnderRootAsReceived_data()
{
    QTest::addColumn<bool>("backslashes");
    QTest::newRow("backslashes, as the chooser gives it") << true;
    QTest::newRow("forward slashes") << false;
}

void TestRootPath::createsUnderRootAsReceived()
{
    QFETCH(bool, backslashes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString rootText = backslashes ? QDir::toNativeSeparators(dir.path()) : dir.path();
    // Guards the row itself: without a real backslash in the text, both rows would test the same
    // thing.
    QCOMPARE(rootText.contains('\\'), backslashes);
    const std::string root = rootText.toStdString();
    FolderStructure a("A");
    a.addSubfolder("B").addFile("x.txt");
    a.addFile("y.txt");
    a.addSubfolder("C");

    a.createInDirectory(root);
    QVERIFY(QFileInfo(dir.filePath("A/B/x.txt")).isFile());
    QVERIFY(QFileInfo(dir.filePath("A/y.txt")).isFile());
    QVERIFY(QDir(dir.filePath("A/C")).removeRecursively());
    QVERIFY(QFile(dir.filePath("A/C")).open(QIODevice::WriteOnly));

    try {
        a.createInDirectory(root);
        QFAIL("a file where A/C goes gave no error");
    } catch (const fs::filesystem_error& error) {
        // The cast is needed where u8string yields char8_t. With a backslash root the expected
        // path mixes both separators, backslashes up to the root's end and then "/A/C".
        const auto path = error.path1().u8string();
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(path.c_str())), rootText + "/A/C");
    }
}

QTEST_GUILESS_MAIN(TestRootPath)
#include "tst_rootpath.moc"
