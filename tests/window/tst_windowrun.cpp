/*
 * Drives the window's creation run, its undo and the check that may come before it, against a real
 * temporary folder. A test builds a layout in the document, often puts entries on the disk first,
 * starts the work through the buttons or the page, then compares the panel text, the items' marks
 * and the disk. A run ends through the runFinished signal, so a spy on it has to exist before the
 * action that starts the run. Many French strings are compared in full, counts and plurals
 * included, so a change of wording in the window has to be matched here.
 */
#include "../support/AppFixture.h"
#include "../support/TestFiles.h"
#include "document/LayoutDocument.h"
#include "widgets/Theme.h"
#include "window/DestinationChoice.h"
#include "window/base/ConfirmDialog.h"
#include "window/base/CreationRunner.h"
#include "window/base/RunPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

using testfiles::writeFile;

namespace
{

// Presses « Arrêter » the first time the run panel paints while an undo is going, and notes
// what the panel showed then: an undo that kept the window from painting is never stopped.
class StopAtFirstPaint : public QObject
{
public:
    explicit StopAtFirstPaint(QuimbelHomePage* page) : page_(page)
    {
        // The page is only borrowed and has to outlive this object. Qt takes a destroyed filter
        // off the panel by itself, so a local instance is enough, as long as it lives until the
        // undo ends.
        page->runPanel()->installEventFilter(this);
    }

    // Doubles as the "already done" flag: once it holds text, later paints are ignored and «
    // Arrêter » is pressed a single time.
    QString shown;
    bool stopShown = false;

protected:
    // Returns false on both paths, so the panel still handles its events and really paints. It
    // overrides a plain virtual, which is why the class needs no Q_OBJECT.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The panel may also paint before the undo starts, with the run's report still in it;
        // isUndoing() keeps that text from being taken for progress.
        if (event->type() != QEvent::Paint || !shown.isEmpty() || !page_->runner()->isUndoing())
            return false;
        shown = page_->runPanel()->text();
        stopShown = page_->runPanel()->progressBar()->isVisible() &&
                    AppFixture::button(page_, QStringLiteral("Arrêter")) != nullptr;
        // The click is put off to the next turn of the event loop, so the window does not change
        // its state in the middle of a paint. With page_ as context, the call is dropped if the
        // page is gone by then.
        QTimer::singleShot(0, page_, [this] {
            AppFixture::click(AppFixture::button(page_, QStringLiteral("Arrêter")));
        });
        return false;
    }

private:
    QuimbelHomePage* page_;
};

} // namespace

// The run as the window drives it: off the window's thread with its progress, the report
// after it, its undo, the question before entries outside the chosen folder, and the check.
class TestCreationRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    // cleanup() resets the fixture before this directory; left to the destructor, members go in
    // reverse order and the directory would go first.
    std::unique_ptr<QTemporaryDir> disk;

    // The reference points into the live layout, so it must not be kept across document().reset()
    // or the removal of that folder.
    FolderStructure& root(int i) const { return *f->document().folders().at(size_t(i)); }
    QString panelText() const { return f->page()->runPanel()->text(); }

    // A root folder « Projet » holding « src/ » and two files.
    void buildProject()
    {
        f->document().addFolder(nullptr, "Projet");
        f->document().addFolder(&root(0), "src");
        f->document().addFile(root(0), "a.txt");
        f->document().addFile(root(0), "b.txt");
    }

    // True means that the page is no longer busy, not that the run succeeded: the failing row of
    // reportLooksAsTheRunEnded() passes through here too. The isBusy() test covers a run that
    // ended within the click, whose signal wait() would miss, since it counts only what arrives
    // while it waits.
    [[nodiscard]] bool runAndWait()
    {
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->click(QStringLiteral("Créer la Structure"));
        return !f->page()->isBusy() || finished.wait(20000);
    }

    // « Annuler la création » pressed on the report, and its end awaited.
    [[nodiscard]] bool undoAndWait()
    {
        // There is no isBusy() shortcut here: the signal has to arrive after the click has
        // returned, or the wait runs out after 20 seconds and gives false.
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->click(QStringLiteral("Annuler la création"));
        return finished.wait(20000);
    }

    // A root folder « Grand » holding `files` files.
    void buildLargeLayout(int files)
    {
        f->document().addFolder(nullptr, "Grand");
        // The names go straight into the folder's list instead of through addFile(), which spares
        // the document one edit per file. With « Grand » itself, 20000 files make the 20 001
        // elements that the reports count.
        for (int i = 0; i < files; ++i)
            root(0).files.push_back("f" + std::to_string(i));
    }

    // Visibility decides, because an answered dialog may still be a child of the window until its
    // deletion is carried out. Null means that no question is open.
    ConfirmDialog* question() const
    {
        for (auto* dialog : f->app->findChildren<ConfirmDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

private slots:
    // QtTest calls this before each test function and each of its data rows, so every row starts
    // from an empty directory and a new window.
    void init()
    {
        disk = std::make_unique<QTemporaryDir>();
        f = std::make_unique<AppFixture>();
        f->chooseDirectory(disk->path());
    }
    void cleanup()
    {
        // The window goes first, while the folder it was given still exists.
        f.reset();
        disk.reset();
    }

    void reportSaysWhatWasMadeAndWhatWasThere()
    {
        buildProject();
        QVERIFY(QDir(disk->path()).mkpath("Projet"));
        QVERIFY(writeFile(disk->filePath("Projet/a.txt"), "gardé"));

        QVERIFY(runAndWait());

        QCOMPARE(f->messages()->currentMessage(), QStringLiteral("Structure créée avec succès !"));
        // The layout has four entries. « Projet » and a.txt were on the disk, which gives 2
        // already there; src and b.txt are left to make, which gives 1 folder and 1 file.
        QCOMPARE(panelText(), QStringLiteral("Structure créée avec succès !\n"
                                             "1 dossier et 1 fichier créés ; 2 déjà présents"));
        QVERIFY(AppFixture::button(f->app.get(), "Ouvrir le dossier"));
        AppFixture::click(AppFixture::button(f->app.get(), "Ouvrir le dossier"));
        // The event loop keeps turning until the count is right, so the opening may come after the
        // click has returned. front() below relies on this comparison having passed.
        QTRY_COMPARE(f->opener.opened.size(), 1);
        // The tree made, its one root, and the report marked as this run's.
        QCOMPARE(f->opener.opened.front(), QUrl::fromLocalFile(disk->filePath("Projet")));
        QVERIFY2(f->page()->runPanel()->note().startsWith(
                     "Dans " + QDir::toNativeSeparators(disk->path()) + ", à "),
                 qPrintable(f->page()->runPanel()->note()));
    }

    // The report of a run goes with what it was made for: the layout or the chosen folder.
    void aRunsReportGoesWithItsLayoutAndFolder_data()
    {
        // The value, not the row's title, picks the branch in the test; whatever is neither
        // "Nouveau" nor "folder" takes the edit branch.
        QTest::addColumn<QString>("change");
        QTest::newRow("Nouveau") << "Nouveau";
        QTest::newRow("another folder") << "folder";
        QTest::newRow("an edit keeps it") << "edit";
    }

    void aRunsReportGoesWithItsLayoutAndFolder()
    {
        QFETCH(QString, change);
        buildProject();
        QVERIFY(runAndWait());
        QVERIFY(!panelText().isEmpty());

        if (change == "Nouveau") {
            f->document().reset();
        } else if (change == "folder") {
            QVERIFY(QDir(disk->path()).mkpath("autre"));
            f->chooseDirectory(disk->filePath("autre"));
        } else {
            f->document().addFolder(nullptr, "Autre");
        }

        // One comparison serves the three rows: the panel has to be empty after « Nouveau » and
        // another folder, and still filled after an edit.
        QCOMPARE(panelText().isEmpty(), change != "edit");
    }

    void editingPausesDuringARun()
    {
        buildProject();
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        // The event loop does not turn between this call and the wait, so an end delivered through
        // it cannot slip in before the busy state is looked at.
        f->page()->createStructure();
        QVERIFY(f->page()->isBusy());
        QVERIFY(!AppFixture::button(f->app.get(), "Ajouter un Dossier Racine")->isEnabled());
        QVERIFY(!AppFixture::button(f->app.get(), "Créer la Structure")->isEnabled());
        QVERIFY(f->page()->runPanel()->progressBar()->isVisible());
        QVERIFY(finished.wait(20000));
        QVERIFY(AppFixture::button(f->app.get(), "Ajouter un Dossier Racine")->isEnabled());
    }

    void undoOfARunKeepsWhatChangedSince()
    {
        buildProject();
        QVERIFY(QDir(disk->path()).mkpath("Projet"));
        QVERIFY(writeFile(disk->filePath("Projet/avant.txt"), "là avant"));
        QVERIFY(runAndWait());
        QVERIFY(writeFile(disk->filePath("Projet/a.txt"), "écrit depuis"));

        QVERIFY(undoAndWait());

        // The run made src, a.txt and b.txt. The undo takes away src and b.txt, 2 elements, and
        // keeps a.txt because its content was rewritten. « Projet » is not counted, since it was
        // there before the run.
        QCOMPARE(panelText(), QStringLiteral("Création annulée : 2 éléments supprimés ; 1 élément "
                                             "conservé car modifié"));
        QCOMPARE(QDir(disk->filePath("Projet")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"a.txt", "avant.txt"}));
        // A finished undo offers no second one even though it kept a file, unlike a stopped undo,
        // which can be taken up again.
        QVERIFY(!AppFixture::button(f->app.get(), "Annuler la création"));
    }

    // The undo of a large run goes on off the window's thread: the window paints its progress
    // meanwhile and « Arrêter » stops it; what it left is reported, stays on the disk and can
    // still be undone.
    void undoOfALargeRunShowsProgressAndStops()
    {
        // The size matters: the undo has to last long enough for the panel to paint and for the
        // click on « Arrêter » to take effect before the last element.
        buildLargeLayout(20000);
        QVERIFY(runAndWait());
        // Set up after the run and before the undo, so that the first paint of the undo cannot be
        // missed.
        StopAtFirstPaint stop(f->page());

        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->click(QStringLiteral("Annuler la création"));
        QVERIFY(f->page()->isBusy());
        QVERIFY(!AppFixture::button(f->app.get(), "Créer la Structure")->isEnabled());
        QVERIFY(finished.wait(20000));

        QVERIFY2(stop.shown.startsWith(QStringLiteral("Suppression en cours : ")) &&
                     stop.shown.endsWith(QStringLiteral(" sur 20 001 éléments")),
                 qPrintable(stop.shown));
        QVERIFY(stop.stopShown);
        const QString report = panelText();
        // Where the undo stops differs from one execution to the next, so the counts are captured
        // rather than compared, and the optional « s » accepts singular and plural.
        const QRegularExpression stopped(QStringLiteral(
            "^Annulation arrêtée : ([0-9 ]+) éléments? supprimés?, ([0-9 ]+) laissés?$"));
        const QRegularExpressionMatch counts = stopped.match(report);
        QVERIFY2(counts.hasMatch(), qPrintable(report));
        // Thousands are grouped with spaces, as in « 20 001 », and toInt() would give 0 for such
        // text, so the spaces are taken out first.
        const int removed = counts.captured(1).remove(QLatin1Char(' ')).toInt();
        const int left = counts.captured(2).remove(QLatin1Char(' ')).toInt();
        // Whatever the stopping point, both counts add up to the whole run: 500 removed would
        // leave 19501.
        QCOMPARE(removed + left, 20001);
        QVERIFY(f->messages()->waiting().contains(report));
        // The 1 stands for « Grand » itself, which entryList() does not list. With 500 files
        // removed, 19500 files and the folder make the 19501 left.
        QCOMPARE(int(QDir(disk->filePath("Grand")).entryList(QDir::Files).size()) + 1, left);
        QVERIFY(!f->page()->isBusy());

        QVERIFY(undoAndWait());

        // The second undo reports the whole run, 20 001 elements, not just those the first one had
        // left.
        QCOMPARE(panelText(), QStringLiteral("Création annulée : 20 001 éléments supprimés"));
        QVERIFY(!QFileInfo::exists(disk->filePath("Grand")));
        QVERIFY(!AppFixture::button(f->app.get(), "Annuler la création"));
    }

    void cancelStopsTheRunAndSaysHowFar()
    {
        buildLargeLayout(20000);
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->page()->createStructure();
        // Cancelled before the event loop turns again, so the run is stopped near its start; the
        // text compared below therefore fixes the total but not the number reached.
        f->page()->runner()->cancel();
        QVERIFY(finished.wait(20000));

        const QString message = f->messages()->currentMessage();
        QVERIFY2(message.startsWith(QStringLiteral("Création interrompue après ")),
                 qPrintable(message));
        QVERIFY(message.endsWith(QStringLiteral(" sur 20 001")));
        // Listing a folder that does not exist gives an empty list, so a run stopped before it
        // made « Grand » counts as 0 and passes as well.
        const qsizetype made = QDir(disk->filePath("Grand")).entryList(QDir::Files).size();
        QVERIFY(made < 20000);
    }

    void outsideEntriesAskFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("created");
        QTest::newRow("Créer quand même") << "Créer quand même" << true;
        QTest::newRow("Annuler") << "Annuler" << false;
    }

    void outsideEntriesAskFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, created);
        // The chosen folder is one level below the temporary directory, so « ../dehors » is
        // outside the choice yet still inside what is deleted after the test.
        QVERIFY(QDir(disk->path()).mkpath("dedans"));
        f->chooseDirectory(disk->filePath("dedans"));
        f->document().addFolder(nullptr, "../dehors");
        f->document().addFile(root(0), "x.txt");

        f->click(QStringLiteral("Créer la Structure"));
        QVERIFY(question());
        QVERIFY(question()->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively));
        QStringList texts;
        for (QLabel* label : question()->findChildren<QLabel*>())
            texts << label->text();
        // The 2 elements are « ../dehors » and the x.txt in it: a file counts as outside when its
        // folder is.
        QVERIFY2(texts.contains("Ce modèle crée 2 éléments hors du dossier choisi."),
                 qPrintable(texts.join('|')));
        // The run starts with the answer, not with the first click, so making the spy here is
        // early enough.
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        AppFixture::click(AppFixture::button(question(), answer));
        // « Annuler » starts no run, so there is no signal to wait for and the disk is looked at
        // straight away.
        if (created)
            QVERIFY(finished.wait(20000));
        QCOMPARE(QFile::exists(disk->filePath("dehors/x.txt")), created);
    }

    void checkMarksTheShownItems()
    {
        buildProject();
        // The \t is a real tab, the control character that blocks this name. It is the third file
        // added, hence index 2 below.
        f->document().addFile(root(0), "con\tx");
        QVERIFY(QDir(disk->path()).mkpath("Projet/src"));
        AppFixture::open(f->root(0));
        f->check();

        FolderWidget* project = f->root(0);
        // An open folder shows only its own state; closed, it would add what was found inside, as
        // aClosedFolderShowsWhatTheCheckFoundInside() expects.
        QCOMPARE(project->mark().tip(), QStringLiteral("déjà présent"));
        QCOMPARE(AppFixture::subfolder(project, 0)->mark().tip(), QStringLiteral("déjà présent"));
        QCOMPARE(AppFixture::file(project, 0)->mark().tip(), QStringLiteral("nouveau"));
        QVERIFY(AppFixture::file(project, 2)
                    ->mark()
                    .tip()
                    .startsWith(QStringLiteral("bloqué : nom contenant un caractère de contrôle")));

        f->document().addFile(root(0), "c.txt"); // the marks go with the next edit
        QVERIFY(project->mark().isEmpty());
    }

    void aClosedFolderShowsWhatTheCheckFoundInside()
    {
        buildProject();
        QVERIFY(QDir(disk->path()).mkpath("Projet/a.txt"));
        QVERIFY(QDir(disk->path()).mkpath("Projet/b.txt"));
        f->check();

        FolderWidget* project = f->root(0);
        QVERIFY(!project->isExpanded());
        // The folder itself is fine on the disk, but a blocked element inside decides the glyph of
        // the closed row.
        QCOMPARE(project->mark().glyph(), std::optional(Glyph::Block));
        // a.txt and b.txt stand as folders where files should go, which gives 2 blocked; src is
        // missing, which gives 1 new. The folder's own state comes first in the text.
        QCOMPARE(project->mark().tip(), QStringLiteral("déjà présent ; 2 éléments bloqués à "
                                                       "l'intérieur ; 1 nouvel élément à "
                                                       "l'intérieur"));
        AppFixture::open(project);
        QCOMPARE(f->root(0)->mark().tip(), QStringLiteral("déjà présent"));
    }

    // A layout that asks nothing goes without a form: the check and the run fill in its names,
    // and the marks go on the items as written, a repeated one once for all its copies.
    void checkAndRunFillInTheNames()
    {
        f->document().addFolder(nullptr, "Projet");
        // Below « Projet » this single item stands for three folders: « 1 Projet », « 2 Projet »
        // and « 3 Projet ».
        f->document().addFolder(&root(0), "{1..3} {parent}");
        f->document().addFile(root(0), "{clinet}.txt");
        // A file in the place of the second copy blocks that copy alone; it also makes « Projet »
        // exist before the check.
        QVERIFY(writeFile(disk->filePath("Projet/2 Projet"), "un fichier"));
        AppFixture::open(f->root(0));

        f->check();

        // New are « 1 Projet », « 3 Projet » and the file; « Projet » is already there; « 2 Projet
        // » is blocked; the unknown {clinet} gives the warning and its file still counts as new.
        QCOMPARE(panelText(), QStringLiteral("Vérification : 3 nouveaux, 1 déjà présent, "
                                             "1 bloqué, 1 avertissement"));
        // Two of the three copies are new and one is blocked; the single mark they share tells of
        // the blocked one.
        const QString repeatedTip = AppFixture::subfolder(f->root(0), 0)->mark().tip();
        QVERIFY2(repeatedTip == QStringLiteral("bloqué : un fichier occupe la place de ce dossier"),
                 qPrintable(repeatedTip));
        QCOMPARE(AppFixture::file(f->root(0), 0)->mark().tip(),
                 QStringLiteral("nouveau ; {clinet} n'est pas une variable connue : le nom sera "
                                "créé tel quel"));

        // The place of « 2 Projet » has to be free for the run to make it a folder. The edit after
        // it also matters: while a check with blocked items holds, the button asks a question
        // instead of starting the run.
        QVERIFY(QFile::remove(disk->filePath("Projet/2 Projet")));
        f->document().removeFile(root(0), 0); // an edit: the check no longer holds
        f->document().addFile(root(0), "{clinet}.txt");
        QVERIFY(runAndWait());
        QCOMPARE(testfiles::entriesBelow(disk->path()),
                 (QStringList{"Projet/", "Projet/1 Projet/", "Projet/2 Projet/", "Projet/3 Projet/",
                              "Projet/{clinet}.txt"}));
        // The names are filled in for the disk only; the layout keeps the pattern as it was
        // written.
        QCOMPARE(root(0).subfolders[0]->name, std::string("{1..3} {parent}"));
    }

    // The list beside the chosen folder: the check applies the chosen destination's rules and
    // says its line, and a run's report names a destination other than a local disk.
    void checkAndRunForTheChosenDestination()
    {
        auto* target = f->app->findChild<DestinationChoice*>();
        QVERIFY(target && target->isVisible());
        QCOMPARE(target->word(), QStringLiteral("auto"));
        f->document().addFolder(nullptr, "Projet");
        f->document().addFile(root(0), "~$a.docx");
        f->document().addFile(root(0), "a?b.txt");
        // The entry is looked up by the word stored with it, so neither the order of the list nor
        // its displayed text matters here.
        target->setCurrentIndex(target->findData(QStringLiteral("onedrive")));

        f->check();

        // « Projet » and ~$a.docx are new and a?b.txt is blocked. The remark on ~$a.docx is
        // counted apart, as a warning for OneDrive, so the general count stays at 0.
        QCOMPARE(panelText(), QStringLiteral("Vérification : 2 nouveaux, 0 déjà présent, 1 bloqué, "
                                             "0 avertissement, 1 avertissement pour OneDrive"));
        // After a check the destination line is not part of the panel's text(), so it is looked
        // for among the visible labels; after a run it is the last line of that text.
        const QList<QLabel*> labels = f->page()->runPanel()->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
            return label->isVisible() && label->text() == QStringLiteral("Destination : OneDrive");
        }));
        AppFixture::open(f->root(0));
        QCOMPARE(AppFixture::file(f->root(0), 0)->mark().tip(),
                 QStringLiteral("nouveau ; nom commençant par « ~$ » : OneDrive ne le "
                                "synchronisera pas"));
        QCOMPARE(AppFixture::file(f->root(0), 1)->mark().tip(),
                 QStringLiteral("bloqué : le caractère « ? » est refusé par OneDrive"));

        // Without the blocked a?b.txt nothing has to be asked, and the run can go to its end.
        f->document().removeFile(root(0), 1);
        target->setCurrentIndex(target->findData(QStringLiteral("fat")));
        QVERIFY(runAndWait());
        QCOMPARE(panelText(), QStringLiteral("Structure créée avec succès !\n"
                                             "1 dossier et 1 fichier créés\n"
                                             "Destination : clé USB (FAT32 ou exFAT)"));
    }

    void outsideNamesAreMarkedAsSoonAsShown()
    {
        f->document().addFolder(nullptr, "dedans");
        f->document().addFolder(nullptr, "../dehors");
        // No check is run: the mark has to appear once the pending events are handled.
        QCoreApplication::processEvents();
        QVERIFY(f->root(0)->mark().isEmpty());
        QCOMPARE(f->root(1)->mark().tip(), QStringLiteral("hors du dossier choisi"));
    }

    // « Projet » with a.txt standing as a folder on the disk: the run would stop at it.
    void buildBlockedProject()
    {
        buildProject();
        QVERIFY(QDir(disk->path()).mkpath("Projet/a.txt"));
    }

    void blockedItemsAskFirst_data()
    {
        // "since" is what changes between the check and the click. Rows where nothing is asked
        // leave the answer empty, as it is not used.
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("created");
        QTest::newRow("Créer quand même") << ""
                                          << "Créer quand même" << true << true;
        QTest::newRow("Annuler") << ""
                                 << "Annuler" << true << false;
        QTest::newRow("layout edited since") << "edit"
                                             << "" << false << true;
        QTest::newRow("other folder since") << "folder"
                                            << "" << false << true;
    }

    // A check that found blocked items is asked about before the run, while the layout and the
    // folder are those it looked at; the safe answer has the keyboard.
    void blockedItemsAskFirst()
    {
        QFETCH(QString, since);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, created);
        buildBlockedProject();
        f->check();
        if (since == "edit")
            f->document().addFile(root(0), "c.txt");
        if (since == "folder") {
            // The other folder holds the same obstacle, and still no question is expected, because
            // the check looked at the first folder.
            QVERIFY(QDir(disk->path()).mkpath("autre/Projet/a.txt"));
            f->chooseDirectory(disk->filePath("autre"));
        }
        // The run makes src before it stops at a.txt, so this folder tells that the run went
        // ahead, not that it succeeded.
        const QString made = (since == "folder" ? disk->filePath("autre") : disk->path()) +
                             QStringLiteral("/Projet/src");

        // Made before the click, because in the rows without a question the click itself starts
        // the run.
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->click(QStringLiteral("Créer la Structure"));
        QCOMPARE(question() != nullptr, asked);
        if (asked) {
            QStringList texts;
            for (QLabel* label : question()->findChildren<QLabel*>())
                texts << label->text();
            QVERIFY2(texts.contains("Vérifier a trouvé 1 élément bloqué : la création s'arrêtera "
                                    "au premier. Créer quand même ?"),
                     qPrintable(texts.join('|')));
            QCOMPARE(QApplication::focusWidget(), question()->cancelButton());
            AppFixture::click(AppFixture::button(question(), answer));
        }
        if (created)
            QVERIFY(finished.wait(20000));
        QVERIFY(!question());
        QCOMPARE(QFileInfo::exists(made), created);
    }

    // Blocked items and items outside the chosen folder: both questions, one after the other.
    void blockedAndOutsideAskBoth()
    {
        buildBlockedProject();
        f->document().addFolder(nullptr, "../dehors");
        f->check();
        f->click(QStringLiteral("Créer la Structure"));
        QVERIFY(question());
        // findChild() gives the first label found, here the dialog's title, which tells the two
        // questions apart; the one about blocked items comes first.
        QCOMPARE(question()->findChild<QLabel*>()->text(),
                 QStringLiteral("Créer malgré le blocage ?"));
        AppFixture::click(AppFixture::button(question(), "Créer quand même"));
        // Carries out the deletions already posted with deleteLater(), so that an answered dialog
        // is gone before the next one is looked up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(question());
        QCOMPARE(question()->findChild<QLabel*>()->text(),
                 QStringLiteral("Créer hors du dossier choisi ?"));
        QCOMPARE(QApplication::focusWidget(), question()->cancelButton());
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        AppFixture::click(AppFixture::button(question(), "Créer quand même"));
        QVERIFY(finished.wait(20000));
        QVERIFY(QFileInfo::exists(disk->filePath("Projet/src")));
    }

    void checkGoesWhenItMayNoLongerHold_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("edit") << "edit";
        QTest::newRow("run") << "run";
        QTest::newRow("Nouveau") << "Nouveau";
        QTest::newRow("other folder") << "folder";
    }

    // The marks and the report of a check go with a change of the layout, of the folder, or of
    // the disk by a run: nothing the run has just made is left marked « nouveau ».
    void checkGoesWhenItMayNoLongerHold()
    {
        QFETCH(QString, change);
        buildProject();
        f->document().undoStack()->setClean(); // « Nouveau » asks nothing
        AppFixture::open(f->root(0));
        f->check();
        QCOMPARE(f->root(0)->mark().tip(), QStringLiteral("nouveau"));
        QVERIFY(panelText().startsWith(QStringLiteral("Vérification : ")));

        if (change == "edit") {
            AppFixture::click(AppFixture::button(f->root(0), QStringLiteral("Ajouter Fichier")));
            f->confirmDialog(QStringLiteral("c.txt"));
        } else if (change == "run") {
            f->click(QStringLiteral("Créer la Structure")); // nothing blocked: nothing asked
            // Polls the page's state instead of using a spy, so a run that has already ended is
            // accepted as well.
            QVERIFY(QTest::qWaitFor([this] { return !f->page()->isBusy(); }, 20000));
        } else if (change == "Nouveau") {
            QTest::keyClick(f->app.get(), Qt::Key_N, Qt::ControlModifier);
        } else {
            f->chooseDirectory(disk->filePath("Projet"));
        }

        // Only the check's text has to be gone: after a run the panel rightly holds the report of
        // that run instead of being empty.
        QVERIFY2(!panelText().startsWith(QStringLiteral("Vérification")), qPrintable(panelText()));
        // « Nouveau » leaves no row whose mark could be read, so the empty list of folders is
        // checked instead.
        if (change != "Nouveau") {
            QVERIFY(f->root(0)->mark().isEmpty());
            QVERIFY(AppFixture::file(f->root(0), 0)->mark().isEmpty());
        } else {
            QVERIFY(f->page()->folders().empty());
        }
    }

    void keyboardComesBackToCreateAfterARun()
    {
        buildProject();
        QAbstractButton* create = AppFixture::button(f->app.get(), "Créer la Structure");
        // The button has the focus when the run disables it, and a disabled widget cannot keep the
        // focus, so the window has to give it back at the end.
        create->setFocus();
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        QTest::keyClick(create, Qt::Key_Space);
        QVERIFY(finished.wait(20000));
        QCOMPARE(QApplication::focusWidget(), create);
    }

    void reportLooksAsTheRunEnded_data()
    {
        QTest::addColumn<bool>("fails");
        // Passed as an int, so that the enum does not have to be declared as a metatype for the
        // data table.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("description");
        QTest::newRow("success") << false << int(RunPanel::Outcome::Success) << "Réussite";
        QTest::newRow("failure") << true << int(RunPanel::Outcome::Failure) << "Échec";
    }

    // A failure is in the error colour with its icon, and says so to screen readers.
    void reportLooksAsTheRunEnded()
    {
        QFETCH(bool, fails);
        QFETCH(int, outcome);
        QFETCH(QString, description);
        buildProject();
        // A file named like the root folder stops the run at its first entry, with nothing made.
        if (fails)
            QVERIFY(writeFile(disk->filePath("Projet"), "un fichier à la place du dossier"));
        QVERIFY(runAndWait());
        RunPanel* panel = f->page()->runPanel();
        QCOMPARE(int(panel->outcome()), outcome);
        QCOMPARE(panel->accessibleDescription(), description);
        QCOMPARE(panelText().startsWith(QStringLiteral("Échec de la création")), fails);
        const QImage shown = panel->grab().toImage();
        const QColor error = Theme::errorColor(false);
        bool errorInk = false;
        // Looks for a single pixel of exactly the error colour; both loops test the flag, so the
        // first match ends the search. A success must show no such pixel, a failure at least one.
        for (int x = 0; x < shown.width() && !errorInk; ++x)
            for (int y = 0; y < shown.height() && !errorInk; ++y)
                errorInk = shown.pixelColor(x, y) == error;
        QCOMPARE(errorInk, fails);
    }

    void folderThatCannotOpenIsTold()
    {
        buildProject();
        QVERIFY(runAndWait());
        // Makes the opening fail from here on, so it has to be set before the click.
        f->opener.opens = false;
        AppFixture::click(AppFixture::button(f->app.get(), "Ouvrir le dossier"));
        QTRY_COMPARE(f->messages()->waiting().size(), 1);
        QCOMPARE(f->messages()->waiting().front(),
                 QStringLiteral("Impossible d'ouvrir le dossier ") +
                     QDir::toNativeSeparators(disk->filePath("Projet")));
    }

    // A count of the summary is a link that goes to each of its items in turn, opening the
    // folders above it and giving it the keyboard, then back to the first after the last.
    void countLinksGoToEachItemInTurn()
    {
        buildProject();
        f->document().addFile(*root(0).subfolders[0], "x.txt");
        QVERIFY(QDir(disk->path()).mkpath("Projet/src/x.txt"));
        QVERIFY(QDir(disk->path()).mkpath("Projet/b.txt"));
        f->check();
        // a.txt is new; « Projet » and src are already there; src/x.txt and b.txt are blocked
        // because folders stand in their places.
        QCOMPARE(panelText(), QStringLiteral("Vérification : 1 nouveau, 2 déjà présents, "
                                             "2 bloqués, 0 avertissement"));
        // The count of new elements is not offered as a button, while the blocked ones are.
        QVERIFY(!AppFixture::button(f->app.get(), "1 nouveau"));
        QAbstractButton* link = AppFixture::button(f->app.get(), "2 bloqués");
        QVERIFY(link);
        QCOMPARE(link->accessibleDescription(), QStringLiteral("Aller à l'élément bloqué suivant"));
        QVERIFY(link->focusPolicy() & Qt::TabFocus);

        // Names the row that has the keyboard as « folder/file ». It is empty when the focus is
        // anywhere else, so a link that moved nothing fails the comparison.
        const auto focusedFile = [] {
            auto* row = qobject_cast<FileRow*>(QApplication::focusWidget());
            return row ? QString::fromStdString(row->folder().name + '/' +
                                                row->folder().files.at(row->index()))
                       : QString();
        };
        AppFixture::click(link);
        // A subfolder's elements come before the files of the folder itself, so src/x.txt is
        // reached before b.txt.
        QCOMPARE(focusedFile(), QStringLiteral("src/x.txt"));
        QVERIFY(f->page()->folderList()->isOpen(root(0)));
        QVERIFY(f->page()->folderList()->isOpen(*root(0).subfolders[0]));
        // The first jump gave the keyboard to a file row, so the link needs it back before Space
        // can press it.
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Space);
        QCOMPARE(focusedFile(), QStringLiteral("Projet/b.txt"));
        AppFixture::click(link);
        QCOMPARE(focusedFile(), QStringLiteral("src/x.txt"));
    }

    void checkShowsTheSummaryAndTouchesNothing()
    {
        buildProject();
        QVERIFY(QDir(disk->path()).mkpath("Projet/a.txt"));
        f->check();
        QVERIFY2(panelText().startsWith(QStringLiteral("Vérification : ")),
                 qPrintable(panelText()));
        QVERIFY2(panelText().contains(QStringLiteral("1 bloqué")), qPrintable(panelText()));
        // src and b.txt were counted as new, yet the disk still holds only the a.txt made above.
        QCOMPARE(QDir(disk->filePath("Projet")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"a.txt"});
    }
};

// QTEST_MAIN creates the application object that the widgets need. The test class is declared in a
// .cpp file, so its moc output has to be included here, after the class.
QTEST_MAIN(TestCreationRun)
#include "tst_windowrun.moc"
