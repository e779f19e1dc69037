#include "../support/TestFiles.h"
#include "layout/base/InputError.h"
#include "layout/base/InputFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using testfiles::writeFile;

namespace
{

// The message of the InputError that reading throws; "read: " and the bytes when it read.
QString outcomeOf(const QString& path, qint64 maxBytes)
{
    try {
        return QStringLiteral("read: ") + QString::fromUtf8(InputFile::read(path, maxBytes));
    } catch (const InputError& error) {
        return error.message();
    }
}

} // namespace

// The reader of the files a user hands in: regular files only, never past the limit.
class TestInputFile : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyRegularFilesWithinTheLimit_data();
    void readsOnlyRegularFilesWithinTheLimit();
};

// "@" stands for the test's temporary directory, which holds « liste é.txt » (12 bytes), a
// link to it and a folder; the named pipe is made there where the system has them.
void TestInputFile::readsOnlyRegularFilesWithinTheLimit_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("regular file") << "@/liste é.txt" << qint64(64) << "read: Année/\n  a\n";
    QTest::newRow("exactly at the limit") << "@/liste é.txt" << qint64(12) << "read: Année/\n  a\n";
    QTest::newRow("one byte over the limit")
        << "@/liste é.txt" << qint64(11)
        << "Impossible d'ouvrir @/liste é.txt : le fichier dépasse";
    QTest::newRow("missing") << "@/absent.txt" << qint64(64)
                             << "Impossible d'ouvrir @/absent.txt : fichier introuvable";
    QTest::newRow("folder") << "@/dossier" << qint64(64)
                            << "Impossible d'ouvrir @/dossier : c'est un dossier";
#ifdef Q_OS_UNIX
    QTest::newRow("link to a regular file") << "@/lien" << qint64(64) << "read: Année/\n  a\n";
    QTest::newRow("named pipe, which would block")
        << "@/tube" << qint64(64)
        << "Impossible d'ouvrir @/tube : ce n'est pas un fichier ordinaire mais un tube nommé";
    QTest::newRow("device, which would read without end")
        << "/dev/zero" << qint64(64)
        << "Impossible d'ouvrir /dev/zero : ce n'est pas un fichier ordinaire mais un "
           "périphérique";
#endif
#ifdef Q_OS_LINUX
    // Its size shows as 0: only reading finds out how long it is.
    QTest::newRow("file that says it is empty, over the limit")
        << "/proc/self/status" << qint64(16)
        << "Impossible d'ouvrir /proc/self/status : le fichier dépasse";
#endif
}

void TestInputFile::readsOnlyRegularFilesWithinTheLimit()
{
    QFETCH(QString, path);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, expected);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QVERIFY(writeFile(temp.filePath("liste é.txt"), "Année/\n  a\n"));
    QVERIFY(QDir(temp.path()).mkdir("dossier"));
#ifdef Q_OS_UNIX
    QVERIFY(QFile::link(temp.filePath("liste é.txt"), temp.filePath("lien")));
    QCOMPARE(mkfifo(QFile::encodeName(temp.filePath("tube")).constData(), 0600), 0);
#endif
    path.replace(u'@', temp.path());
    expected.replace(QStringLiteral("@/"), QDir::toNativeSeparators(temp.path() + u'/'));

    const QString outcome = outcomeOf(path, maxBytes);

    QVERIFY2(outcome.startsWith(expected), qPrintable(outcome));
}

QTEST_GUILESS_MAIN(TestInputFile)
#include "tst_inputfile.moc"
