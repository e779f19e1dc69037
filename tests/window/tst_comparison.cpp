/*
 * Drives the whole window against a temporary folder and compares what it shows, says and writes
 * with exact French texts and directory listings. A test sets the layout in the document, builds
 * the folders on disk, queues the answers for the folder and file choosers, then triggers a menu
 * entry and waits for the page's runFinished signal. Results are read back from the comparison
 * view, and completing or undoing is checked both in the run panel and on the disk. The fixture
 * and the temporary folder are made anew around each test. Stopping, closing and refused folders
 * take the same path with another outcome.
 */
#include "../support/AppFixture.h"
#include "../support/TestFiles.h"
#include "document/LayoutDocument.h"
#include "layout/base/FoldedText.h"
#include "layout/filling/RememberedValues.h"
#include "window/base/ConfirmDialog.h"
#include "window/base/RunPanel.h"
#include "window/compare/ComparisonActions.h"
#include "window/compare/ComparisonModel.h"
#include "window/compare/ComparisonView.h"
#include "window/many/ManyTreesDialog.h"
#include "window/many/ManyTreesModel.h"
#include "window/values/ValuesForm.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeView>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using testfiles::writeFile;

// Folders on disk compared with the layout from the window's menu: the result grouped by tree,
// its CSV report, and its completion, a run with its report and its undo.
class TestComparison : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    // Root of all that the tests compare and create. As a later member it would be destroyed
    // before the fixture, so cleanup() releases the two explicitly in the other order.
    std::unique_ptr<QTemporaryDir> disk;

    ComparisonView* view() const { return f->page()->comparisons()->view(); }
    QString panelText() const { return f->page()->runPanel()->text(); }
    // The message shown last, once those before it have had their time.
    QString lastMessage() const
    {
        const MessageBar* bar = f->messages();
        return bar->waiting().isEmpty() ? bar->currentMessage() : bar->waiting().last();
    }

    // A path ending in a slash makes a folder, any other a file that holds its own path as its
    // contents, which lets a test tell later that the file was left untouched. A failed QVERIFY in
    // a helper leaves just the helper: the test is marked as failed but runs on.
    void makeOnDisk(const QStringList& paths) const
    {
        for (const QString& path : paths) {
            if (path.endsWith(u'/'))
                QVERIFY(QDir().mkpath(disk->filePath(path)));
            else
                QVERIFY(writeFile(disk->filePath(path), path.toUtf8()));
        }
    }

    // A root of 2,000 folders, each on the disk: a comparison long enough to be stopped.
    void makeLargeLayout() const
    {
        QStringList layout{"+R"};
        for (int i = 0; i < 2000; ++i) {
            layout << QStringLiteral("  +d%1").arg(i);
            QVERIFY(QDir().mkpath(disk->filePath(QStringLiteral("R/d%1").arg(i))));
        }
        f->document().reset(testfiles::outlineTree(layout));
    }

    // Finds the entry by its exact text, ellipsis included, and fails if it is missing or
    // disabled. Work started by the entry may still be going on when this returns.
    void trigger(const QString& entry) const
    {
        for (QAction* action : f->page()->actions())
            if (action->text() == entry) {
                QVERIFY(action->isEnabled());
                action->trigger();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no menu entry ") + entry));
    }

    // `entry` chosen from the menu with `folder` (else the disk) as the folder; true once its
    // work has ended.
    [[nodiscard]] bool compare(const QString& entry, const QString& folder = {})
    {
        // The answer has to be queued before the entry is triggered, as the chooser is asked
        // during the trigger.
        f->chooser.answers.push_back(folder.isEmpty() ? disk->path() : folder);
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        trigger(entry);
        // There are three ways to be done: a form is open and waits for values, the work ended
        // within the trigger, or it ends within 20 seconds. The first two are tested before
        // waiting, because wait() counts just the signals that come after it is called and would
        // otherwise run into its time limit.
        return form() || !f->page()->isWorking() || finished.wait(20000);
    }

    // For buttons whose work ends after the click has returned; the signal is awaited without
    // first asking whether the page is still working.
    [[nodiscard]] bool clickAndWait(const QString& button)
    {
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->click(button);
        return finished.wait(20000);
    }

    // findChildren also returns hidden forms, so visibility decides whether one is being asked
    // now. Null means that no values are being asked for, which several tests rely on.
    ValuesForm* form() const
    {
        for (auto* form : f->app->findChildren<ValuesForm*>())
            if (form->isVisible())
                return form;
        return nullptr;
    }

    // What the result shows: each tree's line as a screen reader reads it, then its differences
    // indented, « path | kind ».
    QStringList shownLines() const
    {
        const ComparisonModel& rows = view()->rows();
        QStringList lines;
        for (int tree = 0; tree < rows.rowCount(); ++tree) {
            const QModelIndex group = rows.index(tree, 0);
            lines << group.data(Qt::AccessibleTextRole).toString();
            for (int row = 0; row < rows.rowCount(group); ++row)
                lines << QStringLiteral("  ") + rows.index(row, 0, group).data().toString() +
                             QStringLiteral(" | ") + rows.index(row, 1, group).data().toString();
        }
        return lines;
    }

private slots:
    // Runs before each test and each data row. Settings outlive a window, so they are cleared
    // before the new one is built; values remembered by one test would otherwise answer the
    // questions of the next.
    void init()
    {
        QSettings().clear();
        disk = std::make_unique<QTemporaryDir>();
        f = std::make_unique<AppFixture>();
    }
    void cleanup()
    {
        // The window goes first, so that it no longer exists when its folder is deleted from the
        // disk.
        f.reset();
        disk.reset();
    }

    void comparedExportedCompletedAndUndone()
    {
        // Four differences follow from these two trees: docs differs from Docs by case alone,
        // a.txt is missing inside it, Photos is missing and extra.txt is not in the layout.
        // notes.txt matches and must not be listed.
        f->document().reset(testfiles::outlineTree(
            {"+Projet", "  +Docs", "    -a.txt", "  +Photos", "  -notes.txt"}));
        makeOnDisk({"Projet/docs/", "Projet/notes.txt", "Projet/extra.txt"});
        f->chooseDirectory(disk->path());

        QVERIFY(compare(QStringLiteral("Comparer avec le disque…")));

        QCOMPARE(f->chooser.starts.last(), disk->path());
        QVERIFY(view()->isVisible());
        QVERIFY(view()->list()->hasFocus());
        QCOMPARE(view()->totalsLine()->text(),
                 QStringLiteral("1 arborescence comparée — 4 différences : 2 manquant, 1 en "
                                "trop, 1 nom différent (casse ou accents)"));
        QCOMPARE(shownLines(),
                 (QStringList{"Projet — 4 différences : 2 manquant, 1 en trop, 1 nom différent "
                              "(casse ou accents)",
                              "  Projet/Docs (sur le disque : « docs ») | nom différent "
                              "(casse ou accents)",
                              "  Projet/Docs/a.txt | manquant", "  Projet/Photos | manquant",
                              "  Projet/extra.txt | en trop"}));

        QTemporaryDir out;
        f->files.answers.push_back(out.filePath("rapport.csv"));
        f->click(QStringLiteral("Exporter le rapport…"));
        // The report is compared byte for byte: a UTF-8 byte order mark, semicolons between fields
        // and CRLF line ends. The last field is filled just for a name that differs, so the other
        // rows end in a semicolon.
        QCOMPARE(testfiles::contents(out.filePath("rapport.csv")),
                 QByteArray("\xEF\xBB\xBF"
                            "arbre;chemin;différence;nom sur le disque\r\n"
                            "Projet;Projet/Docs;nom différent (casse ou accents);docs\r\n"
                            "Projet;Projet/Docs/a.txt;manquant;\r\n"
                            "Projet;Projet/Photos;manquant;\r\n"
                            "Projet;Projet/extra.txt;en trop;\r\n"));
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Rapport exporté : ") +
                     QDir::toNativeSeparators(out.filePath("rapport.csv")));
        // A file stands where the report's path needs a folder, so the export must fail. Its
        // message is read with lastMessage(), since the one of the successful export may still be
        // showing, and the file must keep its contents.
        QVERIFY(writeFile(out.filePath("gardé.txt"), "à garder"));
        f->files.answers.push_back(out.filePath("gardé.txt/rapport.csv"));
        f->click(QStringLiteral("Exporter le rapport…"));
        QVERIFY2(lastMessage().startsWith(QStringLiteral("Échec de l'enregistrement : ")),
                 qPrintable(lastMessage()));
        QCOMPARE(testfiles::contents(out.filePath("gardé.txt")), QByteArray("à garder"));
#ifdef Q_OS_UNIX
        // Opening a named pipe for writing blocks until a reader comes, so the export has to
        // recognise it and refuse. lstat then shows that the pipe is still there and was not
        // replaced by a regular file.
        const QByteArray pipe = QFile::encodeName(out.filePath("tube.csv"));
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        f->files.answers.push_back(out.filePath("tube.csv"));
        f->click(QStringLiteral("Exporter le rapport…"));
        QCOMPARE(lastMessage(),
                 QStringLiteral("Échec de l'enregistrement : %1 (un tube nommé occupe cette place)")
                     .arg(out.filePath("tube.csv")));
        struct stat status {
        };
        QCOMPARE(::lstat(pipe.constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
#endif

        QVERIFY(clickAndWait(QStringLiteral("Compléter")));

        QVERIFY(!view()->isVisible());
        // Created are Photos and a.txt. Three entries of the layout were there before (Projet,
        // docs and notes.txt), yet 2 are counted, which fits the folders that receive something
        // new: Projet and docs.
        QCOMPARE(panelText(), QStringLiteral("Structure créée avec succès !\n"
                                             "1 dossier et 1 fichier créés ; 2 déjà présents"));
        // a.txt lands in docs, the spelling found on the disk; no second folder named Docs appears
        // beside it. extra.txt stays too, as completing adds and does not remove.
        QCOMPARE(testfiles::entriesBelow(disk->path()),
                 (QStringList{"Projet/", "Projet/Photos/", "Projet/docs/", "Projet/docs/a.txt",
                              "Projet/extra.txt", "Projet/notes.txt"}));
        QCOMPARE(testfiles::contents(disk->filePath("Projet/extra.txt")),
                 QByteArray("Projet/extra.txt"));

        // Undo takes back Photos and a.txt, which the run made, and keeps docs, which it had
        // merely found.
        QVERIFY(clickAndWait(QStringLiteral("Annuler la création")));

        QCOMPARE(testfiles::entriesBelow(disk->path()),
                 (QStringList{"Projet/", "Projet/docs/", "Projet/extra.txt", "Projet/notes.txt"}));
    }

    // Each subfolder with the root its name matches; one that none matches is told of, and
    // left alone by the completion.
    void eachSubfolderComparedAndCompleted()
    {
        // The root's name is « Client » followed by the value of « Nom », so the subfolder Client
        // Dupont gives Dupont and Client Martin gives Martin. Divers lacks the fixed part and
        // matches no root.
        f->document().reset(
            testfiles::outlineTree({"+Client {saisie=Nom}", "  +Factures", "  -Contrat.txt"}));
        makeOnDisk({"Client Dupont/Factures/", "Client Martin/", "Divers/"});

        QVERIFY(compare(QStringLiteral("Comparer chaque sous-dossier…")));

        QVERIFY(!form()); // the subfolders' names give all that is asked
        QCOMPARE(shownLines(),
                 (QStringList{"Client Dupont — 1 différence : 1 manquant",
                              "  Client Dupont/Contrat.txt | manquant",
                              "Client Martin — 2 différences : 2 manquant",
                              "  Client Martin/Factures | manquant",
                              "  Client Martin/Contrat.txt | manquant",
                              "Divers — 1 différence : 1 ne correspond à aucun dossier du modèle",
                              "  Divers | ne correspond à aucun dossier du modèle"}));
        QVERIFY(view()->completeButton()->isEnabled());

        QVERIFY(clickAndWait(QStringLiteral("Compléter")));

        // The folder is Martin's Factures and the two files are the Contrat.txt of each client.
        // Divers is not among the 2 trees, and the listing below shows it still empty.
        QCOMPARE(panelText(),
                 QStringLiteral("Structure créée avec succès !\n2 arborescences : 1 dossier et 2 "
                                "fichiers créés ; 2 déjà présents"));
        QCOMPARE(testfiles::entriesBelow(disk->path()),
                 (QStringList{"Client Dupont/", "Client Dupont/Contrat.txt",
                              "Client Dupont/Factures/", "Client Martin/",
                              "Client Martin/Contrat.txt", "Client Martin/Factures/", "Divers/"}));
    }

    // « Client .. » gives « Nom » the value « .. », which makes no name below it: that subfolder
    // is a difference of its own, and « Compléter » makes nothing for it, inside or outside.
    void eachSubfolderGivingNoNameIsNotCompleted()
    {
#ifndef Q_OS_UNIX
        QSKIP("Windows drops the trailing dots of « Client .. »");
#endif
        f->document().reset(
            testfiles::outlineTree({"+Client {saisie=Nom}", "  +{saisie=Nom}", "    -notes.txt"}));
        // The folders compared lie one level below the temporary folder, so that the listing at
        // the end would also show anything made outside Clients.
        makeOnDisk({"Clients/Client ../", "Clients/Client Dupont/"});

        QVERIFY(
            compare(QStringLiteral("Comparer chaque sous-dossier…"), disk->filePath("Clients")));

        QCOMPARE(shownLines().mid(0, 2),
                 (QStringList{"Client .. — 1 différence : 1 nom impossible à compléter",
                              "  Client .. | nom impossible à compléter"}));
        QVERIFY(clickAndWait(QStringLiteral("Compléter")));

        // Just Dupont's tree is completed: the value names the inner folder Dupont, which holds
        // notes.txt, and Client Dupont itself is the one already present.
        QCOMPARE(panelText(),
                 QStringLiteral("Structure créée avec succès !\n1 arborescence : 1 dossier et 1 "
                                "fichier créés ; 1 déjà présent"));
        QCOMPARE(testfiles::entriesBelow(disk->path()),
                 (QStringList{"Clients/", "Clients/Client ../", "Clients/Client Dupont/",
                              "Clients/Client Dupont/Dupont/",
                              "Clients/Client Dupont/Dupont/notes.txt"}));
    }

    // The folder compared swapped since for another (a link to a folder elsewhere, or a new
    // folder): « Compléter » makes nothing anywhere and says why.
    void completionRefusesAFolderReplacedSinceTheComparison_data()
    {
        QTest::addColumn<bool>("byLink");
#ifdef Q_OS_UNIX
        QTest::newRow("a link to another folder") << true;
#endif
        QTest::newRow("another folder") << false;
    }
    void completionRefusesAFolderReplacedSinceTheComparison()
    {
        QFETCH(bool, byLink);
        f->document().reset(testfiles::outlineTree({"+Projet", "  +Docs", "  -notes.txt"}));
        makeOnDisk({"Comparé/Projet/", "Ailleurs/"});
        const QString compared = disk->filePath("Comparé");
        f->chooseDirectory(compared);
        QVERIFY(compare(QStringLiteral("Comparer avec le disque…"), compared));

        // The compared folder lives on under another name while something else takes its path. The
        // path still leads to a folder, so checking that it exists would not reveal the swap.
        QVERIFY(QDir(disk->path()).rename("Comparé", "Déplacé"));
        if (byLink)
            QVERIFY(QFile::link(disk->filePath("Ailleurs"), compared));
        else
            makeOnDisk({"Comparé/"});
        QVERIFY(clickAndWait(QStringLiteral("Compléter")));

        QVERIFY2(
            panelText().startsWith("Échec de la création : " + QDir::toNativeSeparators(compared) +
                                   " — dossier déplacé ou remplacé"),
            qPrintable(panelText()));
        // A link is listed without the trailing slash of a folder, hence the two forms of Comparé.
        // Neither the link's target, nor the new folder, nor the one moved away has gained Docs or
        // notes.txt.
        QCOMPARE(testfiles::entriesBelow(disk->path()),
                 (QStringList{"Ailleurs/", "Comparé" + QString(byLink ? "" : "/"), "Déplacé/",
                              "Déplacé/Projet/"}));
    }

    // A label that no subfolder's name gives is asked in the form, which leaves out those they
    // give; the value given is remembered for the layout's file, and not asked again.
    void eachSubfolderAsksWhatNamesDoNotGive()
    {
        // The layout's file gets a folder of its own, apart from the one compared. Its path is
        // what the remembered values are looked up by further down.
        QTemporaryDir files;
        const QString layoutFile = files.filePath("clients.quimbel");
        f->document().reset(testfiles::outlineTree({"+Client {saisie=Nom}", "  +{saisie=Année}"}),
                            layoutFile);
        makeOnDisk({"Client Dupont/2025/", "Client Martin/"});

        QVERIFY(compare(QStringLiteral("Comparer chaque sous-dossier…")));
        QVERIFY(form());
        QStringList asked;
        for (auto* field : form()->findChildren<FloatingLabelField*>())
            asked << field->label();
        QCOMPARE(asked, QStringList{"Année"});
        AppFixture::type(form()->findChild<FloatingLabelField*>()->lineEdit(), "2025");
        // compare() returned because the form opened, so the work begins with this click and needs
        // a spy of its own, set up beforehand.
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        AppFixture::click(form()->goOnButton());
        QVERIFY(finished.wait(20000));

        const QStringList expected{"Client Dupont — aucune différence",
                                   "Client Martin — 1 différence : 1 manquant",
                                   "  Client Martin/2025 | manquant"};
        QCOMPARE(shownLines(), expected);
        QVERIFY(view()->completeButton()->isEnabled());
        const FillValues remembered = RememberedValues::load(layoutFile);
        // Values are stored under the folded label, so the look-up folds it too. « Nom » must be
        // absent: it differs from one subfolder to the next and comes from their names.
        QCOMPARE(remembered.values.value(FoldedText::fold(u"Année")), QStringLiteral("2025"));
        QVERIFY(!remembered.values.contains(FoldedText::fold(u"Nom")));

        // The second time « Année » is answered from memory: no form opens, and the same lines
        // must come out as when 2025 was typed.
        QVERIFY(compare(QStringLiteral("Comparer chaque sous-dossier…")));
        QVERIFY(!form());
        QCOMPARE(shownLines(), expected);
    }

    // The rows of a table, each row's tree compared with the chosen root directory and
    // completed as one run that counts the trees.
    void tableRowsComparedAndCompleted()
    {
        f->document().reset(testfiles::outlineTree({"+{saisie=Client}", "  -Contrat.txt"}));
        makeOnDisk({"Dupont/Contrat.txt", "Martin/", "Autre/"});
        f->chooseDirectory(disk->path());
        trigger(QStringLiteral("Créer pour une liste…"));
        auto* dialog = f->app->findChild<ManyTreesDialog*>();
        QVERIFY(dialog);
        QVERIFY(!AppFixture::button(dialog, "Comparer")->isEnabled());
        QGuiApplication::clipboard()->setText("Client\nDupont\nMartin\n");
        // The table is read after pasteTable() has returned, so the test waits for the signal
        // before it uses « Comparer », which is disabled until then. The first line pasted names
        // the label and the other two are the trees.
        QSignalSpy read(dialog, &ManyTreesDialog::tableRead);
        dialog->pasteTable();
        QVERIFY(read.wait(10000));

        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        AppFixture::click(AppFixture::button(dialog, "Comparer"));
        QVERIFY(finished.wait(20000));

        // Autre is on the disk but in no row of the table, and it is not reported: here the table
        // decides which trees are compared, not the folder's contents.
        QCOMPARE(shownLines(),
                 (QStringList{"Dupont — aucune différence", "Martin — 1 différence : 1 manquant",
                              "  Martin/Contrat.txt | manquant"}));
        QVERIFY(clickAndWait(QStringLiteral("Compléter")));
        // Dupont was complete and is not counted as a tree of this run, nor are its entries among
        // those present; the 1 already present fits Martin, where Contrat.txt is made.
        QCOMPARE(panelText(),
                 QStringLiteral("Structure créée avec succès !\n1 arborescence : 0 dossier et 1 "
                                "fichier créé ; 1 déjà présent"));
        QCOMPARE(testfiles::entriesBelow(disk->path()),
                 (QStringList{"Autre/", "Dupont/", "Dupont/Contrat.txt", "Martin/",
                              "Martin/Contrat.txt"}));
    }

    void nothingToCompleteAndRefusals()
    {
        trigger(QStringLiteral("Comparer avec le disque…"));
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Le modèle est vide : rien à comparer."));
        // An empty layout is refused before any folder is asked for, so the chooser has not been
        // opened.
        QCOMPARE(f->chooser.opened, 0);

        f->document().reset(testfiles::outlineTree({"+R", "  -a.txt"}));
        f->chooser.answers.push_back(disk->filePath("absent"));
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        trigger(QStringLiteral("Comparer avec le disque…"));
        QVERIFY(!f->page()->isWorking() || finished.wait(20000));
        QCOMPARE(lastMessage(), QStringLiteral("Impossible de lire le dossier « %1 ».")
                                    .arg(QDir::toNativeSeparators(disk->filePath("absent"))));
        QVERIFY(!view()->isVisible());

        // An extra file is a difference but gives nothing to create, so the button to complete
        // must be disabled although the result is not empty.
        makeOnDisk({"R/a.txt", "R/en trop.txt"});
        QVERIFY(compare(QStringLiteral("Comparer avec le disque…")));
        QCOMPARE(shownLines(),
                 (QStringList{"R — 1 différence : 1 en trop", "  R/en trop.txt | en trop"}));
        QVERIFY(!view()->completeButton()->isEnabled());
        QTest::keyClick(view()->list(), Qt::Key_Escape);
        QVERIFY(!view()->isVisible());
        QVERIFY(f->page()->folderList()->isVisible());
    }

    // « Arrêter » stops a comparison under way: editing comes back, and nothing is shown.
    void stoppedWhileComparing()
    {
        makeLargeLayout();
        f->chooser.answers.push_back(disk->path());
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        trigger(QStringLiteral("Comparer avec le disque…"));
        // The trigger returns with the comparison still under way. These checks and the click on «
        // Arrêter » depend on that, hence the layout of 2,000 folders.
        QVERIFY(f->page()->isBusy());
        QVERIFY(!AppFixture::button(f->app.get(), "Créer la Structure")->isEnabled());
        f->click(QStringLiteral("Arrêter"));
        QVERIFY(finished.wait(20000));

        QCOMPARE(lastMessage(), QStringLiteral("Comparaison arrêtée."));
        QVERIFY(!view()->isVisible());
        QVERIFY(!f->page()->isBusy());
        QVERIFY(AppFixture::button(f->app.get(), "Créer la Structure")->isEnabled());
    }

    // Closing asks first and waits for the comparison to stop; the window may also go while one
    // that reads the layout is at work.
    void closingDuringAComparison()
    {
        makeLargeLayout();
        f->chooser.answers.push_back(disk->path());
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        trigger(QStringLiteral("Comparer avec le disque…"));

        // close() returns false because the window turns the request down and asks its question
        // instead.
        QVERIFY(!f->app->close());
        ConfirmDialog* question = f->app->findChild<ConfirmDialog*>();
        QVERIFY(question && question->isVisible());
        QVERIFY(AppFixture::button(question, "Arrêter et fermer"));
        AppFixture::click(AppFixture::button(question, "Arrêter et fermer"));
        QVERIFY(finished.wait(20000));
        // The window may close a little after the signal, so its visibility is polled instead of
        // read once.
        QTRY_VERIFY(!f->app->isVisible());

        // The new fixture is built before the old one is destroyed by the assignment. The folders
        // on the disk are kept, and making them again does no harm.
        f = std::make_unique<AppFixture>();
        makeLargeLayout();
        f->chooser.answers.push_back(disk->path());
        trigger(QStringLiteral("Comparer chaque sous-dossier…"));
        QVERIFY(f->page()->isWorking());
        // Nothing is compared afterwards: the test passes if the window can be destroyed with its
        // work under way, without a crash or a hang. cleanup() then resets an empty pointer.
        f.reset();
    }

    // Names come from the disk and from tables: their tips show them as written, never as
    // markup.
    void tipsShowNamesAsWritten()
    {
        const QString name = QStringLiteral("<b>Gras</b> & <i>co</i>");
        // Renders the tip as rich text, then takes the plain text back. An escaped name survives
        // this whole, while an unescaped one would lose its tags and come back as « Gras & co ».
        const auto shown = [](const QVariant& tip) {
            QTextDocument document;
            document.setHtml(tip.toString());
            return document.toPlainText();
        };
        // The model is given the report's address, so the report is declared first and outlives
        // it.
        ComparisonReport report;
        report.trees.emplace_back().add({Difference::Kind::extra, name + u'/' + name, {}});
        report.trees.front().name = name;
        ComparisonModel differences;
        differences.show(&report);
        const QModelIndex tree = differences.index(0, 0);
        QCOMPARE(shown(tree.data(Qt::ToolTipRole)),
                 name + QStringLiteral(" — 1 différence : 1 en trop"));
        QCOMPARE(shown(differences.index(0, 0, tree).data(Qt::ToolTipRole)),
                 QStringLiteral("en trop : ") + name + u'/' + name);

        RowTrees row;
        row.line = 2;
        row.rootNames = {name};
        ManyTreesModel rows;
        rows.show({row});
        QCOMPARE(shown(rows.index(0, ManyTreesModel::Roots).data(Qt::ToolTipRole)), name);
    }
};

QTEST_MAIN(TestComparison)
#include "tst_comparison.moc"
