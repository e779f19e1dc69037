#include "../support/SmallDisk.h"
#include "../support/TestFiles.h"
#include "layout/base/KeptFile.h"
#include "layout/base/OutputError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using testfiles::contents;
using testfiles::writeFile;

namespace
{

// The message of the OutputError that writing throws; empty when it wrote.
QString failureOf(const QString& path, const QByteArray& bytes)
{
    try {
        KeptFile::write(path, bytes);
        return {};
    } catch (const OutputError& error) {
        return error.message();
    }
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

const QByteArray previous = "le modèle d'avant\n";

} // namespace

// Files the user keeps: replaced whole, or left byte for byte as they were.
class TestKeptFile : public QObject
{
    Q_OBJECT

private slots:
    void writesAndReplacesWhole();
    void refusesWithTheReason_data();
    void refusesWithTheReason();
    void fullDiskKeepsThePreviousFile_data();
    void fullDiskKeepsThePreviousFile();
};

void TestKeptFile::writesAndReplacesWhole()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString path = temp.filePath("modèle é.quimbel");

    QCOMPARE(failureOf(path, "premier, plus long\n"), QString());
    QCOMPARE(failureOf(path, "second\n"), QString());

    QCOMPARE(contents(path), QByteArray("second\n"));
    QCOMPARE(entriesOf(temp.path()), QStringList{"modèle é.quimbel"});
}

void TestKeptFile::refusesWithTheReason_data()
{
    QTest::addColumn<QString>("target"); // in the temporary directory
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "absent/modèle.txt"
                                    << "dossier introuvable";
    QTest::newRow("a folder in its place") << "dossier"
                                           << "c'est un dossier";
}

void TestKeptFile::refusesWithTheReason()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QVERIFY(QDir(temp.path()).mkdir("dossier"));
    const QString path = temp.filePath(target);

    const QString message = failureOf(path, previous);

    QCOMPARE(message, QStringLiteral("Échec de l'enregistrement : %1 (%2)")
                          .arg(QDir::toNativeSeparators(path), reason));
    QCOMPARE(entriesOf(temp.path()), QStringList{"dossier"});
}

// Under 16 KiB the bytes fit in what Qt would have buffered, so that only the final flush
// meets the full disk; a larger file meets it while writing.
void TestKeptFile::fullDiskKeepsThePreviousFile_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("small") << 200;
    QTest::newRow("larger than the disk") << 256 * 1024;
}

void TestKeptFile::fullDiskKeepsThePreviousFile()
{
    QFETCH(int, size);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const SmallDisk disk(temp.path(), 64);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.error));
    const QString path = temp.filePath("modèle.quimbel");
    QVERIFY(writeFile(path, previous));
    QVERIFY(disk.fill());
    const QByteArray bytes(size, 'n');

    const QString message = failureOf(path, bytes);

    QCOMPARE(message, QStringLiteral("Échec de l'enregistrement : %1 (disque plein)")
                          .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(contents(path), previous);
    QCOMPARE(entriesOf(temp.path()), (QStringList{"modèle.quimbel", "remplissage"}));
    if (size < 64 * 1024) {
        QVERIFY(disk.makeRoom());
        QCOMPARE(failureOf(path, bytes), QString());
        QCOMPARE(contents(path), bytes);
    }
}

QTEST_GUILESS_MAIN(TestKeptFile)
#include "tst_keptfile.moc"
