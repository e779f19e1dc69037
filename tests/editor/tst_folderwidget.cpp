/*
 * Checks the folder items of the list through edits of the tree: adding, renaming, deleting,
 * moving, undoing, opening and closing. Most tests start from buildSample, change the model
 * directly or through the document, buttons or drag events, and compare the text that outline
 * gives with the expected one. Pointers to the folders and QPointers to their widgets, taken
 * before the edit, then show whether the same object is still there. Direct changes to the
 * structure need a redisplay before the list is read, while moveFolder and undo are checked
 * without one. Tests that follow widgets first enlarge the window, since an item off screen may
 * have none.
 */
#include "../support/AppFixture.h"
#include "document/LayoutDocument.h"
#include "editor/DropIndicator.h"
#include "widgets/Theme.h"

#include <QMimeData>
#include <QPointer>

// Folder items: nesting, deletion by identity, and a redisplay that keeps every widget whose
// folder is still there, with its open or closed state.
class TestFolderWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // Gives the folder in the model, not its widget. The index is the present position among the
    // roots, so it means another folder once a root before it has been moved or deleted; at()
    // throws when there is none.
    FolderStructure& rootFolder(int i) { return *f->page()->folders().at(size_t(i)); }

    // Three roots; the first, "A", open, holding B (open, with x.txt) and C, and y.txt.
    void buildSample()
    {
        // The three roots get the same default name, so only "A" can be told by name. A has to be
        // opened before B is asked for, because B has no row, and so no item, while A is closed. C
        // is left closed.
        for (int i = 0; i < 3; ++i)
            f->click(QStringLiteral("Ajouter un Dossier Racine"));
        FolderWidget* a = f->root(0);
        a->structure().name = "A";
        a->structure().addSubfolder("B").addFile("x.txt");
        a->structure().addSubfolder("C");
        a->structure().addFile("y.txt");
        f->page()->editor()->redisplay();
        AppFixture::open(a);
        AppFixture::open(AppFixture::subfolder(a, 0));
    }

    // A window tall enough for the whole sample, and what an edit adds to it, to be on screen:
    // the list keeps an item's widget only while its row is there.
    void showWholeSample()
    {
        // The posted events are run at once, so that the layout has taken the new size before a
        // test builds its tree.
        f->app->resize(900, 900);
        QCoreApplication::sendPostedEvents();
    }

    bool wholeListOnScreen() const
    {
        // A condition for the widget checks: were the list higher than its viewport, a widget
        // could be missing because of scrolling, not because of the edit.
        const FolderList* list = f->page()->folderList();
        return list->rows().height() <= list->viewport()->height();
    }

private slots:
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    void redisplayFollowsEveryEdit_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("rootWidgetsKept");

        // In these texts " | " separates the roots, "+" marks an open folder, "( )" holds its
        // subfolders and "{ }" its files; a closed folder shows its name alone. So
        // "A+(B+(){x.txt},C){y.txt}" is A open, with B open around x.txt, C closed, and y.txt.
        QTest::newRow("add root")
            << 0 << "A+(B+(){x.txt},C){y.txt} | Nouveau Dossier | Nouveau Dossier | Nouveau Dossier"
            << true;
        // false does not mean that a widget is lost: the third root moves up to index 1, and its
        // widget must be found there.
        QTest::newRow("delete middle root")
            << 1 << "A+(B+(){x.txt},C){y.txt} | Nouveau Dossier" << false;
        QTest::newRow("add nested folder")
            << 2 << "A+(B+(D){x.txt},C){y.txt} | Nouveau Dossier | Nouveau Dossier" << true;
        QTest::newRow("rename nested folder")
            << 3 << "A+(B+(){x.txt},Z){y.txt} | Nouveau Dossier | Nouveau Dossier" << true;
        QTest::newRow("delete nested folder with contents")
            << 4 << "A+(C){y.txt} | Nouveau Dossier | Nouveau Dossier" << true;
        QTest::newRow("add file after nested items")
            << 5 << "A+(B+(){x.txt},C){y.txt,z.txt} | Nouveau Dossier | Nouveau Dossier" << true;
        QTest::newRow("delete file")
            << 6 << "A+(B+(){},C){y.txt} | Nouveau Dossier | Nouveau Dossier" << true;
    }

    void redisplayFollowsEveryEdit()
    {
        QFETCH(int, edit);
        QFETCH(QString, expected);
        QFETCH(bool, rootWidgetsKept);
        showWholeSample();
        buildSample();
        // QPointers become null when their widget is deleted, so a widget that was replaced cannot
        // be taken for the old one.
        QPointer<FolderWidget> c = AppFixture::subfolder(f->root(0), 1);
        const QList<QPointer<FolderWidget>> rootsBefore{f->root(0), f->root(1), f->root(2)};

        // `b` and `bItem` are valid up to the edit alone, since case 4 deletes that folder.
        FolderStructure& b = *rootFolder(0).subfolders.at(0);
        FolderWidget* bItem = AppFixture::subfolder(f->root(0), 0);
        switch (edit) {
        case 0:
            f->click(QStringLiteral("Ajouter un Dossier Racine"));
            break;
        case 1:
            AppFixture::click(AppFixture::button(f->root(1), QStringLiteral("Supprimer")));
            break;
        case 2:
            // Written straight into the model, so the list knows nothing of it before redisplay.
            // The cases that click a button need no such call.
            b.addSubfolder("D");
            f->page()->editor()->redisplay();
            break;
        case 3:
            // The folder object stays the same and only its name changes, so its widget has to be
            // kept and show the new name.
            c->structure().name = "Z";
            f->page()->editor()->redisplay();
            break;
        case 4:
            AppFixture::click(AppFixture::button(bItem, QStringLiteral("Supprimer")));
            break;
        case 5:
            rootFolder(0).addFile("z.txt");
            f->page()->editor()->redisplay();
            break;
        case 6:
            AppFixture::click(
                AppFixture::button(AppFixture::file(bItem, 0), QStringLiteral("Supprimer")));
            break;
        }

        QCOMPARE(outline(f->page()->folderList()), expected);
        QVERIFY(wholeListOnScreen());
        QVERIFY(showsOneWidgetPerRowOnScreen(f->page()->folderList()));
        QVERIFY(laidOutTopToBottom(f->page()->folderList()));
        QCOMPARE(f->root(0), rootsBefore[0].data());
        // The first root keeps its place in every case. The third is looked for at index 2, or at
        // index 1 once the middle one is gone.
        if (rootWidgetsKept)
            QCOMPARE(f->root(2), rootsBefore[2].data());
        else
            QCOMPARE(f->root(1), rootsBefore[2].data());
        QVERIFY(c);
        // C is the last subfolder of A in every case: at index 1 as a rule, at index 0 after case
        // 4 has deleted B. Its widget must be the one from before the edit.
        QCOMPARE(AppFixture::subfolder(f->root(0), rootFolder(0).subfolders.size() - 1), c.data());
    }

    // Folders by name in the sample ("N" is the second root); nullptr stands for the roots.
    FolderStructure* folderNamed(const QString& name)
    {
        if (name.isEmpty())
            return nullptr;
        if (name == QLatin1String("N"))
            return &rootFolder(1);
        FolderStructure& a = rootFolder(0);
        // The indexes are those of the sample as built, so call this before a move changes the
        // order. Any name other than "A", "N" or "B" leads to C.
        return name == QLatin1String("A")
                   ? &a
                   : a.subfolders.at(name == QLatin1String("B") ? 0 : 1).get();
    }

    FolderWidget* itemOf(const FolderStructure* folder)
    {
        // Matches by the folder's address, not by its name, since two roots are called alike.
        // Hidden widgets are passed over, as the page may still hold one that is no longer shown.
        for (FolderWidget* item : f->page()->findChildren<FolderWidget*>())
            if (&item->structure() == folder && item->isVisibleTo(f->page()))
                return item;
        return nullptr;
    }

    void movesKeepTheMovedItem_data()
    {
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("into");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // The index counts in the destination once the moved folder has been taken out. Without B,
        // A holds C alone, and index 1 puts B after it.
        QTest::newRow("after its sibling")
            << "B"
            << "A" << 1 << "A+(C,B+(){x.txt}){y.txt} | Nouveau Dossier+(){} | Nouveau Dossier";
        QTest::newRow("out to the roots")
            << "B"
            << "" << 0 << "B+(){x.txt} | A+(C){y.txt} | Nouveau Dossier+(){} | Nouveau Dossier";
        QTest::newRow("into another open folder")
            << "B"
            << "N" << 0 << "A+(C){y.txt} | Nouveau Dossier+(B+(){x.txt}){} | Nouveau Dossier";
        // Without A two roots are left, so index 2 is the end.
        QTest::newRow("a root to the end")
            << "A"
            << "" << 2 << "Nouveau Dossier+(){} | Nouveau Dossier | A+(B+(){x.txt},C){y.txt}";
        QTest::newRow("a root with its open insides into another root")
            << "A"
            << "N" << 0 << "Nouveau Dossier+(A+(B+(){x.txt},C){y.txt}){} | Nouveau Dossier";
    }

    void movesKeepTheMovedItem()
    {
        QFETCH(QString, moved);
        QFETCH(QString, into);
        QFETCH(int, index);
        QFETCH(QString, expected);
        showWholeSample();
        buildSample();
        // The second root is opened so that a folder moved into it has a row, and so an item to
        // compare.
        AppFixture::open(f->root(1));
        // Taken before the move and used to the end: the folder object itself moves, so its
        // address still identifies it afterwards and after the undo.
        FolderStructure* folder = folderNamed(moved);
        const QPointer<FolderWidget> item = itemOf(folder);
        const QString before = outline(f->page()->folderList());
        QVERIFY(item);

        QVERIFY(f->document().moveFolder(*folder, folderNamed(into), size_t(index)));
        // Runs the pending deletions, so that a widget the move had given up would be gone before
        // the comparison.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(outline(f->page()->folderList()), expected);
        QVERIFY(wholeListOnScreen());
        // The same widget has to serve the folder at its new place, still open.
        QCOMPARE(itemOf(folder), item.data());
        QVERIFY(item->isExpanded());
        QVERIFY(showsOneWidgetPerRowOnScreen(f->page()->folderList()));
        QVERIFY(laidOutTopToBottom(f->page()->folderList()));

        // One undo must bring back the order and the open folders, again with the same widget.
        f->document().undoStack()->undo();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(outline(f->page()->folderList()), before);
        QCOMPARE(itemOf(folder), item.data());
        QVERIFY(showsOneWidgetPerRowOnScreen(f->page()->folderList()));
    }

    void aFolderCannotMoveIntoItselfOrBelow_data()
    {
        QTest::addColumn<QString>("into");
        QTest::newRow("itself") << "A";
        QTest::newRow("its child") << "B";
    }

    void aFolderCannotMoveIntoItselfOrBelow()
    {
        QFETCH(QString, into);
        buildSample();
        const QString before = outline(f->page()->folderList());
        // Building the sample may already have filled the stack, so the count is compared with
        // this value and not with zero.
        const int commands = f->document().undoStack()->count();

        // Either move would cut A off from the roots and hang it inside itself. A refusal returns
        // false, changes nothing and adds no undo step.
        QVERIFY(!f->document().moveFolder(rootFolder(0), folderNamed(into), 0));

        QCOMPARE(outline(f->page()->folderList()), before);
        QCOMPARE(f->document().undoStack()->count(), commands);
    }

    // The question sits in a chip after the name, in the theme's colours, between the name and
    // the buttons; a long one is shortened there, and given whole to a screen reader.
    void aQuestionShowsBesideTheName_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("elided");
        // Sixty letters for both the name and the question, more than the header can show, so that
        // both have to be shortened.
        const QString longText = QString(60, 'x');
        QTest::newRow("light, short") << false << "Vidéos"
                                      << "Avec vidéos ?" << false;
        QTest::newRow("dark, short") << true << "Vidéos"
                                     << "Avec vidéos ?" << false;
        QTest::newRow("light, long name and question") << false << longText << longText << true;
        QTest::newRow("dark, long name and question") << true << longText << longText << true;
    }

    void aQuestionShowsBesideTheName()
    {
        QFETCH(bool, dark);
        QFETCH(QString, name);
        QFETCH(QString, question);
        QFETCH(bool, elided);
        // toggleTheme switches from the present theme, so this counts on the fixture starting in
        // the light one; the palette check below confirms it for both values.
        if (dark)
            f->app->toggleTheme();
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        f->document().renameFolder(rootFolder(0), name.toStdString());
        f->document().setQuestion(rootFolder(0), question.toStdString());
        FolderWidget* header = f->root(0);
        // The new palette may reach the header only after some events, hence a check that is tried
        // again. The picture must not be taken before.
        QTRY_COMPARE(header->palette().color(QPalette::Window),
                     Theme::palette(dark).color(QPalette::Window));

        // Looks for the chip in the drawn picture, along the line at mid-height. Letters and
        // blended edges have other colours, so only the first and the last pixel of the exact fill
        // count.
        const QImage shown = header->grab().toImage();
        const QRgb fill = Theme::chipFill(dark).rgb();
        // Starting values for an empty span: if no pixel matches, chipRight stays -1 and the width
        // check fails, as -1 > 800 + 40 does for a header of 800 px.
        int chipLeft = shown.width();
        int chipRight = -1;
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, shown.height() / 2) == fill) {
                chipLeft = std::min(chipLeft, x);
                chipRight = x;
            }
        const QWidget* firstButton =
            AppFixture::button(header, QStringLiteral("Ajouter Sous-dossier"));
        QVERIFY2(chipRight > chipLeft + 40, "no chip drawn");
        // Compares a pixel of the picture with a widget coordinate, which agree when the device
        // pixel ratio is 1.
        QVERIFY(chipRight < firstButton->x());
        QCOMPARE(header->isTitleElided(), elided);
        QCOMPARE(header->chip().isElided(), elided);
        // text() gives the whole question even when the chip draws a shortened one.
        QCOMPARE(header->chip().text(), "si : " + question);
        QVERIFY(QAccessible::queryAccessibleInterface(header)
                    ->text(QAccessible::Description)
                    .contains("inclus si : " + question));
    }

    void menuOpensAndClosesEverything()
    {
        buildSample();
        // Gives the third root a closed folder with a file, so that opening everything has to go
        // down two levels outside A as well.
        rootFolder(2).addSubfolder("D").addFile("z.txt");
        f->page()->editor()->redisplay();
        const auto entry = [this](const QString& text) {
            for (QAction* action : f->page()->actions())
                if (action->text() == text)
                    return action;
            // The cast gives both returns of the lambda the same type, QAction*, without which its
            // return type could not be deduced.
            return static_cast<QAction*>(nullptr);
        };
        QVERIFY(entry(QStringLiteral("Tout déplier")) && entry(QStringLiteral("Tout replier")));

        entry(QStringLiteral("Tout déplier"))->trigger();
        // Empty folders are opened too: C and the second root show "+(){}".
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("A+(B+(){x.txt},C+(){}){y.txt} | Nouveau Dossier+(){} | "
                                "Nouveau Dossier+(D+(){z.txt}){}"));

        entry(QStringLiteral("Tout replier"))->trigger();
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("A | Nouveau Dossier | Nouveau Dossier"));
    }

    // The header or file row shown with that name.
    QWidget* shownItem(const QString& name)
    {
        // Headers are searched before file rows and the first match wins, so a test needs distinct
        // names. Hidden widgets are skipped, and nullptr means that no item on show has that name.
        for (TileHeader* header : f->page()->findChildren<TileHeader*>())
            if (header->isVisible() && header->title() == name)
                return header;
        for (FileRow* row : f->page()->findChildren<FileRow*>())
            if (row->isVisible() && row->text() == name)
                return row;
        return nullptr;
    }

    // Drags `dragged` over `target` and drops it at height `y`, through the events a drag
    // brings; tells whether the drop was taken, and whether a drop indicator showed.
    std::pair<bool, bool> dragAndDrop(QWidget* dragged, QWidget* target, int y)
    {
        FolderTree* tree = &f->page()->editor()->tree();
        // No real drag is running, so the tree is told by hand which widget is being dragged,
        // before the enter event, and told again at the end that nothing is.
        tree->setDragged(dragged);
        QMimeData data;
        data.setData(QStringLiteral("application/x-quimbel-item"), {});
        QDragEnterEvent enter(QPoint(60, y), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        // Read between the two events, because the indicator is hidden again once the drop is
        // done.
        const bool shown = tree->dropIndicator()->isVisible();
        QDropEvent drop(QPointF(60, y), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        tree->setDragged(nullptr);
        // Widgets given up by the drop are deleted here, so that the caller sees the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return {drop.isAccepted(), shown};
    }

    void dragAndDropMovesItems_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected");
        // The height within the target decides the place: near the top edge means before it, near
        // the bottom edge after it, and the middle of a folder means inside. B on the middle of N
        // ends up in N, while on N's top it becomes a root between A and N.
        QTest::newRow("folder into a folder") << "B"
                                              << "N"
                                              << "middle"
                                              << "A+(C){y.txt} | N+(B+(){x.txt}){} | P";
        QTest::newRow("folder before its sibling") << "C"
                                                   << "B"
                                                   << "top"
                                                   << "A+(C,B+(){x.txt}){y.txt} | N+(){} | P";
        QTest::newRow("folder after its sibling") << "B"
                                                  << "C"
                                                  << "bottom"
                                                  << "A+(C,B+(){x.txt}){y.txt} | N+(){} | P";
        QTest::newRow("root after the last root") << "A"
                                                  << "P"
                                                  << "bottom"
                                                  << "N+(){} | P | A+(B+(){x.txt},C){y.txt}";
        QTest::newRow("folder out among the roots") << "B"
                                                    << "N"
                                                    << "top"
                                                    << "A+(C){y.txt} | B+(){x.txt} | N+(){} | P";
        QTest::newRow("file into a folder") << "y.txt"
                                            << "N"
                                            << "middle"
                                            << "A+(B+(){x.txt},C){} | N+(){y.txt} | P";
        // Dropping next to a file also changes folder: x.txt leaves B and goes into A, right after
        // y.txt.
        QTest::newRow("file after another file") << "x.txt"
                                                 << "y.txt"
                                                 << "bottom"
                                                 << "A+(B+(){},C){y.txt,x.txt} | N+(){} | P";
        // An empty expected text stands for a refused drop: no indicator, no change, no undo step.
        QTest::newRow("not into itself") << "A"
                                         << "A"
                                         << "middle"
                                         << "";
        QTest::newRow("not below itself") << "A"
                                          << "B"
                                          << "middle"
                                          << "";
        // The place before C lies inside A, so this would put A into itself just as a drop on A's
        // middle would.
        QTest::newRow("not next to its own child") << "A"
                                                   << "C"
                                                   << "top"
                                                   << "";
        QTest::newRow("not a folder onto a file") << "C"
                                                  << "y.txt"
                                                  << "top"
                                                  << "";
    }

    void dragAndDropMovesItems()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(QString, where);
        QFETCH(QString, expected);
        buildSample();
        // The roots get distinct names because shownItem finds an item by its name.
        rootFolder(1).name = "N";
        rootFolder(2).name = "P";
        f->page()->editor()->redisplay();
        // Opened so that what is dropped into N shows in the outline.
        AppFixture::open(f->root(1));
        const QString before = outline(f->page()->folderList());
        const int commands = f->document().undoStack()->count();
        QWidget* on = shownItem(target);
        // Two pixels from an edge is well within the zone for before or after, whatever the height
        // of the item.
        const int y = where == QLatin1String("top")      ? 2
                      : where == QLatin1String("bottom") ? on->height() - 2
                                                         : on->height() / 2;

        const auto [taken, indicated] = dragAndDrop(shownItem(dragged), on, y);

        QCOMPARE(taken, !expected.isEmpty());
        QCOMPARE(indicated, !expected.isEmpty());
        QVERIFY(!f->page()->editor()->tree().dropIndicator()->isVisible());
        QCOMPARE(outline(f->page()->folderList()), expected.isEmpty() ? before : expected);
        // A drop that is taken makes exactly one undo step, a refused one none.
        QCOMPARE(f->document().undoStack()->count(), commands + (taken ? 1 : 0));
    }

    void deletingRemovesThatFolderNotItsNamesake()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        FolderStructure& root = rootFolder(0);
        // The folders are held by pointer, so adding the second leaves the first where it is in
        // memory, and both addresses can be compared later.
        FolderStructure* first = &root.addSubfolder("Même");
        FolderStructure* second = &root.addSubfolder("Même");
        // The file tells the two namesakes apart if the wrong one is deleted.
        second->addFile("garde.txt");
        f->page()->editor()->redisplay();
        AppFixture::open(f->root(0));

        FolderWidget* firstItem = AppFixture::subfolder(f->root(0), 0);
        QCOMPARE(&firstItem->structure(), first);
        AppFixture::click(AppFixture::button(firstItem, QStringLiteral("Supprimer")));

        QCOMPARE(root.subfolders.size(), size_t(1));
        // `first` is no longer valid here; the address left must be that of the second.
        QCOMPARE(root.subfolders[0].get(), second);
        QCOMPARE(root.subfolders[0]->files, std::vector<std::string>{"garde.txt"});
    }

    void deletingAFileRowRemovesTheFirstEqualName()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        // Files are plain strings with no identity of their own, so two equal names in one folder
        // cannot be told apart.
        rootFolder(0).files = {"a.txt", "b.txt", "a.txt"};
        f->page()->editor()->redisplay();
        AppFixture::open(f->root(0));

        AppFixture::click(
            AppFixture::button(AppFixture::file(f->root(0), 2), QStringLiteral("Supprimer")));

        // The button of the third row takes out the first "a.txt", which leaves b, a. Removal by
        // row number would have left a, b.
        QCOMPARE(rootFolder(0).files, (std::vector<std::string>{"b.txt", "a.txt"}));
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("Nouveau Dossier+(){b.txt,a.txt}"));
    }

    void closingForgetsWhatWasOpenInside()
    {
        buildSample();
        FolderWidget* a = f->root(0);
        QVERIFY(AppFixture::subfolder(a, 0)->isExpanded());

        // A point near the left end of the header, away from the buttons, so that the click opens
        // or closes the folder.
        QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!a->isExpanded());
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("A | Nouveau Dossier | Nouveau Dossier"));
        AppFixture::open(a);

        // B was open before A was closed, and comes back closed: closing a folder also drops the
        // open state of those inside it.
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("A+(B,C){y.txt} | Nouveau Dossier | Nouveau Dossier"));
    }

    void openingFromCodeShowsTheSameAsAClick()
    {
        buildSample();
        // Closes A, which also forgets that B was open, so both have to be opened again from code.
        QTest::mouseClick(f->root(0), Qt::LeftButton, {}, QPoint(20, 20));
        f->root(0)->setExpanded(true);
        AppFixture::subfolder(f->root(0), 0)->setExpanded(true);
        // A is already open here. Setting the same state once more must change nothing, and above
        // all must not close B.
        f->root(0)->setExpanded(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("A+(B+(){x.txt},C){y.txt} | Nouveau Dossier | Nouveau Dossier"));
        QVERIFY(f->root(0)->isExpanded() && AppFixture::subfolder(f->root(0), 0)->isExpanded());
        QVERIFY(showsOneWidgetPerRowOnScreen(f->page()->folderList()));
    }

    void anEmptyFolderOpensAndShowsNothing()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        AppFixture::open(f->root(0));
        // The folder counts as open even with nothing to show: "+(){}" and not the bare name.
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Nouveau Dossier+(){}"));
    }

    void headerButtonsComeInOrderInFortyPixelSlots()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        const QStringList expected{QStringLiteral("Ajouter Sous-dossier"),
                                   QStringLiteral("Ajouter Fichier"), QStringLiteral("Renommer"),
                                   QStringLiteral("Supprimer")};
        TileHeader* header = f->root(0);
        // Holds the left edge of the button before. Each one must start further right than the
        // last, and the first must leave some room at the left of the header.
        int x = 0;
        for (const QString& name : expected) {
            QAbstractButton* b = AppFixture::button(header, name);
            QVERIFY2(b, qPrintable(name));
            // The name by which the button is found is also its tooltip, so mouse users and screen
            // readers get the same words.
            QCOMPARE(b->toolTip(), name);
            QCOMPARE(b->width(), 40);
            QVERIFY2(b->x() > x, qPrintable(name));
            x = b->x();
        }
    }
};

QTEST_MAIN(TestFolderWidget)
#include "tst_folderwidget.moc"
