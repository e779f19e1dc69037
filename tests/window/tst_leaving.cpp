/*
 * Starts a run or a capture large enough to be still going, tries to leave at once, answers the
 * question and waits for runFinished before looking at the window, the layout and the disk.
 * leave() offers three ways out, so one test body covers closing, opening a file and choosing a
 * model. filesMade() tells a finished run from a stopped one by counting what is on the disk. The
 * spies are created before the work starts, since its end is reported later by that signal.
 */
#include "../support/AppFixture.h"
#include "document/LayoutDocument.h"
#include "layout/files/LayoutFile.h"
#include "layout/models/ModelLibrary.h"
#include "window/ImportActions.h"
#include "window/base/ConfirmDialog.h"
#include "window/base/RunPanel.h"
#include "window/models/ModelLibraryPage.h"
#include "window/models/ModelListModel.h"
#include "window/models/ModelListView.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace
{

// Enough entries that a run or a capture started by the test is still going when the test
// acts right after.
constexpr int manyFiles = 20000;
// The longest wait for the end of a run, one minute. A wait returns as soon as the signal comes,
// so only a failing test takes this long.
constexpr int workMs = 60000;

} // namespace

// Leaving the window, or its layout, while a run or a capture is going: the window asks first,
// then either lets the work go on, or stops it, waits for its end and leaves.
class TestLeavingDuringWork : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<QTemporaryDir> disk;

    // A root folder « Grand » holding manyFiles files f0, f1, …, with nothing unsaved.
    void buildLargeLayout()
    {
        // Only the folder goes through the document. The names are pushed straight into the
        // structure, which spares 20000 separate edits, and the history is then marked clean so
        // that no question about saving gets in the way.
        f->document().addFolder(nullptr, "Grand");
        FolderStructure& grand = *f->document().folders().front();
        for (int i = 0; i < manyFiles; ++i)
            grand.files.push_back("f" + std::to_string(i));
        f->document().undoStack()->setClean();
    }

    // Written with a root name different from "Grand", so rootNames() shows which layout is in the
    // window.
    QString savedLayout()
    {
        Folders folders;
        folders.push_back(std::make_unique<FolderStructure>("Ouvert"));
        const QString path = disk->filePath("ouvert.quimbel");
        LayoutFile::save(path, folders);
        return path;
    }

    // A model « Depuis un modèle » chosen in the library, which was open over the layout when
    // the run began.
    void chooseModel()
    {
        Folders folders;
        folders.push_back(std::make_unique<FolderStructure>("Depuis un modèle"));
        const QString models = disk->filePath("Modèles");
        QVERIFY(QDir().mkpath(models));
        LayoutFile::save(ModelLibrary::pathFor(models, QString(), "Modèle"), folders);
        // The library's folder is set, and the model written in it, before the page is shown and
        // reads it.
        ModelLibrary::setFolder(models);
        f->page()->showLibrary();
        ModelLibraryPage* library = f->page()->library();
        // The list is filled in the background, so a row can be looked up only once the reading
        // has ended.
        QTRY_VERIFY(!library->isReading());
        const int row = library->rows().rowOf(models + "/Modèle.quimbel");
        QVERIFY(row >= 0);
        ModelListView* list = library->list();
        // Item views receive the mouse in their viewport, and visualRect() is in its coordinates.
        // Clicking the list itself would miss the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(library->rows().index(row, 0)).center());
    }

    // The row names of the tables are the values compared here. "modèle" needs a UTF-16 literal:
    // QLatin1String would read the two UTF-8 bytes of è as two characters.
    void leave(const QString& way)
    {
        if (way == QLatin1String("fermer"))
            f->app->close();
        else if (way == QStringLiteral("modèle"))
            chooseModel();
        else
            f->app->openLayout(savedLayout());
    }

    ConfirmDialog* question() const
    {
        for (auto* dialog : f->app->findChildren<ConfirmDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // Needs a visible question: the dialog is used without a check, so the tests that call this
    // verify or expect one first.
    QStringList questionTexts() const
    {
        QStringList texts;
        for (QLabel* label : question()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    QStringList rootNames() const
    {
        QStringList names;
        for (const auto& folder : f->document().folders())
            names << QString::fromStdString(folder->name);
        return names;
    }

    // Gives 0 while the folder does not exist yet, as the listing of a missing folder is empty.
    qsizetype filesMade() const
    {
        return QDir(disk->filePath("Grand")).entryList(QDir::Files).size();
    }

private slots:
    void init()
    {
        disk = std::make_unique<QTemporaryDir>();
        f = std::make_unique<AppFixture>();
        f->chooseDirectory(disk->path());
    }
    void cleanup()
    {
        // The window goes first, as it may still have work that writes in the folder.
        f.reset();
        disk.reset();
    }

    void leavingDuringARunAsksAndMayGoOn_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("asked");
        QTest::newRow("fermer") << "fermer"
                                << "Une création est en cours. L'arrêter et fermer ?";
        QTest::newRow("ouvrir") << "ouvrir"
                                << "Une création est en cours. L'arrêter et ouvrir un autre "
                                   "modèle ?";
        QTest::newRow("modèle") << "modèle"
                                << "Une création est en cours. L'arrêter et commencer un "
                                   "nouveau modèle ?";
    }

    void leavingDuringARunAsksAndMayGoOn()
    {
        QFETCH(QString, way);
        QFETCH(QString, asked);
        buildLargeLayout();
        // Connected before the run starts. One emission is awaited, whatever is answered in
        // between.
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->page()->createStructure();

        leave(way);
        QVERIFY(question());
        QVERIFY2(questionTexts().contains(asked), qPrintable(questionTexts().join('|')));
        AppFixture::click(AppFixture::button(question(), "Continuer"));

        QVERIFY(finished.wait(workMs));
        QCOMPARE(f->messages()->currentMessage(), QStringLiteral("Structure créée avec succès !"));
        // All 20000 files are there: asking the question neither stopped the run nor made it skip
        // any.
        QCOMPARE(filesMade(), manyFiles);
        QVERIFY(f->app->isVisible());
        // Having chosen to go on, the user keeps the same layout; the request to leave is dropped,
        // not postponed to the end of the run.
        QCOMPARE(rootNames(), QStringList{"Grand"});
    }

    void leavingDuringARunStopsItFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("windowOpen");
        QTest::addColumn<QStringList>("roots");
        // Closing leaves the layout in place, so "Grand" is still expected after the window is
        // hidden. The other two ways replace it and keep the window open.
        QTest::newRow("fermer") << "fermer"
                                << "Arrêter et fermer" << false << QStringList{"Grand"};
        QTest::newRow("ouvrir") << "ouvrir"
                                << "Arrêter et ouvrir" << true << QStringList{"Ouvert"};
        QTest::newRow("modèle") << "modèle"
                                << "Arrêter et commencer" << true
                                << QStringList{"Depuis un modèle"};
    }

    void leavingDuringARunStopsItFirst()
    {
        QFETCH(QString, way);
        QFETCH(QString, action);
        QFETCH(bool, windowOpen);
        QFETCH(QStringList, roots);
        buildLargeLayout();
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->page()->createStructure();

        leave(way);
        AppFixture::click(AppFixture::button(question(), action));
        QCOMPARE(rootNames(), QStringList{"Grand"}); // nothing happens before the run has stopped
        QVERIFY(f->app->isVisible());

        QVERIFY(finished.wait(workMs));
        // Polled, because the layout is replaced after the run's end, possibly later than the
        // signal the test has just received.
        QTRY_COMPARE(rootNames(), roots);
        QTRY_COMPARE(f->app->isVisible(), windowOpen);
        QVERIFY(!f->page()->isWorking());
        // The stop is told; its report goes with the layout it was made for.
        const QStringList said =
            QStringList{f->messages()->currentMessage()} + f->messages()->waiting();
        // The message may be on show or still waiting behind another, so both places are searched.
        // It has to be there exactly once.
        QVERIFY2(said.filter(QStringLiteral("Création interrompue après ")).size() == 1,
                 qPrintable(said.join(u'|')));
        // Only closing keeps the layout "Grand", and with it the report. When another layout has
        // taken its place the panel has to be empty.
        const QString report = f->page()->runPanel()->text();
        if (roots == QStringList{"Grand"})
            QVERIFY2(report.startsWith(QStringLiteral("Création interrompue après ")),
                     qPrintable(report));
        else
            QCOMPARE(report, QString());
        // Fewer than all the files proves that the run was cut short and did not simply end before
        // the answer.
        QVERIFY(filesMade() < manyFiles);
    }

    // The unsaved changes are still asked about once the run has stopped.
    void closingDuringARunThenSettlesUnsavedChanges()
    {
        buildLargeLayout();
        // This edit goes through the document after the clean mark was set, so the layout is
        // modified again and a second question is due.
        f->document().addFile(*f->document().folders().front(), "modifié.txt");
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->page()->createStructure();

        QVERIFY(!f->app->close());
        AppFixture::click(AppFixture::button(question(), "Arrêter et fermer"));
        QVERIFY(finished.wait(workMs));
        // The second question comes only after the stop has been handled, so its button is looked
        // for in the whole window until it appears.
        QTRY_VERIFY(AppFixture::button(f->app.get(), "Ne pas enregistrer"));
        AppFixture::click(AppFixture::button(f->app.get(), "Ne pas enregistrer"));
        QTRY_VERIFY(!f->app->isVisible());
    }

    // Closing during the undo of a run stops it where it is: what it removed stays removed,
    // the rest stays on the disk.
    void closingDuringAnUndoStopsItFirst()
    {
        buildLargeLayout();
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->page()->createStructure();
        // The run has to finish first, as only a completed one is undone here. The same spy then
        // serves for the undo, whose end is told by the same signal.
        QVERIFY(finished.wait(workMs));
        f->click(QStringLiteral("Annuler la création"));

        QVERIFY(!f->app->close());
        QVERIFY2(questionTexts().contains(
                     "L'annulation de la création est en cours. L'arrêter et fermer ?"),
                 qPrintable(questionTexts().join('|')));
        AppFixture::click(AppFixture::button(question(), "Arrêter et fermer"));
        QVERIFY(finished.wait(workMs));
        QTRY_VERIFY(!f->app->isVisible());
        // Some files are left and some are gone: the undo had begun, and stopped before its end.
        // Neither 0 nor 20000 would show that.
        QVERIFY(filesMade() > 0);
        QVERIFY(filesMade() < manyFiles);
    }

    // The window and its layout may go while the run is at work (the end of the program):
    // the run stops, having read only names of the layout.
    void theWindowMayGoDuringARun()
    {
        buildLargeLayout();
        f->page()->createStructure();
        // Destroys the window and the layout with no question and no wait in the test, while the
        // run is still going.
        f.reset();

        QVERIFY(QFileInfo(disk->filePath("Grand")).isDir());
        // f0 or f19999 match. A name read from a layout that was already gone would most likely
        // not have this form.
        const QRegularExpression layoutName(QStringLiteral("^f[0-9]+$"));
        for (const QString& name : QDir(disk->filePath("Grand")).entryList(QDir::Files))
            QVERIFY2(layoutName.match(name).hasMatch(), qPrintable(name));
    }

    void closingDuringACaptureAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("windowOpen");
        QTest::addColumn<QStringList>("roots");
        QTest::newRow("Continuer") << "Continuer" << true << QStringList{"pris"};
        // A stopped capture leaves no root at all, not even a partial "pris".
        QTest::newRow("Arrêter et fermer") << "Arrêter et fermer" << false << QStringList{};
    }

    void closingDuringACaptureAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, windowOpen);
        QFETCH(QStringList, roots);
        QVERIFY(QDir(disk->path()).mkpath("pris"));
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement. The capture then has 20000 entries to read.
        for (int i = 0; i < manyFiles; ++i)
            QVERIFY(QFile(disk->filePath(QStringLiteral("pris/f%1").arg(i)))
                        .open(QIODevice::WriteOnly));
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->page()->imports()->captureFolder(disk->filePath("pris"));

        QVERIFY(!f->app->close());
        QVERIFY(question());
        QVERIFY2(questionTexts().contains(
                     QStringLiteral("Une importation est en cours. L'arrêter et fermer ?")),
                 qPrintable(questionTexts().join('|')));
        AppFixture::click(AppFixture::button(question(), answer));

        QVERIFY(finished.wait(workMs));
        // Polled, since the window closes in answer to the end of the capture, which may come
        // after the signal.
        QTRY_COMPARE(f->app->isVisible(), windowOpen);
        QCOMPARE(rootNames(), roots);
    }
};

QTEST_MAIN(TestLeavingDuringWork)
#include "tst_leaving.moc"
