/*
 * Checks the folder list at two levels: the table of rows computed from a tree and its open
 * folders, then the live list inside the application. Apart from the row table test, which works
 * on folders of its own, the tests fill the page through buildOpenTree, act by scrolling, keys,
 * clicks or drag events, and compare rows, widgets and focus. Some edits go straight into the
 * model, and redisplay then brings the list up to date. Row numbers tie the two sides together:
 * rows() holds the layout in content pixels, and rowOf leads from a widget back to its row.
 */
#include "../support/AppFixture.h"
#include "editor/FolderTree.h"
#include "editor/TreeRows.h"
#include "layout/base/AppSettings.h"
#include "tree/TreeWalk.h"

#include <QAction>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>

// The list as rows: what it shows of a big tree, the widgets it keeps while scrolling, and
// the focus going through items that were off screen.
class TestFolderList : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // Asked from the page at each call, so it still gives the right list after a test has replaced
    // the fixture.
    FolderList* list() const { return f->page()->folderList(); }

    // `roots` roots of `folders` subfolders with `files` files each, all open.
    void buildOpenTree(int roots, int folders, int files)
    {
        // The click appends a root, hence back(). The rest is written straight into the model, so
        // redisplay has to come before expandAll for the list to know the new folders. With 1
        // root, 20 subfolders and 2 files, the open tree has 1 + 20 × (1 + 2 + 1) + 1 = 82 rows,
        // counting one foot for each folder.
        for (int r = 0; r < roots; ++r) {
            f->click(QStringLiteral("Ajouter un Dossier Racine"));
            FolderStructure& root = *f->page()->folders().back();
            root.name = "R" + std::to_string(r);
            for (int i = 0; i < folders; ++i) {
                FolderStructure& sub = root.addSubfolder("S" + std::to_string(i));
                for (int j = 0; j < files; ++j)
                    sub.addFile("f" + std::to_string(j) + ".txt");
            }
        }
        f->page()->editor()->redisplay();
        list()->expandAll(true);
    }

    // The focused item, and whether it stands whole inside the list's viewport.
    QWidget* focusedInView() const
    {
        // geometry() is relative to the parent widget, so the comparison holds for an item that is
        // a direct child of the viewport, not for a button inside one. No focus and an item cut by
        // an edge both give nullptr.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !list()->viewport()->rect().contains(focus->geometry()))
            return nullptr;
        return focus;
    }

private slots:
    // Qt Test calls this before each test function and again for each of its data rows, so no tree
    // or scroll position passes from one run to the next.
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    void rowsFollowTheTreeAndItsOpenFolders()
    {
        Folders roots;
        roots.push_back(std::make_unique<FolderStructure>("A"));
        FolderStructure& b = roots[0]->addSubfolder("B");
        b.addFile("x.txt");
        roots[0]->addFile("y.txt");
        roots.push_back(std::make_unique<FolderStructure>("C"));
        OpenFolders open;
        // B stays closed, so x.txt must get no row, though B itself still has a header and a foot.
        open.set(*roots[0], true);
        TreeRows rows;
        rows.build(roots, open);

        using K = TreeRow::Kind;
        // Each top is the sum of the heights before it: 65 for a folder header, 48 for a file, 11
        // for a foot. So y.txt starts at 65 + 65 + 11 = 141 and C at 141 + 48 + 11 = 200. A foot's
        // parent is the header row of its own folder, as for B's foot with parent 1, and
        // subfolders come before files.
        const std::vector<std::tuple<K, int, std::string, int, int>> expected{
            // kind, depth, folder, parent, top
            {K::Folder, 0, "A", -1, 0}, {K::Folder, 1, "B", 0, 65}, {K::Foot, 1, "B", 1, 130},
            {K::File, 0, "A", 0, 141},  {K::Foot, 0, "A", 0, 189},  {K::Folder, 0, "C", -1, 200},
            {K::Foot, 0, "C", 5, 265}};
        QCOMPARE(rows.size(), int(expected.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const auto& [kind, depth, name, parent, top] = expected[std::size_t(i)];
            QCOMPARE(rows[i].kind, kind);
            QCOMPARE(rows[i].depth, depth);
            QCOMPARE(rows[i].folder->name, name);
            QCOMPARE(rows[i].parent, parent);
            QCOMPARE(rows[i].y, top);
        }
        QCOMPARE(rows.height(), 276);
        QCOMPARE(rows[0].foot, 4);
        QCOMPARE(rows.find(ItemKey::ofFile(*roots[0], 0)), 3);
        QCOMPARE(rows.find(ItemKey::ofFolder(b)), 1);
        // A has one file, so index 1 names nothing and no row is found.
        QCOMPARE(rows.find(ItemKey::ofFile(*roots[0], 1)), -1);
        QCOMPARE(rows.step(1, 1), 3);  // past B's foot to y.txt
        QCOMPARE(rows.step(3, 1), 5);  // past A's foot to C
        QCOMPARE(rows.step(5, 1), -1); // nothing after C
        QCOMPARE(rows.step(0, -1), -1);
        QCOMPARE(rows.rowAt(0), 0);
        // B's foot covers 130 to 140, and 141 already belongs to y.txt. A height past the end
        // gives the last row instead of -1.
        QCOMPARE(rows.rowAt(140), 2);
        QCOMPARE(rows.rowAt(141), 3);
        QCOMPARE(rows.rowAt(10000), 6);
    }

    void aBigOpenTreeHasWidgetsOnlyOnScreen_data()
    {
        QTest::addColumn<double>("scrolled");
        QTest::newRow("top") << 0.0;
        QTest::newRow("middle") << 0.5;
        QTest::newRow("bottom") << 1.0;
    }

    void aBigOpenTreeHasWidgetsOnlyOnScreen()
    {
        QFETCH(double, scrolled);
        buildOpenTree(20, 10, 10); // 20 + 200 folders, 2,000 files
        QScrollBar* bar = list()->verticalScrollBar();
        bar->setValue(int(bar->maximum() * scrolled));

        QVERIFY(showsOneWidgetPerRowOnScreen(list()));
        // The lowest rows that carry a widget are files, 48 px apart, so height / 48 of them fit,
        // and two more may be cut by the edges. A viewport of 500 px allows 10 + 2 = 12 items.
        QVERIFY(shownItems(list()).size() <= std::size_t(list()->viewport()->height() / 48 + 2));
        // 20 × 10 × 10 files must still be listed, although few of them have a widget.
        QCOMPARE(outline(list()).count(QLatin1String(".txt")), 2000);
    }

    // Scrolled away with the wheel or the bar, the focused item keeps its widget and the focus;
    // the keys bring it back into view.
    void theFocusedItemOutlivesScrolling()
    {
        buildOpenTree(3, 10, 10);
        QPointer<FolderWidget> first = f->root(0);
        first->setFocus();
        list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum());
        // Runs pending deleteLater calls now; otherwise a widget already given up would still look
        // alive to the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first);
        QCOMPARE(QApplication::focusWidget(), first.data());

        QTest::keyClick(first, Qt::Key_Down);

        QCOMPARE(AppFixture::accessibleName(QApplication::focusWidget()), QStringLiteral("S0"));
        // S0 is the second row, 65 px down, so a list that really came back stands near its top.
        QVERIFY(list()->verticalScrollBar()->value() < 100);
        QVERIFY(showsOneWidgetPerRowOnScreen(list()));
    }

    void arrowsGoOnToItemsBelowTheScreen()
    {
        buildOpenTree(1, 30, 0);
        // The lowest item on screen is found by position, since the order of shownItems is not
        // relied on.
        QWidget* last = nullptr;
        for (QWidget* w : shownItems(list()))
            if (!last || w->y() > last->y())
                last = w;
        QWidget* button = AppFixture::button(last, QStringLiteral("Supprimer"));
        button->setFocus();
        // The row number is taken before the key, which scrolls the list. The key is sent to a
        // button inside the item, and must move on from the item's row all the same.
        const int row = list()->rowOf(last);

        QTest::keyClick(button, Qt::Key_Down);

        QWidget* focus = QApplication::focusWidget();
        QCOMPARE(list()->rowOf(focus), list()->rows().step(row, 1));
        QVERIFY(list()->viewport()->rect().contains(focus->geometry()));
        // Going back up lands on the item itself, not on the button that had the focus before.
        QTest::keyClick(focus, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), last);
    }

    // A press on a row that stands partly below the list's edge must not scroll it away from
    // under the pointer: the release lands on the same button, which acts.
    void aButtonOfAPartlyHiddenRowActsOnTheFirstClick_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("folder") << false;
        QTest::newRow("file") << true;
    }

    void aButtonOfAPartlyHiddenRowActsOnTheFirstClick()
    {
        QFETCH(bool, file);
        buildOpenTree(1, 20, 2);
        const TreeRows& rows = list()->rows();
        // Of the 82 rows, row 41 is the header of S10 (1 + 4 × 10) and row 42 its first file, so
        // the search ends at once or one row further, far from both ends of the list.
        int row = rows.size() / 2;
        while (rows[row].kind != (file ? TreeRow::Kind::File : TreeRow::Kind::Folder))
            ++row;
        QWidget* item = list()->revealRow(row);
        // Only the top 45 px of the item stand inside the list.
        const int below =
            item->mapTo(list()->viewport(), QPoint()).y() + 45 - list()->viewport()->height();
        QScrollBar* bar = list()->verticalScrollBar();
        // Scrolling by `below` moves the item up by as much. With its top at 100 in a viewport of
        // 500 px, below is -355, and the item goes down to 455, leaving 45 px inside. The next
        // check would catch a bar stopped by its range.
        bar->setValue(bar->value() + below);
        QCOMPARE(item->mapTo(list()->viewport(), QPoint()).y() + 45, list()->viewport()->height());
        QAbstractButton* remove = AppFixture::button(item, QStringLiteral("Supprimer"));
        // Events go to the window at a fixed point, so Qt picks the widget under it. Sent to the
        // button directly, the release would reach it even after an unwanted scroll.
        const QPoint at = remove->mapTo(f->app.get(), remove->rect().center());
        QVERIFY(list()->viewport()->rect().contains(
            remove->mapTo(list()->viewport(), remove->rect().center())));
        const int before = int(countItems(f->page()->folders()));

        QTest::mousePress(f->app->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(f->app->windowHandle(), Qt::LeftButton, {}, at);

        // A folder goes with its two files, hence 3 items.
        QCOMPARE(int(countItems(f->page()->folders())), before - (file ? 1 : 3));
    }

    void draggingNearTheBottomEdgeScrollsUntilTheDragEnds()
    {
        buildOpenTree(1, 30, 0);
        QScrollBar* bar = list()->verticalScrollBar();
        QWidget* viewport = list()->viewport();
        QWidget* target = nullptr;
        QPoint at;
        // The point may fall in a gap between items, so the search climbs through the lowest 31
        // pixels until it meets one. childAt gives the deepest widget, and the inner loop goes up
        // from there to the viewport's direct child.
        for (int y = viewport->height() - 1; !target && y > viewport->height() - 32; --y) {
            at = QPoint(60, y);
            target = viewport->childAt(at);
            while (target && target->parentWidget() != viewport)
                target = target->parentWidget();
        }
        QVERIFY(target);
        QWidget* dragged = f->root(0);
        dragged->setFocus(); // as a drag does, so that it keeps its widget off screen
        f->page()->editor()->tree().setDragged(dragged);
        QMimeData data;
        data.setData(QStringLiteral("application/x-quimbel-item"), {});
        QDragEnterEvent enter(target->mapFrom(viewport, at), Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);

        // The scrolling is driven by a timer, so the test runs the event loop until the bar has
        // moved.
        QTRY_VERIFY(bar->value() > 0);
        f->page()->editor()->tree().setDragged(nullptr);
        QTest::qWait(120); // the next tick sees the drag is over
        const int stopped = bar->value();
        QTest::qWait(120);
        QCOMPARE(bar->value(), stopped);
    }

    void revealOpensTheFoldersAboveAndFocusesTheItem_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("a file") << true;
        QTest::newRow("a folder") << false;
    }

    void revealOpensTheFoldersAboveAndFocusesTheItem()
    {
        QFETCH(bool, file);
        buildOpenTree(3, 10, 10);
        FolderStructure& last = *f->page()->folders()[2];
        // A third level, R2 / S9 / T / deep.txt, so that several closed folders stand above the
        // item.
        FolderStructure& deep = last.subfolders[9]->addSubfolder("T");
        deep.addFile("deep.txt");
        f->page()->editor()->redisplay();
        list()->expandAll(false);
        const ItemKey key = file ? ItemKey::ofFile(deep, 0) : ItemKey::ofFolder(deep);

        f->page()->editor()->reveal(key);

        QVERIFY(list()->rows().find(key) >= 0);
        QVERIFY(focusedInView());
        QCOMPARE(list()->rowOf(focusedInView()), list()->rows().find(key));
        QVERIFY(list()->isOpen(last) && list()->isOpen(*last.subfolders[9]));
        // Revealing opens what is above the item, not the item: T is open when its file is sought,
        // and stays closed when T itself is.
        QCOMPARE(list()->isOpen(deep), file);
        QVERIFY(!list()->isOpen(*f->page()->folders()[0]));
        QVERIFY(showsOneWidgetPerRowOnScreen(list()));
    }

    void addingIntoAClosedFolderOpensItOntoTheNewItem_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("subfolder") << "Ajouter Sous-dossier"
                                   << "Neuf";
        QTest::newRow("file") << "Ajouter Fichier"
                              << "neuf.txt";
    }

    void addingIntoAClosedFolderOpensItOntoTheNewItem()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        buildOpenTree(2, 1, 1);
        list()->expandAll(false);
        FolderWidget* last = f->root(1);

        AppFixture::click(AppFixture::button(last, button));
        f->confirmDialog(name);

        QVERIFY(list()->isOpen(*f->page()->folders()[1]));
        QVERIFY(focusedInView());
        QCOMPARE(AppFixture::accessibleName(focusedInView()), name);
    }

    // An add leaves the list where it was under the pointer: a second click at the same place
    // adds to the same folder, even where the new item has no room to show below its header.
    void twoAddsAtOnePlaceLandInOneFolder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("subfolders") << "Ajouter Sous-dossier";
        QTest::newRow("files") << "Ajouter Fichier";
    }

    void twoAddsAtOnePlaceLandInOneFolder()
    {
        QFETCH(QString, button);
        buildOpenTree(1, 20, 2);
        FolderStructure& target = *f->page()->folders()[0]->subfolders[10];
        FolderWidget* header = list()->reveal(target);
        QScrollBar* bar = list()->verticalScrollBar();
        // Puts the header's top 80 px above the bottom edge. With header rows 65 px high, 15 px
        // are left below it, too few for the new item.
        bar->setValue(bar->value() + header->mapTo(list()->viewport(), QPoint()).y() -
                      (list()->viewport()->height() - 80));
        QAbstractButton* add = AppFixture::button(header, button);
        const QPoint at = add->mapTo(f->app.get(), add->rect().center());
        const auto headerTop = [&] {
            return list()->screenTop(list()->rows().find(ItemKey::ofFolder(target)));
        };
        const std::optional<int> before = headerTop();
        // Two empty optionals compare equal, so without this check the last comparison could pass
        // with the header off screen.
        QVERIFY(before);

        for (const QString& name : {QStringLiteral("un"), QStringLiteral("deux")}) {
            QTest::mouseClick(f->app->windowHandle(), Qt::LeftButton, {}, at);
            f->confirmDialog(name);
        }

        if (button == "Ajouter Sous-dossier") {
            QCOMPARE(target.subfolders.size(), std::size_t(2));
            QCOMPARE(target.subfolders[1]->name, std::string("deux"));
        } else {
            // Both names must follow the two files already there, in the order of the clicks.
            QCOMPARE(target.files, (std::vector<std::string>{"f0.txt", "f1.txt", "un", "deux"}));
        }
        QCOMPARE(headerTop(), before);
    }

    // « Affichage compact »: rows of 40 px and no gap between the cards, so that many more fit,
    // kept for the next start.
    void compactDisplayFitsMoreRows()
    {
        buildOpenTree(1, 20, 2);
        const auto rowsOnScreen = [this] {
            // Works in content pixels, whatever the scroll position: the index of the row that
            // would cross the bottom edge with the list at its top, feet included.
            return list()->rows().rowAt(list()->viewport()->height());
        };
        const int usual = rowsOnScreen();
        QAction* compact = nullptr;
        for (QAction* action : f->page()->findChildren<QAction*>())
            if (action->text() == QStringLiteral("Affichage compact"))
                compact = action;
        QVERIFY(compact && compact->isCheckable() && !compact->isChecked());

        compact->trigger();

        QCOMPARE(list()->rows()[1].y - list()->rows()[0].y, 41); // a header: 1 px and 40
        QVERIFY2(rowsOnScreen() >= usual * 3 / 2,
                 qPrintable(QStringLiteral("%1 against %2").arg(rowsOnScreen()).arg(usual)));
        // The new fixture is built before the old one is destroyed, and `compact` dangles from
        // here on. Its list must take up the stored choice by itself.
        f = std::make_unique<AppFixture>();
        QCOMPARE(list()->metrics().file, 40);
        // Removes the stored choice, so that the tests that follow start with the usual heights.
        AppSettings::open()->remove(QStringLiteral("affichage/compact"));
    }

    void droppingOntoAClosedFolderOpensItOntoTheDroppedItem()
    {
        buildOpenTree(3, 3, 3);
        list()->expandAll(false);
        FolderStructure& first = *f->page()->folders()[0]->subfolders[0];
        FolderStructure& last = *f->page()->folders()[2];
        f->page()->editor()->reveal(ItemKey::ofFile(first, 0));
        // Revealing the file gave it the focus, so the focused widget is the row to drag.
        QWidget* dragged = QApplication::focusWidget();
        f->page()->editor()->tree().setDragged(dragged);
        FolderWidget* target = list()->reveal(last);
        QMimeData data;
        data.setData(QStringLiteral("application/x-quimbel-item"), {});
        QDragEnterEvent enter(target->rect().center(), Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(target->rect().center(), Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);

        QApplication::sendEvent(target, &drop);
        f->page()->editor()->tree().setDragged(nullptr);

        // buildOpenTree puts files in the subfolders alone, so R2 had none of its own and the
        // dropped one stands at index 0.
        QCOMPARE(last.files, std::vector<std::string>{"f0.txt"});
        QVERIFY(list()->isOpen(last));
        QVERIFY(focusedInView());
        QCOMPARE(list()->rowOf(focusedInView()), list()->rows().find(ItemKey::ofFile(last, 0)));
    }

    void deletingAnOpenFolderDropsItsRowsAndItsWidgets()
    {
        buildOpenTree(2, 10, 10);
        QPointer<FolderWidget> gone = AppFixture::subfolder(f->root(0), 0);
        QVERIFY(gone);

        AppFixture::click(AppFixture::button(gone, QStringLiteral("Supprimer")));

        // The widget may be deleted at once or later from the event loop; until then it has to be
        // hidden.
        QVERIFY(!gone || !gone->isVisible());
        // 2 × 10 × 10 files, less the ten of the deleted folder.
        QCOMPARE(outline(list()).count(QLatin1String(".txt")), 190);
        QVERIFY(showsOneWidgetPerRowOnScreen(list()));
        QCOMPARE(AppFixture::accessibleName(QApplication::focusWidget()), QStringLiteral("S1"));
    }
};

QTEST_MAIN(TestFolderList)
#include "tst_folderlist.moc"
