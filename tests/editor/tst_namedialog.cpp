/*
 * Runs a window with a small folder tree and drives its name dialog the way a user would, through
 * buttons, keys, mouse and clipboard. Each test gets a fresh fixture, calls buildSample() for a
 * known tree, then opens the dialog with the button operationButton() finds. Results are read in
 * two places: the model through root() and snapshot(), and the displayed list as one line of text
 * from outline(). Tests that vary by operation or by text take their rows from the slot of the
 * same name ending in _data.
 */
#include "../support/AppFixture.h"
#include "widgets/Theme.h"

#include <QAccessible>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>

// The four editing operations through the name dialog, and the dialog itself.
class TestNameDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // Dereferences the first root folder, so it can be called only once buildSample() has added
    // one.
    FolderStructure& root() { return *f->page()->folders().at(0); }

    // One root folder "Racine", open, holding the folder "Sous" and the files a.txt, b.txt, a.txt.
    void buildSample()
    {
        // The root comes from the page's own button; its content is then written straight into the
        // model.
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        root().name = "Racine";
        root().addSubfolder("Sous");
        // a.txt appears twice on purpose for the rename rows: with two equal names, the outline
        // shows by position which entry was changed.
        root().files = {"a.txt", "b.txt", "a.txt"};
        // The lines above changed the model without telling the view, so the list has to be
        // rebuilt before any row for Sous or the files can be found.
        f->page()->editor()->redisplay();
        AppFixture::open(f->root(0));
    }

    // Needs the tree from buildSample(), since "editFile" looks for the third file row. Both
    // rename buttons carry the text "Renommer", so the widget searched tells them apart: the file
    // row for "editFile", the root folder for the rest. An operation name not listed here falls
    // through to the root folder's "Renommer".
    QAbstractButton* operationButton(const QString& operation)
    {
        FolderWidget* item = f->root(0);
        if (operation == QLatin1String("editFile"))
            return AppFixture::button(AppFixture::file(item, 2), QStringLiteral("Renommer"));
        const QString name =
            operation == QLatin1String("addSubfolder") ? QStringLiteral("Ajouter Sous-dossier")
            : operation == QLatin1String("addFile")    ? QStringLiteral("Ajouter Fichier")
                                                       : QStringLiteral("Renommer");
        return AppFixture::button(item, name);
    }

    // A copy of the root's state for before-and-after comparison. It covers the names of the
    // direct subfolders, not what they contain.
    struct Snapshot {
        std::string name;
        std::vector<std::string> subfolders;
        std::vector<std::string> files;
        // The defaulted comparison is member by member and respects order, so two files swapping
        // places counts as a change.
        bool operator==(const Snapshot&) const = default;
    };

    // The strings are copied, so later edits to the tree cannot alter a snapshot already taken.
    // Subfolders are held through pointers in the model; taking their names makes the comparison
    // about names and not addresses.
    Snapshot snapshot()
    {
        Snapshot s{root().name, {}, root().files};
        for (const auto& sub : root().subfolders)
            s.subfolders.push_back(sub->name);
        return s;
    }

private slots:
    // Qt Test calls init() and cleanup() around each test function and again around each data row,
    // so no row sees the tree or dialog left by another.
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    // Shared rows, not a test: Qt Test does not run slots ending in _data by themselves, and there
    // is no slot named operations.
    void operations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("confirm");

        QTest::newRow("addSubfolder") << "addSubfolder"
                                      << "Ajouter un Sous-dossier"
                                      << "Nom du Sous-dossier"
                                      << ""
                                      << "Ajouter";
        QTest::newRow("addFile") << "addFile"
                                 << "Ajouter un Fichier"
                                 << "Nom du Fichier (avec extension)"
                                 << ""
                                 << "Ajouter";
        // The two rename operations start with the current name in the field, the two add
        // operations with an empty one.
        QTest::newRow("editFolder") << "editFolder"
                                    << "Renommer le Dossier"
                                    << "Nom du Dossier"
                                    << "Racine"
                                    << "Enregistrer";
        QTest::newRow("editFile") << "editFile"
                                  << "Renommer le Fichier"
                                  << "Nom du Fichier (avec extension)"
                                  << "a.txt"
                                  << "Enregistrer";
    }

    void dialogShowsTheOperationsTexts_data() { operations_data(); }
    void dialogShowsTheOperationsTexts()
    {
        QFETCH(QString, operation);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, startText);
        QFETCH(QString, confirm);
        buildSample();

        AppFixture::click(operationButton(operation));
        NameDialog* d = f->dialog();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->panel()->accessibleName(), title);
        // findChild() is given no object name, so it relies on the title being the label found
        // first; another label placed ahead of it in the panel could break this check.
        QVERIFY(d->panel()->findChild<QLabel*>() &&
                d->panel()->findChild<QLabel*>()->text() == title);
        QCOMPARE(d->field()->label(), label);
        QCOMPARE(d->field()->lineEdit()->accessibleName(), label);
        QCOMPARE(d->field()->text(), startText);
        QCOMPARE(d->confirmButton()->text(), confirm);
        QCOMPARE(d->cancelButton()->text(), QStringLiteral("Annuler"));
        // x() is relative to the parent widget, so this compares positions only while both buttons
        // share one parent.
        QVERIFY(d->cancelButton()->x() < d->confirmButton()->x());
        // Focus alone makes the label float, so the next check depends on the field being
        // unfocused: the label then floats for "Racine" and rests for an empty start text.
        QVERIFY(!d->field()->lineEdit()->hasFocus());
        QCOMPARE(d->field()->isLabelFloating(), !startText.isEmpty());
    }

    void confirmChangesTheTree_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");

        // Outline format: the folder's name, + when it is open, subfolders in parentheses, files
        // in braces. Here Racine is open, Sous is closed, and the files keep their order.
        const QString start = QStringLiteral("Racine+(Sous){a.txt,b.txt,a.txt}");
        QTest::newRow("add subfolder") << "addSubfolder"
                                       << "Été 2027"
                                       << "Racine+(Sous,Été 2027){a.txt,b.txt,a.txt}";
        // An empty name is accepted: "(Sous,)" means two subfolders, the second with no name.
        QTest::newRow("add subfolder, empty") << "addSubfolder"
                                              << ""
                                              << "Racine+(Sous,){a.txt,b.txt,a.txt}";
        QTest::newRow("add file") << "addFile"
                                  << "notes .md"
                                  << "Racine+(Sous){a.txt,b.txt,a.txt,notes .md}";
        QTest::newRow("add file, empty") << "addFile"
                                         << ""
                                         << "Racine+(Sous){a.txt,b.txt,a.txt,}";
        // Spaces at either end and the slash must reach the tree exactly as typed, with no
        // trimming or replacing.
        QTest::newRow("rename folder") << "editFolder"
                                       << " Élèves/3e "
                                       << " Élèves/3e +(Sous){a.txt,b.txt,a.txt}";
        QTest::newRow("rename folder, empty") << "editFolder"
                                              << ""
                                              << "+(Sous){a.txt,b.txt,a.txt}";
        QTest::newRow("rename folder, unchanged") << "editFolder"
                                                  << "Racine" << start;
        // The button clicked is on the third row, yet the first a.txt is the one expected to
        // change: {a.txt,b.txt,a.txt} becomes {c.txt,b.txt,a.txt}. With duplicate names, the first
        // match takes the new name.
        QTest::newRow("rename third file row") << "editFile"
                                               << "c.txt"
                                               << "Racine+(Sous){c.txt,b.txt,a.txt}";
        QTest::newRow("rename file, unchanged") << "editFile"
                                                << "a.txt" << start;
    }

    void confirmChangesTheTree()
    {
        QFETCH(QString, operation);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        buildSample();
        AppFixture::click(operationButton(operation));
        // The typed text replaces what the field held: for the unchanged row, "Racine" over
        // "Racine" must give "Racine" again, not the name twice.
        f->confirmDialog(typed);

        QVERIFY(!f->dialog());
        QCOMPARE(outline(f->page()->folderList()), expected);
        // The root was opened in buildSample() and must still be open after the list is shown
        // anew.
        QVERIFY(f->root(0)->isExpanded());
        if (operation == QLatin1String("addSubfolder")) {
            // A new subfolder goes to the end: with Sous already there the size is 2, so the index
            // is 1.
            FolderWidget* added = AppFixture::subfolder(f->root(0), root().subfolders.size() - 1);
            QVERIFY(added);
            QCOMPARE(added->name(), typed);
            QVERIFY(!added->isExpanded());
        }
    }

    void everyWayToCancelChangesNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("way");
        // Four operations times three ways give twelve rows, named like "addFile, Escape".
        for (const char* op : {"addSubfolder", "addFile", "editFolder", "editFile"})
            for (const char* way : {"Annuler", "click outside", "Escape"})
                QTest::addRow("%s, %s", op, way) << op << way;
    }

    void everyWayToCancelChangesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, way);
        buildSample();
        // Taken before the dialog opens, so a change made by merely opening it would be caught
        // too.
        const Snapshot before = snapshot();

        AppFixture::click(operationButton(operation));
        NameDialog* d = f->dialog();
        QVERIFY(d);
        AppFixture::type(d->field()->lineEdit(), QStringLiteral("jeté"));
        // The last branch is "click outside". The dialog widget itself covers the window and the
        // panel sits inside it, so a point near the dialog's corner counts as outside while the
        // panel stays clear of it.
        if (way == QLatin1String("Annuler"))
            AppFixture::click(d->cancelButton());
        else if (way == QLatin1String("Escape"))
            QTest::keyClick(d->field()->lineEdit(), Qt::Key_Escape);
        else
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
        // An object released with deleteLater() exists until its DeferredDelete event is handled.
        // Delivering that event here lets the next check expect no dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!f->dialog());
        QVERIFY(snapshot() == before);
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("Racine+(Sous){a.txt,b.txt,a.txt}"));
    }

    // A pasted name with a control character cannot be confirmed: a message under the field
    // says why until the name is mended, and then it is confirmed as usual.
    void controlCharacterIsRefusedBeforeTheTree_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("mended");
        QTest::addColumn<QString>("expected");
        QTest::newRow("add file, newline") << "addFile"
                                           << "Ligne 1\nLigne 2"
                                           << "Ligne 1.txt"
                                           << "Racine+(Sous){a.txt,b.txt,a.txt,Ligne 1.txt}";
        QTest::newRow("add subfolder, tab") << "addSubfolder"
                                            << "Été\t2027"
                                            << "Été 2027"
                                            << "Racine+(Sous,Été 2027){a.txt,b.txt,a.txt}";
        // The control character is the last one, so this row fails if the name is trimmed before
        // it is checked.
        QTest::newRow("rename folder, newline at the end") << "editFolder"
                                                           << "Racine\n"
                                                           << "Racine 2"
                                                           << "Racine 2+(Sous){a.txt,b.txt,a.txt}";
        // U+0085 is a control character beyond ASCII; a check limited to codes below U+0020 would
        // let it through.
        QTest::newRow("rename file, U+0085") << "editFile" << QString("c\u0085.txt") << "c.txt"
                                             << "Racine+(Sous){c.txt,b.txt,a.txt}";
    }

    void controlCharacterIsRefusedBeforeTheTree()
    {
        QFETCH(QString, operation);
        QFETCH(QString, pasted);
        QFETCH(QString, mended);
        QFETCH(QString, expected);
        buildSample();
        AppFixture::click(operationButton(operation));
        NameDialog* d = f->dialog();
        QVERIFY(d);
        QLineEdit* edit = d->field()->lineEdit();
        QVERIFY(!d->message()->isVisible());
        QVERIFY(d->confirmButton()->isEnabled());

        // The clipboard is used because a newline sent as a key would arrive as Return and not as
        // a character in the text.
        QGuiApplication::clipboard()->setText(pasted);
        edit->setFocus();
        // The paste has to replace the start text; without the selection, renaming would give
        // "RacineRacine" and a newline.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Showing the message can leave a layout request in the queue. It has to be handled before
        // the positions below are measured.
        QCoreApplication::sendPostedEvents();

        QCOMPARE(edit->text(), pasted);
        QVERIFY(d->message()->isVisible());
        QCOMPARE(d->message()->text(),
                 QStringLiteral("Le nom ne peut pas contenir de caractère de contrôle (retour à "
                                "la ligne, tabulation…)."));
        // Both rectangles are mapped to the dialog's coordinates, since the widgets may have
        // different parents. QRect::bottom() is the last row inside the rectangle: a message at y
        // 100 with height 20 ends at 119, so a button starting at 120 passes.
        const QRect message(d->message()->mapTo(d, QPoint()), d->message()->size());
        const QRect confirm(d->confirmButton()->mapTo(d, QPoint()), d->confirmButton()->size());
        QVERIFY(message.bottom() < confirm.top());
        QVERIFY(d->panel()->geometry().contains(confirm));
        QVERIFY(!d->confirmButton()->isEnabled());
        // Neither the mouse nor the keyboard may get past the disabled button: the same dialog
        // object must still be open and the tree unchanged.
        AppFixture::click(d->confirmButton());
        QTest::keyClick(d->confirmButton(), Qt::Key_Return);
        QVERIFY(f->dialog() == d && d->isVisible());
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("Racine+(Sous){a.txt,b.txt,a.txt}"));

        // Emptied first so that the mended name is not added to the refused text.
        edit->clear();
        AppFixture::type(edit, mended);
        QVERIFY(!d->message()->isVisible());
        QVERIFY(d->confirmButton()->isEnabled());
        AppFixture::click(d->confirmButton());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f->dialog());
        QCOMPARE(outline(f->page()->folderList()), expected);
    }

    // While the typed name holds a brace, the line under the field tells what it makes today,
    // within the repeats above it, or why a variable is wrong; a plain name shows nothing.
    void theFinalNameFollowsTheTyping_data()
    {
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("error");
        const QString year = QString::number(QDate::currentDate().year());
        // An empty "shown" stands for a hidden preview line.
        QTest::newRow("plain") << "Racine"
                               << "Photos" << QString() << false;
        QTest::newRow("date") << "Racine"
                              << "{année} - Photos"
                              << "Nom final : " + year + " - Photos" << false;
        // The folder above already repeats over mois, so {mois} is valid here and stays as written
        // in the preview instead of being reported as an error.
        QTest::newRow("bound above") << "{mois=01..03}"
                                     << "Notes {mois}"
                                     << "Nom final : Notes {mois}" << false;
        // Month 13 lies outside 1 to 12, so the line gives the reason in place of a final name.
        QTest::newRow("misused") << "Racine"
                                 << "{mois=13..2}"
                                 << "{mois=13..2} : les mois vont de 1 à 12" << true;
    }

    void theFinalNameFollowsTheTyping()
    {
        QFETCH(QString, above);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, error);
        buildSample();
        // The new subfolder would go into the root, so the root's name is the one whose repeats
        // apply to the typed text.
        f->document().renameFolder(root(), above.toStdString());
        AppFixture::click(operationButton(QStringLiteral("addSubfolder")));
        NameDialog* d = f->dialog();
        QVERIFY(d);

        AppFixture::type(d->field()->lineEdit(), typed);

        // isVisibleTo() asks whether the line would show if the dialog does, whatever the state of
        // the window around it.
        QCOMPARE(d->preview()->isVisibleTo(d), !shown.isEmpty());
        if (shown.isEmpty())
            return;
        QCOMPARE(d->preview()->text(), shown);
        QCOMPARE(d->field()->lineEdit()->accessibleDescription(), shown);
        const bool dark = Theme::isDark(QApplication::palette());
        // Compares two booleans, so it fails both when an error lacks the error colour and when a
        // normal preview has it.
        QCOMPARE(d->preview()->palette().color(QPalette::WindowText) == Theme::errorColor(dark),
                 error);
    }

    void enterDoesNotCloseTheDialog()
    {
        buildSample();
        AppFixture::click(operationButton(QStringLiteral("addFile")));
        QLineEdit* edit = f->dialog()->field()->lineEdit();
        QTest::keyClicks(edit, QStringLiteral("x.txt"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(f->dialog() && f->dialog()->isVisible());
        // Return must neither confirm nor cancel; a confirmed x.txt would make four files.
        QCOMPARE(root().files.size(), size_t(3));
    }

    void eachOpeningStartsWithAFreshField()
    {
        buildSample();
        AppFixture::click(operationButton(QStringLiteral("addFile")));
        QTest::keyClicks(f->dialog()->field()->lineEdit(), QStringLiteral("brouillon"));
        AppFixture::click(f->dialog()->cancelButton());
        // The first dialog has to be gone before the second opens, or f->dialog() could still find
        // the old one with its draft.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        AppFixture::click(operationButton(QStringLiteral("addFile")));
        QCOMPARE(f->dialog()->field()->text(), QString());
    }

    void theWindowBehindDoesNotReact()
    {
        buildSample();
        AppFixture::click(operationButton(QStringLiteral("addFile")));
        QAbstractButton* addRoot =
            AppFixture::button(f->app.get(), QStringLiteral("Ajouter un Dossier Racine"));
        const QPoint onButton = addRoot->mapTo(f->app.get(), addRoot->rect().center());
        // QTest::mouseClick() sends the event straight to the widget it is given, so childAt() is
        // needed to learn which widget a real click at this point would reach. It must be the
        // dialog, lying over the button; the click then cancels it and adds no second root.
        QWidget* hit = f->app->childAt(onButton);
        QCOMPARE(hit, f->dialog());
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(f->app.get(), onButton));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(f->page()->folders().size(), size_t(1));
        QVERIFY(!f->dialog());
    }

    void tabStaysInsideTheDialog()
    {
        buildSample();
        AppFixture::click(operationButton(QStringLiteral("addFile")));
        NameDialog* d = f->dialog();
        QVERIFY(d);
        // The field is listed again at the end to prove that Tab wraps round from the confirm
        // button and does not leave for the window behind.
        QWidget* expected[] = {d->field()->lineEdit(), d->cancelButton(), d->confirmButton(),
                               d->field()->lineEdit()};
        for (QWidget* w : expected) {
            // Nothing may have focus right after opening, in which case the first Tab goes to the
            // dialog itself.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d,
                            Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w);
        }
    }

    void labelFloatsWhileFocusedOrFilled()
    {
        buildSample();
        AppFixture::click(operationButton(QStringLiteral("addSubfolder")));
        FloatingLabelField* field = f->dialog()->field();
        QVERIFY(!field->isLabelFloating());
        field->lineEdit()->setFocus();
        QVERIFY(field->isLabelFloating());
        QTest::keyClicks(field->lineEdit(), QStringLiteral("a"));
        // Moving the focus away leaves the text "a" as the only reason to float; clearing it
        // afterwards removes that one too, and the label drops back.
        f->dialog()->cancelButton()->setFocus();
        QVERIFY(field->isLabelFloating());
        field->lineEdit()->clear();
        QVERIFY(!field->isLabelFloating());
    }

    // The page shows the tree as it stands after a confirmed dialog, even an unchanged name;
    // a cancelled dialog leaves the display alone. A file slipped into the tree behind the
    // view's back tells whether a redisplay happened.
    void confirmingAnUnchangedNameStillRedisplays_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("rename folder, confirmed") << "editFolder" << true;
        QTest::newRow("rename file, confirmed") << "editFile" << true;
        QTest::newRow("rename folder, cancelled") << "editFolder" << false;
    }

    void confirmingAnUnchangedNameStillRedisplays()
    {
        QFETCH(QString, operation);
        QFETCH(bool, confirm);
        buildSample();
        AppFixture::click(operationButton(operation));
        // Written to the model while the dialog is open, so the list knows nothing of it: the file
        // shows up only if the click below rebuilds the display.
        root().files.push_back("glissé.txt");

        AppFixture::click(confirm ? f->dialog()->confirmButton() : f->dialog()->cancelButton());

        QCOMPARE(outline(f->page()->folderList()),
                 confirm ? QStringLiteral("Racine+(Sous){a.txt,b.txt,a.txt,glissé.txt}")
                         : QStringLiteral("Racine+(Sous){a.txt,b.txt,a.txt}"));
    }
};

// Supplies main() with a QApplication and runs the slots. The moc output is included below because
// the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestNameDialog)
#include "tst_namedialog.moc"
