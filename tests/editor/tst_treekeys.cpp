/*
 * Drives the folder list with simulated keys and menu choices, then checks three things: the
 * outline of the tree, the place of the focus and the dialog or menu that opened. Most tests are
 * tables whose rows name a starting item; buildSample() lays out the same small tree for them,
 * item() finds the widget by its visible name, and the key goes to that widget or to whatever has
 * the focus. Tests of edits also go through the undo stack and compare the outline with the one
 * taken before. The sample is written straight into the structures, so it needs redisplay() before
 * any item is looked up.
 */
#include "../support/AppFixture.h"
#include "document/LayoutDocument.h"
#include "editor/ItemMenu.h"
#include "widgets/IconButton.h"

#include <QContextMenuEvent>
#include <QLayout>
#include <QScrollBar>

// The folder list used as a tree from the keyboard: the keys of an item and of its buttons, its
// menu, and Tab going through the window in reading order, the tree one stop of it, however far
// the list is scrolled.
class TestTreeKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // Roots A (open: B holding x.txt, C, then y.txt) and D.
    void buildSample()
    {
        // Both roots are made first, then named by their position. B and C stay closed, so x.txt
        // is there but not visible at the start.
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        FolderStructure& a = *f->page()->folders()[0];
        a.name = "A";
        // addSubfolder() gives back the new folder, which is how x.txt lands in B and not in A.
        a.addSubfolder("B").addFile("x.txt");
        a.addSubfolder("C");
        a.addFile("y.txt");
        f->page()->folders()[1]->name = "D";
        f->page()->editor()->redisplay();
        AppFixture::open(f->root(0));
    }

    // The header or file row shown with that name.
    QWidget* item(const QString& name) const
    {
        // Hidden widgets are passed over, so an item in a closed folder is not found by its name.
        // Headers are searched before files, and null comes back when nothing visible matches.
        for (TileHeader* header : f->app->findChildren<TileHeader*>())
            if (header->isVisible() && header->title() == name)
                return header;
        for (FileRow* row : f->app->findChildren<FileRow*>())
            if (row->isVisible() && row->text() == name)
                return row;
        return nullptr;
    }

    static QString focusName() { return AppFixture::accessibleName(QApplication::focusWidget()); }

    // Null when no popup is open, or when the one open is not an ItemMenu.
    static ItemMenu* openMenu()
    {
        return qobject_cast<ItemMenu*>(QApplication::activePopupWidget());
    }

    // Triggers the entry without closing the menu, so callers close it themselves. A failed check
    // leaves this function only, not the test that called it.
    static void choose(const QString& entry)
    {
        QVERIFY(openMenu());
        for (QAction* action : openMenu()->actions())
            if (action->text() == entry)
                return action->trigger();
        QFAIL(qPrintable(entry));
    }

    // The focused control's name, followed for a folder's button by the folder's name.
    static QString focusPlace()
    {
        // Climbs from the button to the nearest folder above it, so a button of B gives B and not
        // A, which holds B. A button outside any folder keeps its bare name.
        QWidget* focus = QApplication::focusWidget();
        QString place = AppFixture::accessibleName(focus);
        if (qobject_cast<IconButton*>(focus))
            for (QWidget* w = focus->parentWidget(); w; w = w->parentWidget())
                if (auto* folder = qobject_cast<FolderWidget*>(w))
                    return place + ' ' + folder->name();
        return place;
    }

private slots:
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    void keys_data()
    {
        // An empty focus means that the focus is not checked, an empty dialog that none may be
        // open. The outline in shown is compared in each row, also where the key must change
        // nothing.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("dialog");

        // How an outline reads: « + » marks an open folder, followed by its subfolders in
        // parentheses and its files in braces; a closed folder is its name alone; « | » separates
        // the roots.
        const QString same = QStringLiteral("A+(B,C){y.txt} | D");
        const int none = Qt::NoModifier;
        // Up and Down follow the visible items whatever their depth: A, B, C, y.txt, D. x.txt is
        // not among them while B is closed.
        QTest::newRow("down to next") << "A" << int(Qt::Key_Down) << none << "B" << same << "";
        QTest::newRow("down from file to next root")
            << "y.txt" << int(Qt::Key_Down) << none << "D" << same << "";
        QTest::newRow("down on last stays")
            << "D" << int(Qt::Key_Down) << none << "D" << same << "";
        QTest::newRow("up to previous") << "y.txt" << int(Qt::Key_Up) << none << "C" << same << "";
        QTest::newRow("up on first stays") << "A" << int(Qt::Key_Up) << none << "A" << same << "";
        // The first Right only opens the folder and leaves the focus on it; on a folder already
        // open, as in the next row, it moves on to the buttons.
        QTest::newRow("right opens") << "B" << int(Qt::Key_Right) << none << "B"
                                     << "A+(B+(){x.txt},C){y.txt} | D"
                                     << "";
        QTest::newRow("right on an open folder goes to its buttons")
            << "A" << int(Qt::Key_Right) << none << "Ajouter Sous-dossier" << same << "";
        // An empty folder opens like another, hence the empty pairs in « C+(){} ».
        QTest::newRow("right opens an empty folder") << "C" << int(Qt::Key_Right) << none << "C"
                                                     << "A+(B,C+(){}){y.txt} | D"
                                                     << "";
        QTest::newRow("right on a file goes to its buttons")
            << "y.txt" << int(Qt::Key_Right) << none << "Renommer" << same << "";
        QTest::newRow("home to the first item")
            << "y.txt" << int(Qt::Key_Home) << none << "A" << same << "";
        QTest::newRow("end to the last item")
            << "B" << int(Qt::Key_End) << none << "D" << same << "";
        // Left closes an open folder and keeps the focus on it. On a closed folder or a file, as
        // in the two rows after, it goes to the folder around it.
        QTest::newRow("left closes") << "A" << int(Qt::Key_Left) << none << "A"
                                     << "A | D"
                                     << "";
        QTest::newRow("left goes out of a folder")
            << "C" << int(Qt::Key_Left) << none << "A" << same << "";
        QTest::newRow("left goes out of a file")
            << "y.txt" << int(Qt::Key_Left) << none << "A" << same << "";
        QTest::newRow("space opens") << "B" << int(Qt::Key_Space) << none << "B"
                                     << "A+(B+(){x.txt},C){y.txt} | D"
                                     << "";
        QTest::newRow("F2 renames a folder")
            << "C" << int(Qt::Key_F2) << none << "" << same << "Renommer le Dossier";
        QTest::newRow("F2 renames a file")
            << "y.txt" << int(Qt::Key_F2) << none << "" << same << "Renommer le Fichier";
        QTest::newRow("Insert adds a subfolder")
            << "C" << int(Qt::Key_Insert) << none << "" << same << "Ajouter un Sous-dossier";
        QTest::newRow("Ctrl+Insert adds a file")
            << "C" << int(Qt::Key_Insert) << int(Qt::ControlModifier) << "" << same
            << "Ajouter un Fichier";
        // The focus goes to the item that followed in visible order, even when it is of another
        // kind: here from folder C to file y.txt.
        QTest::newRow("Suppr deletes a folder, focus to the next item")
            << "C" << int(Qt::Key_Delete) << none << "y.txt"
            << "A+(B){y.txt} | D"
            << "";
        // y.txt is the last item of A, so the next one is a root, outside the folder.
        QTest::newRow("Suppr deletes a file, focus to the next item")
            << "y.txt" << int(Qt::Key_Delete) << none << "D"
            << "A+(B,C){} | D"
            << "";
        // Nothing follows D, so the focus goes back to the last visible item, which lies inside A
        // and is not the root A itself.
        QTest::newRow("Suppr on the last item, focus to the one before")
            << "D" << int(Qt::Key_Delete) << none << "y.txt"
            << "A+(B,C){y.txt}"
            << "";
        QTest::newRow("Alt+Down moves a folder")
            << "B" << int(Qt::Key_Down) << int(Qt::AltModifier) << "B"
            << "A+(C,B){y.txt} | D"
            << "";
        // The root moves past the whole of A, which keeps its content and stays open.
        QTest::newRow("Alt+Up moves a root")
            << "D" << int(Qt::Key_Up) << int(Qt::AltModifier) << "D"
            << "D | A+(B,C){y.txt}"
            << "";
        // B is the first in A: the key neither takes it out of its folder nor moves the focus,
        // unlike Up without Alt.
        QTest::newRow("Alt+Up on the first stays")
            << "B" << int(Qt::Key_Up) << int(Qt::AltModifier) << "B" << same << "";
    }

    void keys()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(QString, shown);
        QFETCH(QString, dialog);
        buildSample();
        QWidget* from = item(start);
        // item() gives null for a name that is not visible, and the next line would use it.
        QVERIFY(from);
        from->setFocus();

        QTest::keyClick(from, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Widgets given to deleteLater() are destroyed only when such events are processed, which
        // a simulated key does not ensure. Doing it here lets the outline, the focus and the
        // dialog be read with the old widgets gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(outline(f->page()->folderList()), shown);
        if (!focus.isEmpty())
            QCOMPARE(focusName(), focus);
        // Checked both ways: a dialog must be there when a title is expected, and must not be when
        // none is.
        QCOMPARE(f->dialog() != nullptr, !dialog.isEmpty());
        if (f->dialog()) {
            bool titled = false;
            // The title is looked for among the dialog's labels, and one exact match is enough.
            for (QLabel* label : f->dialog()->findChildren<QLabel*>())
                titled = titled || label->text() == dialog;
            QVERIFY2(titled, qPrintable(dialog));
        }
    }

    // The keys of a row are pressed in turn, and focusPlace() tells the buttons of different
    // folders apart by adding the folder's name.
    void arrowsGoThroughAnItemsButtons_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focus");
        const int right = Qt::Key_Right;
        const int left = Qt::Key_Left;
        // A is already open, so the first Right reaches « Ajouter Sous-dossier » and the second «
        // Ajouter Fichier ».
        QTest::newRow("right, right") << "A" << QList<int>{right, right} << "Ajouter Fichier A";
        // Six presses are more than it takes to reach the last button; the extra ones must neither
        // wrap round nor leave the item.
        QTest::newRow("right stops at the last button")
            << "A" << QList<int>{right, right, right, right, right, right} << "Supprimer A";
        QTest::newRow("left to the previous button")
            << "A" << QList<int>{right, right, left} << "Ajouter Sous-dossier A";
        QTest::newRow("left from the first button to the item")
            << "A" << QList<int>{right, left} << "A";
        // Down counts from the item the button belongs to: from a button of A it goes to B, just
        // as from A itself.
        QTest::newRow("down from a button to the next item")
            << "A" << QList<int>{right, right, int(Qt::Key_Down)} << "B";
        QTest::newRow("up from a button to the item above")
            << "y.txt" << QList<int>{right, int(Qt::Key_Up)} << "C";
        // For a file's button no folder name is expected after it.
        QTest::newRow("a file's buttons") << "y.txt" << QList<int>{right, right} << "Supprimer";
        QTest::newRow("home from a button")
            << "y.txt" << QList<int>{right, int(Qt::Key_Home)} << "A";
        QTest::newRow("end from a button") << "A" << QList<int>{right, int(Qt::Key_End)} << "D";
    }

    void arrowsGoThroughAnItemsButtons()
    {
        QFETCH(QString, start);
        QFETCH(QList<int>, keys);
        QFETCH(QString, focus);
        buildSample();
        item(start)->setFocus();

        // Each key goes to the widget that has the focus at that moment, since the one before may
        // have moved it.
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

        QCOMPARE(focusPlace(), focus);
        // No key in these rows may open, close or move an item: on a button, Left and the others
        // only move the focus.
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("A+(B,C){y.txt} | D"));
    }

    // The tree is one stop of Tab wherever the focus is inside it, and Tab comes back to the
    // item that had the focus last.
    void theTreeIsOneStopOfTab_data()
    {
        // rights is the number of times Right is pressed before Tab: 0 leaves the focus on the
        // item, 2 on y.txt reaches its second button.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("rights");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("to");
        QTest::newRow("item, Tab") << "C" << 0 << true << "Ajouter un Dossier Racine";
        QTest::newRow("button, Tab") << "y.txt" << 2 << true << "Ajouter un Dossier Racine";
        QTest::newRow("item, Shift+Tab")
            << "D" << 0 << false << "Sélectionner un Répertoire Racine";
        // From A's third button, Shift+Tab must leave the tree at once and not stop at the two
        // buttons before it or at A.
        QTest::newRow("button, Shift+Tab")
            << "A" << 3 << false << "Sélectionner un Répertoire Racine";
    }

    void theTreeIsOneStopOfTab()
    {
        QFETCH(QString, start);
        QFETCH(int, rights);
        QFETCH(bool, forward);
        QFETCH(QString, to);
        buildSample();
        item(start)->setFocus();
        for (int i = 0; i < rights; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);

        // Qt has a key of its own for Shift+Tab, Key_Backtab, so no modifier is passed.
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QCOMPARE(focusPlace(), to);
        // The opposite key comes back to the item even when the tree was left from one of its
        // buttons: for y.txt and 2, the focus returns to y.txt and not to « Supprimer ».
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Backtab : Qt::Key_Tab);
        QCOMPARE(focusPlace(), start);
    }

    void movesAndDeletionsAreUndoable_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("move folder") << "B" << int(Qt::Key_Down) << int(Qt::AltModifier);
        // z.txt is added by the test itself, so that there is a second file in A to move past
        // y.txt.
        QTest::newRow("move file") << "z.txt" << int(Qt::Key_Up) << int(Qt::AltModifier);
        QTest::newRow("delete folder") << "C" << int(Qt::Key_Delete) << int(Qt::NoModifier);
        QTest::newRow("delete file") << "y.txt" << int(Qt::Key_Delete) << int(Qt::NoModifier);
    }

    void movesAndDeletionsAreUndoable()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        buildSample();
        f->page()->folders()[0]->addFile("z.txt");
        f->page()->editor()->redisplay();
        // Taken after redisplay(), so that it includes z.txt.
        const QString before = outline(f->page()->folderList());
        // The stack may already hold commands from building the sample, so only the difference is
        // checked.
        const int commands = f->document().undoStack()->count();

        QTest::keyClick(item(start), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Without this, a key that did nothing would still find the outline equal at the end.
        QVERIFY(outline(f->page()->folderList()) != before);
        // One key makes exactly one command, so a single undo is enough to restore the tree.
        QCOMPARE(f->document().undoStack()->count(), commands + 1);
        f->document().undoStack()->undo();

        QCOMPARE(outline(f->page()->folderList()), before);
    }

    void menuOffersTheItemsActions_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("entries");
        // The entries are compared in this order, separators left out. Those that do not apply are
        // listed as well, such as « Monter » on an item: the menu's content does not depend on its
        // place.
        const QStringList folder{"Ajouter Sous-dossier",
                                 "Ajouter Fichier",
                                 "Renommer",
                                 "Inclure si…",
                                 "Supprimer",
                                 "Monter",
                                 "Descendre",
                                 "Tout déplier",
                                 "Tout replier",
                                 "Transformer en fichier"};
        // A file has no entries for adding, for a question or for folding, and its last one turns
        // it the other way.
        const QStringList file{"Renommer", "Supprimer", "Monter", "Descendre",
                               "Transformer en dossier"};
        QTest::newRow("Menu key on a folder") << "C"
                                              << "menu" << folder;
        QTest::newRow("Shift+F10 on a folder") << "C"
                                               << "shift+f10" << folder;
        QTest::newRow("right click on a folder") << "C"
                                                 << "click" << folder;
        QTest::newRow("Menu key on a file") << "y.txt"
                                            << "menu" << file;
        QTest::newRow("right click on a file") << "y.txt"
                                               << "click" << file;
    }

    void menuOffersTheItemsActions()
    {
        QFETCH(QString, start);
        QFETCH(QString, how);
        QFETCH(QStringList, entries);
        buildSample();
        QWidget* at = item(start);
        at->setFocus();
        // The menu must be the same however it is asked for; any other value of how means the
        // right click.
        if (how == QLatin1String("menu")) {
            QTest::keyClick(at, Qt::Key_Menu);
        } else if (how == QLatin1String("shift+f10")) {
            QTest::keyClick(at, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            // The context menu event is built by hand and sent to the item, with the same point
            // given in the widget's coordinates and in the screen's.
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    at->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(at, &click);
        }
        ItemMenu* menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(AppFixture::accessibleName(menu), "Actions de « " + start + " »");
        QStringList shown;
        // Separators are actions too and would otherwise add entries without text.
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                shown << action->text();
        QCOMPARE(shown, entries);

        // This index counts separators, unlike the list above, so it relies on none standing
        // before the second entry.
        menu->actions().at(1)->trigger(); // Supprimer for a file, Ajouter Fichier for a folder
        // trigger() runs the action but does not close the menu, which would remain the active
        // popup.
        menu->close();
        // Deleting acts at once and shows in the outline; adding a file first asks for a name, so
        // only the dialog is there to check.
        if (start == QLatin1String("y.txt"))
            QCOMPARE(outline(f->page()->folderList()), QStringLiteral("A+(B,C){} | D"));
        else
            QVERIFY(f->dialog());
    }

    void menuOpensAndClosesAFoldersWholeSubtree()
    {
        buildSample();
        // Gives B a folder of its own, so that the command has to go further down than the direct
        // children of A.
        AppFixture::subfolder(f->root(0), 0)->structure().addSubfolder("E");
        f->page()->editor()->redisplay();
        QTest::keyClick(item("A"), Qt::Key_Menu);
        choose(QStringLiteral("Tout déplier"));
        // B, E and C are all open, the empty ones included, while D, another root, is left as it
        // was.
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("A+(B+(E+(){}){x.txt},C+(){}){y.txt} | D"));

        // Closed before the key is sent again, so that the menu found next is the new one.
        openMenu()->close();
        QTest::keyClick(item("A"), Qt::Key_Menu);
        choose(QStringLiteral("Tout replier"));
        // A closed folder's outline hides what it holds, so this shows that A is closed but not
        // the state of the folders inside.
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("A | D"));
    }

    // « Inclure si… » asks the question in the name dialog, filled with the one asked so far; the
    // header shows the answer and tells it to a screen reader; an empty answer takes it away.
    void menuAsksTheQuestionThatMakesAFolderOptional_data()
    {
        // before is the question already set and typed what goes in the field. The chip and the
        // description word the same question differently, and both are empty when there is none.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("description");
        QTest::newRow("asked") << ""
                               << "Avec vidéos ?"
                               << "si : Avec vidéos ?"
                               << "inclus si : Avec vidéos ?";
        QTest::newRow("changed") << "Avec photos ?"
                                 << "Avec vidéos ?"
                                 << "si : Avec vidéos ?"
                                 << "inclus si : Avec vidéos ?";
        // Confirming an empty field is a valid answer here, and it removes the question.
        QTest::newRow("taken away") << "Avec photos ?"
                                    << ""
                                    << ""
                                    << "";
    }

    void menuAsksTheQuestionThatMakesAFolderOptional()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, chip);
        QFETCH(QString, description);
        buildSample();
        FolderStructure& c = *f->page()->folders()[0]->subfolders[1];
        // Set through the document, so the header is up to date without redisplay(), and the
        // dialog's change comes as a later step to undo.
        f->document().setQuestion(c, before.toStdString());
        // The header is looked up anew at each call, in case an edit replaced it. The cast holds
        // because C is a folder, and item() looks among the headers first.
        const auto shown = [this] { return static_cast<TileHeader*>(item("C")); };
        const auto described = [&] {
            return QAccessible::queryAccessibleInterface(shown())->text(QAccessible::Description);
        };

        QTest::keyClick(item("C"), Qt::Key_Menu);
        choose(QStringLiteral("Inclure si…"));
        // The dialog has to stay open when the menu closes.
        openMenu()->close();
        NameDialog* d = f->dialog();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->panel()->accessibleName(), QStringLiteral("Inclure si…"));
        QCOMPARE(d->field()->label(), QStringLiteral("Question"));
        // The field starts with the question as it stands, so that it can be corrected instead of
        // typed again.
        QCOMPARE(d->field()->text(), before);
        f->confirmDialog(typed);

        QCOMPARE(c.question, typed.toStdString());
        QCOMPARE(shown()->chip().text(), chip);
        // C lies in the root A, hence level 2.
        QCOMPARE(described(), AppFixture::atLevel(description, 2));
        // One undo takes back the dialog's answer only: the question set before it must return, in
        // the structure, on the chip and in the description.
        f->undo();
        QCOMPARE(c.question, before.toStdString());
        QCOMPARE(shown()->chip().text(), before.isEmpty() ? "" : "si : " + before);
        QCOMPARE(described(),
                 AppFixture::atLevel(before.isEmpty() ? "" : "inclus si : " + before, 2));
    }

    // For a listing read wrong; a folder that holds something, or a root, cannot become a file.
    void menuTurnsAnItemIntoAFolderOrAFile_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("after"); // empty: the entry is greyed
        // The new folder goes after the existing subfolders, which leaves A without files.
        QTest::newRow("file") << "y.txt"
                              << "Transformer en dossier"
                              << "A+(B,C,y.txt){} | D";
        // The other way round, C goes after the files already there and not before them.
        QTest::newRow("empty folder") << "C"
                                      << "Transformer en fichier"
                                      << "A+(B){y.txt,C} | D";
        QTest::newRow("folder holding a file") << "B"
                                               << "Transformer en fichier"
                                               << "";
        // D is empty, as C is, so it is refused only for being a root.
        QTest::newRow("root") << "D"
                              << "Transformer en fichier"
                              << "";
    }

    void menuTurnsAnItemIntoAFolderOrAFile()
    {
        QFETCH(QString, start);
        QFETCH(QString, entry);
        QFETCH(QString, after);
        buildSample();
        const QString before = outline(f->page()->folderList());
        QTest::keyClick(item(start), Qt::Key_Menu);
        QVERIFY(openMenu());
        QAction* action = nullptr;
        // The entry is searched for here and not through choose(), because whether it is enabled
        // has to be checked before it is triggered.
        for (QAction* each : openMenu()->actions())
            if (each->text() == entry)
                action = each;
        QVERIFY(action);
        QCOMPARE(action->isEnabled(), !after.isEmpty());
        // A greyed entry has nothing more to test: triggering a disabled action does nothing.
        if (after.isEmpty())
            return;

        action->trigger();
        openMenu()->close();

        QCOMPARE(outline(f->page()->folderList()), after);
        // The item keeps its name and the focus, although it has become another kind of widget.
        QCOMPARE(focusName(), start);
        f->undo();
        QCOMPARE(outline(f->page()->folderList()), before);
    }

    void tabOrderDoesNotDependOnScrolling_data()
    {
        // scrolled is a share of the scroll bar's range: 0 for the top, 0.5 for the middle, 1 for
        // the bottom. The expected control is the same at the three places.
        QTest::addColumn<double>("scrolled");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("to");
        for (const double at : {0.0, 0.5, 1.0}) {
            // The position is added to the row's name so that the three runs of a case can be told
            // apart in the results.
            const QByteArray where = QByteArray::number(at);
            QTest::newRow("footer, Tab, at " + where)
                << at << "Développé par l'équipe Quimbel" << true << "Annuler la dernière action";
            QTest::newRow("theme, Shift+Tab, at " + where)
                << at << "Changer de thème" << false << "Menu";
            // The tree is entered at its first item, even at 1.0, where the list is scrolled to
            // its end.
            QTest::newRow("first step, Tab, at " + where)
                << at << "Sélectionner un Répertoire Racine" << true << "Dossier 0";
            // Going backwards leads to the first item too, not to the last one: no item has had
            // the focus yet for the tree to return to.
            QTest::newRow("add root, Shift+Tab, at " + where)
                << at << "Ajouter un Dossier Racine" << false << "Dossier 0";
        }
    }

    void tabOrderDoesNotDependOnScrolling()
    {
        QFETCH(double, scrolled);
        QFETCH(QString, from);
        QFETCH(bool, forward);
        QFETCH(QString, to);
        // Twenty roots are meant to overflow the list. A new root comes last, so back() is the one
        // just added.
        for (int i = 0; i < 20; ++i) {
            f->click(QStringLiteral("Ajouter un Dossier Racine"));
            f->page()->folders().back()->name = "Dossier " + std::to_string(i);
        }
        f->page()->editor()->redisplay();
        QScrollBar* bar = f->page()->folderList()->verticalScrollBar();
        // Layouts are normally worked out later, from posted events. Forcing it here gives the
        // scroll bar its range before it is read.
        f->page()->folderList()->window()->layout()->activate();
        QCoreApplication::sendPostedEvents();
        // With nothing to scroll, the three positions would be the same and the test would prove
        // nothing.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(int(bar->maximum() * scrolled));
        // Looked up in the whole application, since the starting controls lie outside the tree.
        QWidget* start = AppFixture::button(f->app.get(), from);
        QVERIFY(start);
        start->setFocus();

        QTest::keyClick(start, forward ? Qt::Key_Tab : Qt::Key_Backtab);

        // Compares the place by name, so a folder's button reached by mistake would show up with
        // its folder's name.
        QCOMPARE(focusPlace(), to);
    }
};

QTEST_MAIN(TestTreeKeys)
#include "tst_treekeys.moc"
