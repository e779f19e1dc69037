/*
 * Checks the models library by writing model files to a temporary folder, starting the window on
 * it and comparing rows, messages and bytes on disk. Order matters: a test prepares the folder
 * first, then calls startWindow(), which returns once the reading is over, because the rows are
 * settled only then. Small helpers reduce the rows to one line of text, find or click a model by
 * its name and look up the open dialog. Answers for the file and folder choosers are queued in the
 * fixture before the action that asks for them.
 */
#include "../support/AppFixture.h"
#include "../support/TestFiles.h"
#include "layout/files/LayoutFormat.h"
#include "layout/models/ModelLibrary.h"
#include "window/base/ConfirmDialog.h"
#include "window/base/SaveChangesDialog.h"
#include "window/models/ModelLibraryPage.h"
#include "window/models/ModelListModel.h"
#include "window/models/ModelListView.h"
#include "window/models/SaveModelDialog.h"

#include <QAccessible>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

using testfiles::contents;
using testfiles::outlineTree;
using testfiles::writeFile;
using Kind = ModelListModel::Kind;

// The library of models in the window: shown in place of an empty tree and on demand, searched
// as typed, read from a models folder of the test's own; a model opened as an untitled layout or
// as its file; the layout saved as a model; the models folder missing, empty or read-only.
class TestModelLibrary : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> disk;
    // Created by startWindow() and not by init(), so each test can fill the models folder before
    // the window reads it. Declared after disk, so it would also be destroyed before it.
    std::unique_ptr<AppFixture> f;
    // Path of the temporary models folder, without a slash at its end; the tests add « / »
    // themselves.
    QString models;
    // Set only while a folder carries the immutable flag, to tell cleanup() that it must be
    // lifted.
    QString readOnlyFolder;

    // This accessor and the three below go through f, so they may be called only after
    // startWindow().
    ModelLibraryPage* library() const { return f->page()->library(); }
    ModelListView* list() const { return library()->list(); }
    const ModelListModel& rows() const { return library()->rows(); }
    QLineEdit* search() const { return library()->searchField()->lineEdit(); }

    // A model file of `folders`, in the test's models folder.
    void writeModel(const QString& path, const QStringList& outline,
                    const QString& description = QString())
    {
        // A failed QVERIFY leaves this helper only: the test is marked as failed, but its caller
        // carries on.
        QVERIFY(writeFile(models + u'/' + path,
                          LayoutFormat::write(outlineTree(outline), description)));
    }

    // Three models: one without a category, two in categories of their own.
    void writeSamples()
    {
        // The subfolder gives the category: École/Élèves.quimbel is shown as Élèves under École,
        // while Budget, directly in the models folder, has none. The search tests depend on these
        // names and descriptions, so a change here changes their expected rows.
        writeModel("Budget.quimbel", {"+Comptes", "  -relevés.pdf"}, "Comptes du foyer");
        writeModel("École/Élèves.quimbel", {"+Classe", "  +Notes", "  -liste.txt"},
                   "Un dossier par élève");
        writeModel("Travail/Factures.quimbel", {"+Clients", "+Devis"}, "Clients et devis");
    }

    void startWindow()
    {
        f = std::make_unique<AppFixture>();
        waitForReading();
    }

    // Runs the event loop until the reading has ended or the macro's time limit is reached. Needed
    // again after each action that makes the library read its folder anew.
    void waitForReading() { QTRY_VERIFY(!library()->isReading()); }

    // The rows of « Mes modèles » as one line: « [Catégorie] », a model's name, « ! problem »,
    // « - note ».
    QString mine() const
    {
        // Walks the rows in order and keeps those that follow the « Mes modèles » heading. Another
        // group heading would turn `inside` off again, so the shipped models stay out and the
        // expected texts hold whatever a build ships.
        QStringList shown;
        bool inside = false;
        for (int row = 0; row < rows().rowCount(); ++row) {
            const QModelIndex index = rows().index(row, 0);
            const auto kind = Kind(index.data(ModelListModel::KindRole).toInt());
            const QString text = index.data().toString();
            if (kind == Kind::Group)
                inside = text == QStringLiteral("Mes modèles");
            else if (inside)
                shown << (kind == Kind::Category  ? u'[' + text + u']'
                          : kind == Kind::Problem ? QStringLiteral("! ") + text
                          : kind == Kind::Note    ? QStringLiteral("- ") + text
                                                  : text);
        }
        return shown.join(QStringLiteral(" | "));
    }

    // Gives the first row whose model has this name, or -1. Headings, notes and problems have no
    // model, so modelAt() is tested before its name is read. Shipped models stand first, so one of
    // the same name would be found before the test's own.
    int rowOf(const QString& name) const
    {
        for (int row = 0; row < rows().rowCount(); ++row)
            if (rows().modelAt(row) && rows().modelAt(row)->name == name)
                return row;
        return -1;
    }

    void clickModel(const QString& name)
    {
        const int row = rowOf(name);
        // Without this stop a row of -1 would lead to an invalid index and a click at a
        // meaningless place.
        QVERIFY2(row >= 0, qPrintable(name));
        // A row outside the visible part has a rectangle outside the viewport, where the click
        // would miss it.
        list()->scrollTo(rows().index(row, 0));
        // The rectangle from visualRect() is in viewport coordinates, so the click is sent to the
        // viewport and not to the list.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(rows().index(row, 0)).center());
    }

    // The focus often sits on a child of the widget asked about, so the widget itself and all it
    // contains are accepted.
    static bool focusIsIn(const QWidget* w)
    {
        return QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget());
    }

    // The library and the tree take the same place, so both halves are tested: one visible, the
    // other not.
    bool libraryShown() const
    {
        return library()->isVisible() && !f->page()->folderList()->isVisible();
    }

    // Sent to the window and not to the focused widget, as these sequences are shortcuts of the
    // window.
    void keys(const QString& sequence) { QTest::keySequence(f->app.get(), QKeySequence(sequence)); }

    // Triggers the entry directly, with no menu opened on screen. An unknown text fails the test
    // by name, but QFAIL returns from this helper only.
    void menu(const QString& entry)
    {
        for (QAction* action : f->page()->actions())
            if (action->text() == entry) {
                action->trigger();
                return;
            }
        QFAIL(qPrintable("no menu entry " + entry));
    }

    // Finds the first visible dialog of the given type, or nullptr. findChildren() also matches
    // subclasses, so asking for a base class covers the dialogs derived from it.
    template <typename Dialog> Dialog* openDialog() const
    {
        for (auto* dialog : f->app->findChildren<Dialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // The names of the top folders in tree order, as « Clients,Devis »; an empty tree gives an
    // empty string.
    QString rootNames() const
    {
        QStringList names;
        for (const auto& folder : f->page()->folders())
            names << QString::fromStdString(folder->name);
        return names.join(u',');
    }

    // Opens « Enregistrer comme modèle… » and fills in its fields.
    SaveModelDialog* askToSave(const QString& name, const QString& category)
    {
        menu(QStringLiteral("Enregistrer comme modèle…"));
        auto* dialog = openDialog<SaveModelDialog>();
        // Handed back as nullptr so that the caller can stop with a QVERIFY of its own, which a
        // check made here could not do for it.
        if (!dialog)
            return nullptr;
        // setText() emits textChanged but not textEdited, so the dialog's checks have to react to
        // the former for the tests below to pass.
        dialog->nameField()->lineEdit()->setText(name);
        dialog->categoryField()->lineEdit()->setText(category);
        return dialog;
    }

private slots:
    void init()
    {
        // Settings left by an earlier test would otherwise reach the next window.
        QSettings().clear();
        disk = std::make_unique<QTemporaryDir>();
        models = disk->filePath(QStringLiteral("Modèles"));
        QVERIFY(QDir().mkpath(models));
        // Set before any test creates its window, so the first reading is already that of the
        // temporary folder.
        ModelLibrary::setFolder(models);
    }

    void cleanup()
    {
        // An immutable folder cannot be deleted, so the flag is lifted before disk is reset. Done
        // here because cleanup() also runs after a test that stopped halfway.
        if (!readOnlyFolder.isEmpty())
            QProcess::execute("chattr", {"-i", readOnlyFolder});
        // Otherwise the cleanup of the next test would run chattr on a folder that is gone.
        readOnlyFolder.clear();
        f.reset();
        disk.reset();
    }

    void libraryTakesThePlaceOfAnEmptyTree()
    {
        writeSamples();
        startWindow();
        QVERIFY(libraryShown());
        // With an empty tree there is nothing to go back to, so the button is absent; it is used
        // further down, once the tree has a folder.
        QVERIFY(!library()->backButton()->isVisible());

        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        QVERIFY(!library()->isVisible());
        QVERIFY(f->page()->folderList()->isVisible());

        keys("Ctrl+Shift+N");
        QVERIFY(libraryShown());
        QCOMPARE(QApplication::focusWidget(), search());
        // Escape leaves the library when there is a tree behind it, and the focus must follow into
        // that tree.
        QTest::keyClick(search(), Qt::Key_Escape);
        QVERIFY(!library()->isVisible());
        QVERIFY(focusIsIn(f->page()->folderList()));

        keys("Ctrl+Shift+N");
        f->click(QStringLiteral("Retour au modèle"));
        QVERIFY(!library()->isVisible());

        // Back to an empty tree, the library is back too, with no way « back ».
        f->undo();
        QVERIFY(libraryShown());
        QVERIFY(!library()->backButton()->isVisible());
        // The same key that closed the library above has no effect now, as the tree behind it is
        // empty.
        QTest::keyClick(search(), Qt::Key_Escape);
        QVERIFY(libraryShown());
    }

    void modelsStandUnderTheirCategory()
    {
        writeSamples();
        startWindow();
        // Budget, without a category, comes before the categories, and these follow in
        // alphabetical order with École before Travail.
        QCOMPARE(mine(), QStringLiteral("Budget | [École] | Élèves | [Travail] | Factures"));

        // The shipped models come first, each shown once, under their heading.
        const auto& shipped = ModelLibrary::shipped();
        int shippedRows = 0;
        for (int row = 0; row < rows().rowCount(); ++row)
            if (rows().modelAt(row) && rows().modelAt(row)->origin == Model::Origin::Shipped)
                ++shippedRows;
        QCOMPARE(shippedRows, int(shipped.size()));
        // With no shipped model their heading is absent too, and the list starts at « Mes modèles
        // »; the expected text follows the build.
        QCOMPARE(rows().index(0, 0).data().toString(), shipped.empty()
                                                           ? QStringLiteral("Mes modèles")
                                                           : QStringLiteral("Modèles fournis"));

        // A screen reader hears the name, then the category, the size and the description.
        const QModelIndex pupils = rows().index(rowOf(QStringLiteral("Élèves")), 0);
        QCOMPARE(pupils.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Élèves"));
        // Classe and Notes make the 2 folders, liste.txt the 1 file; nested folders count as well
        // as roots.
        QCOMPARE(pupils.data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("École, 2 dossiers, 1 fichier, Un dossier par élève"));
        // Headings cannot be chosen.
        QCOMPARE(rows().flags(rows().index(rowOf(QStringLiteral("Élèves")) - 1, 0)),
                 Qt::ItemNeverHasChildren);
    }

    // A description comes from a file: its tip shows it as written, never as markup.
    void tipShowsADescriptionAsWritten()
    {
        // Holds tags and an ampersand, so both kinds of special character have to be escaped in
        // the tip.
        const QString description = QStringLiteral("<b>Gras</b> & <i>co</i>");
        writeModel(QStringLiteral("Balises.quimbel"), {"+A"}, description);
        startWindow();
        // Reading the tip as HTML and taking its plain text undoes the escaping. A description
        // inserted raw would lose its tags on the way and come out as « Gras & co ».
        QTextDocument shown;
        shown.setHtml(
            rows().index(rowOf(QStringLiteral("Balises")), 0).data(Qt::ToolTipRole).toString());
        QCOMPARE(shown.toPlainText(), description);
    }

    void searchFoldsCaseAndAccents_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Typed without accents or capital, it still finds Élèves. The heading of the category
        // stays above a match, while categories with no match vanish.
        QTest::newRow("accents") << "eleve"
                                 << "[École] | Élèves";
        QTest::newRow("case") << "BUDGET"
                              << "Budget";
        // Matches the category and not the model's own name, and the model under it is kept.
        QTest::newRow("category") << "ecole"
                                  << "[École] | Élèves";
        QTest::newRow("description") << "devis"
                                     << "[Travail] | Factures";
        // The words are looked for separately: « foyer » and « comptes » stand in the other order
        // in « Comptes du foyer », and the extra spaces count for nothing.
        QTest::newRow("two words") << "  foyer   comptes "
                                   << "Budget";
        QTest::newRow("everything") << ""
                                    << "Budget | [École] | Élèves | [Travail] | Factures";
    }

    void searchFoldsCaseAndAccents()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        writeSamples();
        startWindow();
        AppFixture::type(search(), typed);
        QCOMPARE(mine(), shown);
    }

    void searchThatFindsNothingSaysSo()
    {
        writeSamples();
        startWindow();
        AppFixture::type(search(), QStringLiteral("xylophone"));
        // The sentence takes the place of all the rows, headings and shipped models included.
        QCOMPARE(rows().rowCount(), 1);
        QCOMPARE(rows().index(0, 0).data().toString(),
                 QStringLiteral("Aucun modèle ne correspond à « xylophone »."));
        // The row holds no model, so code that takes a model from a row must cope with nullptr
        // here.
        QVERIFY(!rows().modelAt(0));
    }

    // The search field's clear button, once there is text to clear, says what it does.
    void searchClearButtonHasAName()
    {
        writeSamples();
        startWindow();
        AppFixture::type(search(), QStringLiteral("bud"));
        QStringList names;
        // Qt's line edit holds its clear button as a child QToolButton. isVisibleTo() passes over
        // buttons hidden within the field, so just those that a user would meet are named.
        for (QToolButton* button : search()->findChildren<QToolButton*>())
            if (button->isVisibleTo(search()))
                names << AppFixture::accessibleName(button);
        QCOMPARE(names, QStringList{QStringLiteral("Effacer la recherche")});
    }

    void keyboardGoesFromModelToModel()
    {
        writeSamples();
        startWindow();
        keys("Ctrl+Shift+N");
        QCOMPARE(QApplication::focusWidget(), search());

        QTest::keyClick(search(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), list());
        // Kept to check further down that Home comes back to the same row.
        const int first = list()->currentIndex().row();
        QVERIFY(rows().modelAt(first));
        // Down goes through every model, over the headings, and stops at the last one.
        QStringList met;
        // The limit of 100 ends the loop even if Down never stopped. Normally it ends when Down
        // leaves the name unchanged: without shipped models, met holds Budget, Élèves, Factures,
        // and a further Down stays on Factures.
        for (int i = 0; i < 100; ++i) {
            met << rows().modelAt(list()->currentIndex().row())->name;
            QTest::keyClick(list(), Qt::Key_Down);
            // The comparison is by name, so two neighbours of the same name would end the walk too
            // early.
            if (met.last() == rows().modelAt(list()->currentIndex().row())->name)
                break;
        }
        // Only the last three are compared by name, as the shipped models met before them depend
        // on the build; the count below covers those.
        QCOMPARE(met.mid(met.size() - 3), (QStringList{"Budget", "Élèves", "Factures"}));
        QCOMPARE(met.size(), int(ModelLibrary::shipped().size()) + 3);

        QTest::keyClick(list(), Qt::Key_Home);
        QCOMPARE(list()->currentIndex().row(), first);
        // On the first model Up leaves the list for the search field, the way back from the Down
        // pressed there.
        QTest::keyClick(list(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), search());

        AppFixture::type(search(), QStringLiteral("factures"));
        QTest::keyClick(search(), Qt::Key_Down);
        QTest::keyClick(list(), Qt::Key_Return);
        // The two roots of Factures show which model was opened, and the tree then takes the
        // library's place.
        QCOMPARE(rootNames(), QStringLiteral("Clients,Devis"));
        QVERIFY(!library()->isVisible());
    }

    void openingAModelLeavesItsFileAlone_data()
    {
        QTest::addColumn<bool>("byKey");
        // Both rows go through the same checks, so a single click and the key must open a model in
        // exactly the same way.
        QTest::newRow("click") << false;
        QTest::newRow("Enter") << true;
    }

    void openingAModelLeavesItsFileAlone()
    {
        QFETCH(bool, byKey);
        writeSamples();
        const QString model = models + QStringLiteral("/École/Élèves.quimbel");
        // The bytes are taken before the window starts, to be compared after the copy has been
        // changed and saved.
        const QByteArray before = contents(model);
        startWindow();

        if (byKey) {
            list()->setFocus();
            list()->setCurrentIndex(rows().index(rowOf(QStringLiteral("Élèves")), 0));
            // Key_Enter is the key of the numeric keypad; the main one, Key_Return, is pressed in
            // keyboardGoesFromModelToModel().
            QTest::keyClick(list(), Qt::Key_Enter);
        } else {
            clickModel(QStringLiteral("Élèves"));
        }

        QCOMPARE(rootNames(), QStringLiteral("Classe"));
        QCOMPARE(f->document().description(), QStringLiteral("Un dossier par élève"));
        // No path is attached to the copy, which is what makes Ctrl+S ask for a file below instead
        // of writing into the model.
        QCOMPARE(f->document().filePath(), QString());
        // The copy is named after its model until it is saved, and shows its first two levels.
        QCOMPARE(f->app->windowTitle(), QStringLiteral("Élèves (modèle)[*] — Quimbel"));
        // Out of sight behind the tree, the library offers no model to screen readers.
        QVERIFY(!list()->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(list())->childCount(), 0);
        const FolderStructure& classe = *f->page()->folders()[0];
        QVERIFY(f->page()->folderList()->isOpen(classe));
        // Classe is the first level and Notes, its first subfolder, the second.
        QVERIFY(f->page()->folderList()->isOpen(*classe.subfolders[0]));
        // A change made to the copy, so that saving into the model by mistake would show in its
        // bytes.
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        const QString copy = disk->filePath(QStringLiteral("copie.quimbel"));
        // Queued before Ctrl+S, as the chooser takes its answer the moment it is asked.
        f->files.answers.push_back(copy);
        keys("Ctrl+S");

        QCOMPARE(f->files.titles, QStringList{"Enregistrer le modèle sous"});
        QCOMPARE(f->files.suggested, QStringList{"Élèves.quimbel"});
        QCOMPARE(contents(model), before);
        // Classe and the folder just added make 2, while the model's bytes are unchanged.
        QCOMPARE(LayoutFormat::readContents(contents(copy)).folders.size(), std::size_t(2));
        QCOMPARE(f->document().filePath(), copy);
        // Qt keeps « [*] » in the title's text as the place of its mark for unsaved changes, so
        // the placeholder is part of the comparison.
        QCOMPARE(f->app->windowTitle(), QStringLiteral("copie.quimbel[*] — Quimbel"));
    }

    // Unsaved changes are settled first: « Annuler » in the question keeps the layout.
    void openingAModelAsksAboutUnsavedChanges()
    {
        writeSamples();
        startWindow();
        // Gives the layout an unsaved change; without it the click on Budget would have nothing to
        // ask about.
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        keys("Ctrl+Shift+N");
        clickModel(QStringLiteral("Budget"));
        auto* question = openDialog<SaveChangesDialog>();
        QVERIFY(question);
        AppFixture::click(AppFixture::button(question, QStringLiteral("Annuler")));
        // Cancelling keeps the added folder, which bears its default name, so the layout was not
        // replaced.
        QCOMPARE(rootNames(), QStringLiteral("Nouveau Dossier"));

        // The library still offers the model after the cancelled attempt, so the same click asks
        // once more.
        clickModel(QStringLiteral("Budget"));
        AppFixture::click(AppFixture::button(openDialog<SaveChangesDialog>(),
                                             QStringLiteral("Ne pas enregistrer")));
        QCOMPARE(rootNames(), QStringLiteral("Comptes"));
    }

    void aModelThatCannotBeReadChangesNothing()
    {
        writeSamples();
        startWindow();
        // Damaged after the reading is over: the row is still listed from the earlier state of the
        // file, and the failure appears only when the model is opened.
        QVERIFY(writeFile(models + QStringLiteral("/Budget.quimbel"), "{\"format\": 12"));
        clickModel(QStringLiteral("Budget"));
        // Nothing was loaded in part: the tree is still empty, which is also why the library is
        // still shown.
        QVERIFY(f->page()->folders().empty());
        QVERIFY(f->messages()->currentMessage().contains(QStringLiteral("Budget.quimbel")));
        QVERIFY(libraryShown());
    }

    void changingAModelSavesIntoIt()
    {
        writeSamples();
        startWindow();
        const QString model = models + QStringLiteral("/Travail/Factures.quimbel");
        list()->setFocus();
        list()->setCurrentIndex(rows().index(rowOf(QStringLiteral("Factures")), 0));
        // Shift+F10 is the keyboard's way to a context menu, so the menu concerns the current row,
        // chosen just above.
        QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
        // Read right after the key press, so the menu has to open without blocking; one run with
        // exec() would hold this line back until it was closed.
        auto* actions = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(actions);
        QStringList entries;
        for (QAction* action : actions->actions())
            entries << action->text();
        QCOMPARE(entries, (QStringList{"Ouvrir", "Modifier le modèle"}));
        actions->actions().at(1)->trigger();
        // Triggering an action from code does not close its menu, and an open popup would keep
        // taking the keys meant for the window.
        actions->close();

        // The document is tied to the model's own file here, unlike a model opened with « Ouvrir
        // », whose path is empty.
        QCOMPARE(f->document().filePath(), model);
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        keys("Ctrl+S");
        // The file was known, so saving asked for no name.
        QVERIFY(f->files.titles.isEmpty());
        // Clients, Devis and the added folder make 3.
        QCOMPARE(LayoutFormat::readContents(contents(model)).folders.size(), std::size_t(3));
    }

    void shippedModelsCannotBeChanged()
    {
        startWindow();
        if (ModelLibrary::shipped().empty())
            QSKIP("no model is shipped in this build");
        // Row 0 is a heading, so the first model has to be asked for; it is a shipped one, as
        // these come first.
        const int row = list()->firstModelRow();
        QCOMPARE(rows().modelAt(row)->origin, Model::Origin::Shipped);
        const QPoint at = list()->visualRect(rows().index(row, 0)).center();
        // The event carries the position twice, within the viewport and on the screen, and goes to
        // the viewport, through which a scroll area receives its context menu events.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list()->viewport(), &event);
        auto* actions = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(actions);
        // « Modifier le modèle », offered for the user's own models, must be absent.
        QCOMPARE(actions->actions().size(), 1);
        QCOMPARE(actions->actions().at(0)->text(), QStringLiteral("Ouvrir"));
        actions->close();
    }

    void savingAsAModel_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        // `existing` is what the target holds beforehand and `answer` the button pressed in the
        // question; when both are empty no question is expected.
        QTest::newRow("new") << QString() << QString() << true;
        QTest::newRow("kept") << "ancien"
                              << "Annuler" << false;
        // « ancien » is not a readable layout, so replacing a model must not depend on reading the
        // old one.
        QTest::newRow("replaced") << "ancien"
                                  << "Remplacer" << true;
    }

    void savingAsAModel()
    {
        QFETCH(QString, existing);
        QFETCH(QString, answer);
        QFETCH(bool, written);
        // In the « new » case neither this file nor its folder Classes exists, so saving has to
        // make the folder too.
        const QString target = models + QStringLiteral("/Classes/Année.quimbel");
        if (!existing.isEmpty())
            QVERIFY(writeFile(target, existing.toUtf8()));
        // Next to the models folder and not in it, so this layout is never listed as a model.
        const QString layout = disk->filePath(QStringLiteral("année.quimbel"));
        QVERIFY(writeFile(layout, LayoutFormat::write(outlineTree({"+Année", "  +T1"}),
                                                      QStringLiteral("Une année"))));
        startWindow();
        f->app->openLayout(layout);
        // From here the layout has two roots in memory and one in its file, which lets the checks
        // below tell the two apart.
        f->click(QStringLiteral("Ajouter un Dossier Racine"));

        menu(QStringLiteral("Enregistrer comme modèle…"));
        auto* dialog = openDialog<SaveModelDialog>();
        QVERIFY(dialog);
        // The name is proposed from the layout's file, année.quimbel without its extension, and
        // the description is taken over from the layout.
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("année"));
        QCOMPARE(dialog->descriptionField()->text(), QStringLiteral("Une année"));
        dialog->nameField()->lineEdit()->setText(QStringLiteral("Année"));
        dialog->categoryField()->lineEdit()->setText(QStringLiteral("Classes"));
        AppFixture::click(dialog->saveButton());
        if (!answer.isEmpty()) {
            auto* question = openDialog<ConfirmDialog>();
            QVERIFY(question);
            QCOMPARE(AppFixture::accessibleName(question->panel()),
                     QStringLiteral("Remplacer le modèle « Année » ?"));
            AppFixture::click(AppFixture::button(question, answer));
        }

        if (written) {
            const auto saved = LayoutFormat::readContents(contents(target));
            // 2 folders, so the model is written from the tree as it stands in the window, unsaved
            // change included.
            QCOMPARE(saved.folders.size(), std::size_t(2));
            QCOMPARE(saved.description, QStringLiteral("Une année"));
            QCOMPARE(f->messages()->currentMessage(), QStringLiteral("Modèle enregistré : Année"));
        } else {
            QCOMPARE(contents(target), existing.toUtf8());
        }
        // The layout itself is as it was: its file, its unsaved change.
        QCOMPARE(f->document().filePath(), layout);
        QVERIFY(f->document().isModified());
        // Still the single root Année: saving a model did not save the layout.
        QCOMPARE(LayoutFormat::readContents(contents(layout)).folders.size(), std::size_t(1));
        if (written) {
            keys("Ctrl+Shift+N");
            // Showing the library again reads the folder anew, and only then is the new model
            // among the rows.
            waitForReading();
            QCOMPARE(mine(), QStringLiteral("[Classes] | Année"));
        }
    }

    // A category whose folder cannot be made (a file stands in its place): the save's message.
    void aModelThatCannotBeWrittenSaysWhy()
    {
        // A file bearing the category's name makes it impossible to create a folder there.
        QVERIFY(writeFile(models + QStringLiteral("/Classes"), "not a folder"));
        startWindow();
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        SaveModelDialog* dialog = askToSave(QStringLiteral("Année"), QStringLiteral("Classes"));
        QVERIFY(dialog);
        AppFixture::click(dialog->saveButton());
        const QString message = f->messages()->currentMessage();
        // Only the start of the message is compared, as the reason that follows is not fixed here;
        // on failure the whole message is printed.
        QVERIFY2(message.startsWith(QStringLiteral("Échec de l'enregistrement : ") + models +
                                    QStringLiteral("/Classes/Année.quimbel")),
                 qPrintable(message));
        QCOMPARE(contents(models + QStringLiteral("/Classes")), QByteArray("not a folder"));
    }

    // A model that is a link to a file outside: saving over it is refused before « Remplacer le
    // modèle ? » is asked, and the file it leads to keeps its bytes.
    void aLinkInPlaceOfTheModelIsRefused()
    {
#ifndef Q_OS_UNIX
        // On Windows QFile::link() makes a shortcut file and not a symbolic link, so the case
        // cannot be set up there.
        QSKIP("symbolic links of POSIX");
#else
        const QString outside = disk->filePath(QStringLiteral("dehors.quimbel"));
        QVERIFY(writeFile(outside, "à garder"));
        // The link has the very name that saving « Projet » without a category leads to.
        QVERIFY(QFile::link(outside, models + QStringLiteral("/Projet.quimbel")));
        startWindow();
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        SaveModelDialog* dialog = askToSave(QStringLiteral("Projet"), QString());
        QVERIFY(dialog);

        AppFixture::click(dialog->saveButton());

        QVERIFY(!openDialog<ConfirmDialog>());
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Échec de l'enregistrement : %1/Projet.quimbel (un lien occupe "
                                "la place de ce modèle)")
                     .arg(models));
        // Read through its own path and not through the link, so it shows whether the save
        // followed the link.
        QCOMPARE(contents(outside), QByteArray("à garder"));
#endif
    }

    void namesThatCannotBeFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        // The one acceptable pair: an empty expected message stands for a name that can be saved.
        QTest::newRow("fine") << "Année"
                              << ""
                              << "";
        // A name made of spaces alone counts as empty.
        QTest::newRow("empty") << "  "
                               << ""
                               << "Le nom du modèle est vide.";
        QTest::newRow("slash") << "a/b"
                               << ""
                               << "Le nom ne peut contenir ni « / » ni « \\ ».";
        // The question mark is refused by the rules of Windows on whichever system the test runs,
        // and the category is held to them like the name.
        QTest::newRow("category") << "Année"
                                  << "Cours?"
                                  << "La catégorie « Cours? » n'est pas un nom de fichier valide "
                                     "sous Windows.";
    }

    void namesThatCannotBeFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, message);
        startWindow();
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        SaveModelDialog* dialog = askToSave(name, category);
        QVERIFY(dialog);
        // The expected message decides all three checks: when it is empty the button is enabled
        // and the line hidden, otherwise the reverse. Nothing is clicked, so no file is written.
        QCOMPARE(dialog->saveButton()->isEnabled(), message.isEmpty());
        QCOMPARE(dialog->message()->isVisible(), !message.isEmpty());
        QCOMPARE(dialog->message()->text(), message);
    }

    void readOnlyModelsFolder()
    {
        writeSamples();
        // The immutable flag also stops root, which plain permission bits would not. Setting it
        // takes privileges and a file system that knows it, so any result but 0, a missing chattr
        // included, skips the test.
        if (QProcess::execute("chattr", {"+i", models}) != 0)
            QSKIP("the models folder cannot be made read-only here");
        // Noted as soon as the flag is set, so that cleanup() lifts it even if a check below
        // fails.
        readOnlyFolder = models;
        const QStringList before = testfiles::entriesBelow(models);
        startWindow();
        // Listing and opening need no writing, so both work as usual in a read-only folder.
        QCOMPARE(mine(), QStringLiteral("Budget | [École] | Élèves | [Travail] | Factures"));
        clickModel(QStringLiteral("Budget"));
        QCOMPARE(rootNames(), QStringLiteral("Comptes"));

        SaveModelDialog* dialog = askToSave(QStringLiteral("Nouveau"), QString());
        QVERIFY(dialog);
        AppFixture::click(dialog->saveButton());
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Impossible d'enregistrer le modèle : le dossier des modèles est "
                                "en lecture seule (%1).")
                     .arg(models));
        // The list of entries is unchanged, so the refused save left nothing behind, not even a
        // temporary file.
        QCOMPARE(testfiles::entriesBelow(models), before);
    }

    void modelsFolderAsItStands_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        // « %1 » stands for the path of the chosen folder, which is known only once the test runs.
        QTest::newRow("missing") << "missing"
                                 << "! Dossier des modèles introuvable : %1";
        QTest::newRow("empty") << "empty"
                               << "- Aucun modèle pour l'instant : « Enregistrer comme "
                                  "modèle… » dans le menu en ajoute un.";
        // One bad file costs one line that names it, and the readable models beside it are still
        // listed.
        QTest::newRow("damaged") << "damaged"
                                 << "! 1 modèle illisible ignoré : Abîmé.quimbel | Budget";
    }

    // The folder is chosen from the menu; what is wrong with it is one line, never a dialog.
    void modelsFolderAsItStands()
    {
        QFETCH(QString, how);
        QFETCH(QString, shown);
        // The window starts on the empty folder set by init(), then changes to the chosen one
        // while it is running.
        startWindow();
        const QString chosen = disk->filePath(how);
        // In the « missing » case the path is chosen but never created.
        if (how != QLatin1String("missing"))
            QVERIFY(QDir().mkpath(chosen));
        if (how == QLatin1String("damaged")) {
            // A lone brace is not complete JSON, so this file cannot be read as a model.
            QVERIFY(writeFile(chosen + QStringLiteral("/Abîmé.quimbel"), "{"));
            QVERIFY(writeFile(chosen + QStringLiteral("/Budget.quimbel"),
                              LayoutFormat::write(outlineTree({"+Comptes"}))));
        }
        f->chooser.answers.push_back(chosen);
        menu(QStringLiteral("Dossier des modèles…"));

        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Dossier des modèles : %1").arg(chosen));
        // The choice is kept even when the folder does not exist.
        QCOMPARE(ModelLibrary::folder(), chosen);
        // Choosing a folder starts a new reading; without this wait the rows could still be those
        // of the old one.
        waitForReading();
        // Only the « missing » text contains « %1 », so for the other two cases the replacement
        // changes nothing.
        QCOMPARE(mine(), QString(shown).replace(QStringLiteral("%1"), chosen));
        QVERIFY(!openDialog<DialogOverlay>());
    }
};

// QTEST_MAIN creates the application object before the tests run, which the widgets built in
// startWindow() need.
QTEST_MAIN(TestModelLibrary)
#include "tst_modellibrary.moc"
