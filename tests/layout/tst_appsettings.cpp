/*
 * Stores a folder setting through the program's own classes, then reads it back with a plain
 * QSettings to see which place received it. One test has no ini file and expects the value in the
 * default store; the other makes the file first and expects the value there. Both rely on the
 * names set once in initTestCase(), which decide where a default QSettings writes, and on
 * cleanup() to leave both places empty.
 */
#include "layout/base/AppSettings.h"
#include "layout/models/ModelLibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace
{

const QString folderKey = QStringLiteral("modelsFolder");

QString besideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Quimbel.ini");
}

} // namespace

// The portable copy: a Quimbel.ini beside the program takes every setting, and the system's
// place for them (the registry on Windows) gets none.
class TestAppSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void systemPlaceWithoutAFileBesideTheProgram();
    void fileBesideTheProgramTakesEverySetting();
};

void TestAppSettings::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("QuimbelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("AppSettings"));
    // cleanup() deletes the file at this path, so the run stops here rather than remove one it did
    // not make.
    QVERIFY2(!QFile::exists(besideProgram()), "a Quimbel.ini is already beside the test program");
}

// Runs after a failed test too, so that neither the file nor the value decides the outcome of the
// next one.
void TestAppSettings::cleanup()
{
    QFile::remove(besideProgram());
    QSettings().clear();
}

void TestAppSettings::systemPlaceWithoutAFileBesideTheProgram()
{
    QCOMPARE(AppSettings::portableFile(), QString());
    ModelLibrary::setFolder(QStringLiteral("C:/Partage/Modèles"));
    QCOMPARE(QSettings().value(folderKey).toString(), QStringLiteral("C:/Partage/Modèles"));
    QCOMPARE(ModelLibrary::folder(), QStringLiteral("C:/Partage/Modèles"));
}

void TestAppSettings::fileBesideTheProgramTakesEverySetting()
{
    QFile ini(besideProgram());
    // Opening for writing creates the file and closing leaves it empty: its mere presence must
    // redirect the settings.
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.close();
    QCOMPARE(AppSettings::portableFile(), besideProgram());

    ModelLibrary::setFolder(QStringLiteral("E:/Modèles"));

    QCOMPARE(ModelLibrary::folder(), QStringLiteral("E:/Modèles"));
    QCOMPARE(QSettings(besideProgram(), QSettings::IniFormat).value(folderKey).toString(),
             QStringLiteral("E:/Modèles"));
    // Reading the right value back would not reveal a second copy written to the default store.
    QVERIFY(!QSettings().contains(folderKey));
}

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
