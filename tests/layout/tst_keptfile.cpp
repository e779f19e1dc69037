#include "../support/SmallDisk.h"
#include "../support/TestFiles.h"
#include "layout/base/KeptFile.h"
#include "layout/base/OutputError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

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

#ifdef Q_OS_UNIX
// The type of the entry at `path` itself (S_IFIFO, S_IFLNK...), 0 when there is none.
mode_t typeAt(const QString& path)
{
    struct stat status {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}
#endif

} // namespace

// Files the user keeps: replaced whole, or left byte for byte as they were.
class TestKeptFile : public QObject
{
    Q_OBJECT

private slots:
    void writesAndReplacesWhole();
    void refusesWithTheReason_data();
    void refusesWithTheReason();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void writesThroughALinkToAFile();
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

// A rename over a pipe or a device would put a regular file in its place (as root, over
// /dev/full): such a target stays as it is, and nothing is left beside it.
void TestKeptFile::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("target"); // "tube", a named pipe, or a link to "tube" or "dossier"
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("device"); // "tube" a character device (as /dev/null) instead
    QTest::newRow("named pipe") << "tube"
                                << "un tube nommé occupe cette place" << false;
    QTest::newRow("link to a named pipe") << "lien"
                                          << "un tube nommé occupe cette place" << false;
    QTest::newRow("device") << "tube"
                            << "un fichier spécial occupe cette place" << true;
    QTest::newRow("link to a folder") << "lien vers dossier"
                                      << "c'est un dossier" << false;
}

void TestKeptFile::refusesWhatIsNoRegularFile()
{
#ifndef Q_OS_UNIX
    QSKIP("named pipes, devices and links of POSIX");
#else
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QFETCH(bool, device);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QByteArray pipe = QFile::encodeName(temp.filePath("tube"));
    if (device && ::mknod(pipe.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("making a device needs root");
    QVERIFY(device || ::mkfifo(pipe.constData(), 0666) == 0);
    QVERIFY(QDir(temp.path()).mkdir("dossier"));
    QVERIFY(QFile::link("tube", temp.filePath("lien")));
    QVERIFY(QFile::link("dossier", temp.filePath("lien vers dossier")));
    const QStringList before = entriesOf(temp.path());
    const mode_t type = typeAt(temp.filePath("tube"));
    const QString path = temp.filePath(target);

    const QString message = failureOf(path, previous);

    QCOMPARE(message, QStringLiteral("Échec de l'enregistrement : %1 (%2)")
                          .arg(QDir::toNativeSeparators(path), reason));
    QCOMPARE(typeAt(temp.filePath("tube")), type);
    QCOMPARE(typeAt(temp.filePath("lien")), mode_t(S_IFLNK));
    QCOMPARE(entriesOf(temp.path()), before);
#endif
}

// A link the user keeps in place of the file stays a link; the file it leads to takes the bytes.
void TestKeptFile::writesThroughALinkToAFile()
{
#ifndef Q_OS_UNIX
    QSKIP("symbolic links of POSIX");
#else
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QVERIFY(writeFile(temp.filePath("vrai.txt"), previous));
    QVERIFY(QFile::link("vrai.txt", temp.filePath("lien.txt")));

    QCOMPARE(failureOf(temp.filePath("lien.txt"), "nouveau\n"), QString());

    QCOMPARE(typeAt(temp.filePath("lien.txt")), mode_t(S_IFLNK));
    QCOMPARE(contents(temp.filePath("vrai.txt")), QByteArray("nouveau\n"));
#endif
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
