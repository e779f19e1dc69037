/*
 * Drives the dialog that makes one tree per table row, from the clipboard or a file to the folders
 * found on disk. Each test gets a fresh window and an empty temporary folder, sets an outline with
 * labels such as {saisie=Client}, opens the dialog through the page's actions and feeds it a
 * table. A table is read asynchronously, so a spy on tableRead is made before the action that
 * starts the reading, and the rows are compared once it has fired. Runs and their undo are awaited
 * in the same way through runFinished, before the disk is looked at.
 */
#include "../support/AppFixture.h"
#include "../support/TestFiles.h"
#include "widgets/Theme.h"
#include "window/base/RunPanel.h"
#include "window/many/ManyTreesDialog.h"
#include "window/many/ManyTreesModel.h"
#include "window/values/ValuesForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>

using testfiles::entriesBelow;
using testfiles::outlineTree;
using testfiles::writeFile;

namespace
{

// Each row as the dialog shows it: « line | roots | state ».
QStringList shownRows(const ManyTreesModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        // data() without a role gives the display text, so colours, icons and accessible
        // descriptions need checks of their own.
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

} // namespace

// « Créer pour une liste… » through the real window: a table pasted or opened, its rows shown
// before anything is written, then one run for all the rows kept, with one undo.
class TestManyTrees : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<QTemporaryDir> disk;

    // Looks the dialog up anew at each call, so a test holds no pointer to a closed one. A hidden
    // dialog counts as none, even while the object still exists.
    ManyTreesDialog* dialog() const
    {
        for (auto* dialog : f->app->findChildren<ManyTreesDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // In an outline « + » marks a folder, « - » a file, and two more spaces of indent put an entry
    // inside the folder above.
    void openLayout(const QStringList& outline) { f->document().reset(outlineTree(outline), {}); }

    // Does nothing when no action bears this text; the caller notices by the dialog or message
    // that fails to appear.
    void triggerMenuEntry()
    {
        for (QAction* action : f->page()->actions())
            if (action->text() == QStringLiteral("Créer pour une liste…"))
                action->trigger();
    }

    // The table pasted with « Coller », and its reading awaited.
    [[nodiscard]] bool paste(const QString& table)
    {
        QGuiApplication::clipboard()->setText(table);
        // wait() counts only signals that arrive while it runs, so this relies on tableRead coming
        // from the event loop and not from within the click.
        QSignalSpy read(dialog(), &ManyTreesDialog::tableRead);
        AppFixture::click(AppFixture::button(dialog(), QStringLiteral("Coller")));
        return read.wait(10000);
    }

private slots:
    void init()
    {
        disk = std::make_unique<QTemporaryDir>();
        f = std::make_unique<AppFixture>();
    }
    void cleanup()
    {
        // The window goes before the folder it works in. Left to the members' own destruction the
        // order would be the reverse, as disk is declared last.
        f.reset();
        disk.reset();
    }

    void rowsShownThenOneRunAndOneUndo()
    {
        f->chooseDirectory(disk->path());
        openLayout({"+{saisie=Client}", "  +Devis", "  -notes.txt"});
        // Dupont exists with a file of its own before the run: its row must say so, and the undo
        // must spare both.
        QVERIFY(QDir(disk->path()).mkpath("Dupont"));
        QVERIFY(writeFile(disk->filePath("Dupont/gardé.txt"), "là avant"));
        triggerMenuEntry();
        QVERIFY(dialog());
        QCOMPARE(AppFixture::accessibleName(dialog()->panel()), ManyTreesDialog::title);

        // The second data row has no Client, which puts it in error, and no label of the outline
        // uses Ville.
        QGuiApplication::clipboard()->setText(
            "Client\tVille\nDupont\tParis\n\tLyon\nMartin\tNice\n");
        QSignalSpy read(dialog(), &ManyTreesDialog::tableRead);
        // The key goes to whatever has the focus when the dialog opens, so pasting must work
        // without a click first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // These three checks come before the event loop runs again, while the reading cannot yet
        // have reported its end.
        QVERIFY(dialog()->isReading());
        QVERIFY(dialog()->busyBar()->isVisible());
        QVERIFY(!dialog()->goOnButton()->isEnabled());
        QVERIFY(read.wait(10000));
        QVERIFY(!dialog()->busyBar()->isVisible());

        const ManyTreesModel& model = dialog()->model();
        // Lines are numbered as in the table, headings included, so the first data row is 2. A
        // missing value leaves its label standing in the name.
        QCOMPARE(shownRows(model), (QStringList{"2 | Dupont | déjà présent : Dupont",
                                                "3 | {saisie=Client} | valeur manquante : Client",
                                                "4 | Martin | à créer"}));
        const QModelIndex wrong = model.index(1, ManyTreesModel::State);
        QCOMPARE(wrong.data(Qt::AccessibleDescriptionRole).toString(), "en erreur");
        QCOMPARE(model.index(2, ManyTreesModel::Line).data(Qt::AccessibleDescriptionRole),
                 "à créer");
        QVERIFY(!wrong.data(Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(wrong.data(Qt::ForegroundRole).value<QColor>(), Theme::errorColor(false));
        QVERIFY(!model.index(2, ManyTreesModel::State).data(Qt::ForegroundRole).isValid());
        // Dupont and Martin each count a root and Devis, hence 4 folders, and one notes.txt, hence
        // 2 files. The Dupont folder already on disk is included here.
        QCOMPARE(dialog()->totalsLine()->text(),
                 "3 lignes, dont 1 en erreur : 4 dossiers et 2 fichiers pour les lignes sans "
                 "erreur");
        QCOMPARE(dialog()->ignoredLine()->text(), "Colonne ignorée : Ville");
        QCOMPARE(AppFixture::accessibleName(dialog()->goOnButton()), "Créer 3 arborescences");
        QVERIFY(!dialog()->goOnButton()->isEnabled());

        // Leaving out the row in error brings the count from 3 to 2 and enables the button.
        dialog()->leaveOutBox()->click();
        QCOMPARE(wrong.data().toString(), "laissée de côté — valeur manquante : Client");
        QCOMPARE(wrong.data(Qt::AccessibleDescriptionRole).toString(),
                 "en erreur, laissée de côté");
        QCOMPARE(AppFixture::accessibleName(dialog()->goOnButton()), "Créer 2 arborescences");
        QVERIFY(dialog()->goOnButton()->isEnabled());

        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        AppFixture::click(dialog()->goOnButton());
        QVERIFY(finished.wait(20000));
        QVERIFY(!dialog());
        // Of the 4 folders announced, Dupont was there already, so 3 are created and 1 is reported
        // as present.
        QCOMPARE(f->page()->runPanel()->text(),
                 "Structure créée avec succès !\n"
                 "2 arborescences : 3 dossiers et 2 fichiers créés ; 1 déjà présent");
        QCOMPARE(entriesBelow(disk->path()),
                 (QStringList{"Dupont/", "Dupont/Devis/", "Dupont/gardé.txt", "Dupont/notes.txt",
                              "Martin/", "Martin/Devis/", "Martin/notes.txt"}));

        // The undo reports its end through the same signal as the run, so it gets a spy of its
        // own.
        QSignalSpy undone(f->page(), &QuimbelHomePage::runFinished);
        f->click(QStringLiteral("Annuler la création"));
        QVERIFY(undone.wait(20000));
        QCOMPARE(entriesBelow(disk->path()), (QStringList{"Dupont/", "Dupont/gardé.txt"}));
        QVERIFY(!AppFixture::button(f->app.get(), "Annuler la création"));
    }

    // The form's values fill in the labels that the table has no column for; without a chosen
    // folder the menu entry asks for one first.
    void startsFromTheFormsValues()
    {
        openLayout({"+{saisie=Client} - {saisie=Ville}", "  -notes.txt"});
        triggerMenuEntry();
        QCOMPARE(f->messages()->currentMessage(), "Veuillez sélectionner un répertoire racine.");
        QVERIFY(!dialog());

        f->chooseDirectory(disk->path());
        f->click(QStringLiteral("Créer la Structure"));
        auto* form = f->app->findChild<ValuesForm*>();
        QVERIFY(form && form->isVisible());
        // Only Ville is filled in; Client stays empty in the form and comes from the table.
        for (auto* field : form->findChildren<FloatingLabelField*>())
            if (AppFixture::accessibleName(field->lineEdit()) == "Ville")
                AppFixture::type(field->lineEdit(), "Lyon");
        AppFixture::click(AppFixture::button(form, QStringLiteral("Créer pour une liste…")));
        // Deferred deletions wait for the event loop, so they are delivered here by hand;
        // otherwise the lookup below could still find the closed form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f->app->findChild<ValuesForm*>());
        QVERIFY(dialog());

        QVERIFY(paste("Client\nDupont\nMartin\n"));
        QCOMPARE(shownRows(dialog()->model()),
                 (QStringList{"2 | Dupont - Lyon | à créer", "3 | Martin - Lyon | à créer"}));
        QVERIFY(!dialog()->leaveOutBox()->isVisible());
        QVERIFY(!dialog()->ignoredLine()->isVisible());
        QVERIFY(dialog()->goOnButton()->isEnabled());
        QVERIFY(entriesBelow(disk->path()).isEmpty());
    }

    // Tab goes through every control and back, past the disabled go-on button; the tick is
    // pressed with Space, and Enter goes on.
    void keyboardReachesEverything()
    {
        f->chooseDirectory(disk->path());
        openLayout({"+{saisie=Client}"});
        triggerMenuEntry();
        // At least one row of this table is in error, which is why the tick box is part of the
        // chain below.
        QVERIFY(paste("Client\nDupont\n\nDupont\n"));
        QStringList chain;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            chain << AppFixture::accessibleName(QApplication::focusWidget());
        }
        QCOMPARE(chain, (QStringList{"Coller", "Ouvrir un fichier…", "Lignes du tableau",
                                     "Laisser de côté les lignes en erreur", "Annuler"}));

        // One step back from « Annuler » lands on the tick box, where Space ticks it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(dialog()->leaveOutBox()->isChecked());
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(finished.wait(20000));
        QCOMPARE(entriesBelow(disk->path()), QStringList{"Dupont/"});
    }

    void opensAFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("error");
        // The literal is split after \xE9 because a hex escape takes in every hex digit that
        // follows, and the « e » of Renée is one.
        QTest::newRow("Windows-1252, « ; »") << QByteArray("Client;Ville\r\nRen\xE9"
                                                           "e;S\xE8te\r\n")
                                             << QStringList{"2 | Renée | à créer"} << QString();
        QTest::newRow("a quote never closed: the rows stay as they were")
            << QByteArray("Client;Ville\nDupont;\"Paris\n") << QStringList{"2 | Avant | à créer"}
            << "clients.csv — Table illisible, ligne 2 : un guillemet ouvert n'est jamais fermé.";
    }

    void opensAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(QString, error);
        // The table lies in a folder of its own, so the check that nothing was written below disk
        // is not disturbed by it.
        QTemporaryDir tables;
        const QString path = tables.filePath("clients.csv");
        QVERIFY(writeFile(path, bytes));
        f->chooseDirectory(disk->path());
        openLayout({"+{saisie=Client}"});
        triggerMenuEntry();
        // Gives the dialog a valid row first, which a file that cannot be read must leave in
        // place.
        QVERIFY(paste("Client\nAvant\n"));

        f->files.answers.push_back(path);
        QSignalSpy read(dialog(), &ManyTreesDialog::tableRead);
        AppFixture::click(AppFixture::button(dialog(), QStringLiteral("Ouvrir un fichier…")));
        // tableRead is awaited for the unreadable file too: it tells that a reading ended, not
        // that it succeeded.
        QVERIFY(read.wait(10000));

        QCOMPARE(f->files.titles, QStringList{"Ouvrir un tableau"});
        QCOMPARE(shownRows(dialog()->model()), rows);
        QCOMPARE(dialog()->errorLine()->isVisible(), !error.isEmpty());
        if (!error.isEmpty())
            QCOMPARE(dialog()->errorLine()->text(), error);
        // Holds after the failed reading as well, since the row kept from the earlier table is
        // still valid.
        QVERIFY(dialog()->goOnButton()->isEnabled());
        QVERIFY(entriesBelow(disk->path()).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestManyTrees)
#include "tst_manytreesdialog.moc"
