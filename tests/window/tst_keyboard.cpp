/*
 * Drives a fresh window through accessible press actions and synthetic key events, then reads the
 * page's folders, the open dialog and the focused widget to see what came of them. init builds the
 * fixture and cleanup drops it, so folders and focus never carry over between tests. Most steps
 * aim at whatever widget has the focus at that moment, so the order of the steps is part of what
 * is tested. Where an effect may come later the checks poll, and elsewhere they compare at once.
 */
#include "../support/AppFixture.h"

#include <QAccessibleActionInterface>
#include <QMenu>

// The window used without a mouse: every control has a name a screen reader can announce,
// its press action works, and the keyboard alone reaches and operates everything.
class TestKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // Goes through the accessibility interface, as assistive tools do, instead of sending a mouse
    // event. A failed QVERIFY returns from this helper only: the failure is recorded, but the
    // calling test runs on.
    static void press(QWidget* w)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    // Presses `key` until `target` has the focus; fails after a full round.
    static void pressTo(QWidget* target, Qt::Key key)
    {
        // The focused widget is asked for anew each round, since each key may move it. No key is
        // sent when the target already has the focus. Something must hold the focus on entry, for
        // the key is sent to it.
        for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // Presses Tab until `target` has the focus; fails after a full round.
    static void tabTo(QWidget* target)
    {
        // Unlike pressTo, this works with nothing focused, as in a new window: the first Tab then
        // goes to the target's window.
        for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : target->window(),
                            Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
    }

private slots:
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    void everyControlHasAName()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        // The file is put in the structure directly, not through a button, so redisplay is called
        // for the tree to show it.
        f->page()->folders()[0]->addFile("a.txt");
        f->page()->editor()->redisplay();
        AppFixture::open(f->root(0));
        AppFixture::click(AppFixture::button(f->root(0), QStringLiteral("Ajouter Fichier")));

        QStringList names;
        for (QWidget* w : f->app->findChildren<QWidget*>()) {
            // The TabFocus bit is also part of StrongFocus and WheelFocus, so the test keeps
            // widgets of those policies too. Controls hidden within the window are passed over.
            if (!w->isVisibleTo(f->app.get()) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            const QString name = AppFixture::accessibleName(w);
            QVERIFY2(!name.isEmpty(), w->metaObject()->className());
            names << name;
        }
        // The loop above would pass if a control were missing altogether. This list makes sure
        // that the buttons of the page, of a folder and of the open dialog were really met.
        for (const char* expected :
             {"Sélectionner un Répertoire Racine", "Changer de thème", "Ajouter un Dossier Racine",
              "Créer la Structure", "Nouveau Dossier", "Ajouter Sous-dossier", "Ajouter Fichier",
              "Renommer", "Supprimer", "Nom du Fichier (avec extension)", "Annuler", "Ajouter"})
            QVERIFY2(names.contains(QString::fromUtf8(expected)), expected);
    }

    // F10 opens the menu on its first entry, as on Windows; Escape closes it.
    void f10OpensTheMenu()
    {
        QTest::keyClick(f->app.get(), Qt::Key_F10);
        QMenu* menu = nullptr;
        // The assignment sits inside the polled condition, so `menu` holds the popup as soon as
        // one is there. The cast gives null for a popup of another kind, and the wait goes on.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(menu->accessibleName(), QStringLiteral("Menu"));
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->text(), QStringLiteral("Nouveau"));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void pressActionsWork()
    {
        // A press action animates a click, which lands a moment later.
        press(AppFixture::button(f->app.get(), QStringLiteral("Ajouter un Dossier Racine")));
        QTRY_COMPARE(f->page()->folders().size(), size_t(1));
        press(f->root(0));
        QTRY_VERIFY(f->root(0)->isExpanded());
        press(AppFixture::button(f->root(0), QStringLiteral("Ajouter Fichier")));
        QTRY_VERIFY(f->dialog());
        // The name field was left untouched, so the file expected below has an empty name: one
        // entry, "".
        press(f->dialog()->confirmButton());
        QTRY_COMPARE(f->page()->folders()[0]->files, std::vector<std::string>{""});
    }

    void tabFollowsTheReadingOrder()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        f->page()->folders()[0]->addFile("a.txt");
        f->page()->editor()->redisplay();
        AppFixture::open(f->root(0));
        QStringList order;
        QAbstractButton* start =
            AppFixture::button(f->app.get(), QStringLiteral("Sélectionner un Répertoire Racine"));
        start->setFocus();
        // The focus begins on `start`, so the condition can only be tested after a first Tab. The
        // limit of 40 ends the loop if the focus never comes back round.
        do {
            order << AppFixture::accessibleName(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } while (QApplication::focusWidget() != start && order.size() < 40);

        // The tree is one stop, whatever it holds.
        const QStringList expected = QStringList{"Sélectionner un Répertoire Racine",
                                                 "Nouveau Dossier",
                                                 "Ajouter un Dossier Racine",
                                                 "Vérifier",
                                                 "Créer la Structure",
                                                 "Développé par l'équipe Quimbel",
                                                 "Annuler la dernière action",
                                                 "Menu",
                                                 "Changer de thème"};
        QCOMPARE(order, expected);
    }

    void keyboardAloneBuildsATree()
    {
        tabTo(AppFixture::button(f->app.get(), QStringLiteral("Ajouter un Dossier Racine")));
        // A key click on a button acts at once, so the next line compares without polling, unlike
        // after a press action.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f->page()->folders().size(), size_t(1));

        tabTo(f->root(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(f->root(0)->isExpanded());

        // Tab treats the tree as a single stop, so the buttons inside it are reached with the
        // Right arrow.
        pressTo(AppFixture::button(f->root(0), QStringLiteral("Ajouter Fichier")), Qt::Key_Right);
        // Key_Enter is the key of the numeric pad, distinct from the Key_Return used above. Both
        // have to work.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTRY_VERIFY(f->dialog());
        tabTo(f->dialog()->field()->lineEdit());
        QTest::keyClicks(QApplication::focusWidget(), "plan.txt");
        tabTo(f->dialog()->confirmButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f->page()->folders()[0]->files, std::vector<std::string>{"plan.txt"});

        // The new file has the focus.
        pressTo(AppFixture::button(AppFixture::file(f->root(0), 0), QStringLiteral("Renommer")),
                Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(f->dialog());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Objects given to deleteLater go only when their deferred event is handled, and the test
        // does not return to the event loop here. Without this line a closed dialog could still be
        // found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f->dialog());
        QCOMPARE(QApplication::focusWidget(),
                 AppFixture::button(AppFixture::file(f->root(0), 0), QStringLiteral("Renommer")));

        // The focus is on a button of the file. Home moves it back so that pressing Right, the one
        // direction pressTo uses here, comes to the root's own delete button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        pressTo(AppFixture::button(f->root(0), QStringLiteral("Supprimer")), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(f->page()->folders().empty());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
