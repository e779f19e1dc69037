/*
 * Plays a user's session against the real window: clicks go in by button text, and results are
 * read from labels, the message bar, the outline of the folder list and a temporary directory on
 * the real disk. Qt Test runs init and cleanup around each test function and each data row, so no
 * state passes from one to the next. The folder chooser and the link opener are fakes, and a test
 * sets their answers before the click that uses them. Creating the tree may end after the click
 * returns, so tests start it through one helper that waits. Where a test edits the model directly,
 * it redisplays the editor before going on.
 */
#include "../support/AppFixture.h"
#include "../support/TestFiles.h"
#include "widgets/HeaderBar.h"
#include "window/CreditFooter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using testfiles::entriesBelow;

namespace
{

// Reads a painted pixel, so it tests what reaches the screen and not what the palette promises.
// The point indexes the grabbed image, which matches widget coordinates only at a device pixel
// ratio of 1.
QColor colourAt(QWidget* w, QPoint at)
{
    return w->grab().toImage().pixelColor(at);
}

} // namespace

// The home page as a user meets it: choosing the root, adding and deleting root folders,
// creating the tree on disk, the messages, the theme switch and the footer.
class TestHomePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    // Implicit destruction would run in reverse order and delete this directory before the
    // application, so cleanup resets both by hand.
    std::unique_ptr<QTemporaryDir> disk;

    // Every new root gets the same default name, « Nouveau Dossier ». Tests that need to tell
    // roots apart on disk rename them afterwards.
    void addRoots(int n)
    {
        for (int i = 0; i < n; ++i)
            f->click(QStringLiteral("Ajouter un Dossier Racine"));
    }

    // Presses « Créer la Structure » and waits for the run to end.
    void create()
    {
        // The spy must exist before the click, or a run that ends inside the click would go
        // unrecorded.
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->click(QStringLiteral("Créer la Structure"));
        // wait() counts only signals that arrive after it is called. For a run already over it
        // would sit out the 20 seconds and fail, hence the busy check first.
        if (f->page()->isBusy())
            QVERIFY(finished.wait(20000));
        // A failed QVERIFY returns from this helper only. The failure is recorded, but the calling
        // test carries on with its next line.
        QVERIFY(!f->page()->isBusy());
    }

    // Returns the text of the first matching label that would be visible if the window were shown.
    // With no such label it returns a null string, which compares equal to an empty one.
    QString directoryLine() const
    {
        for (QLabel* label : f->page()->findChildren<QLabel*>())
            if (label->isVisibleTo(f->app.get()) &&
                label->text().startsWith(QStringLiteral("Répertoire sélectionné")))
                return label->text();
        return {};
    }

private slots:
    void init()
    {
        f = std::make_unique<AppFixture>();
        disk = std::make_unique<QTemporaryDir>();
        QVERIFY(disk->isValid());
    }
    void cleanup()
    {
        // The application goes first, while the directory it may have been pointed at still
        // exists.
        f.reset();
        disk.reset();
    }

    void startsEmptyInTheLightTheme()
    {
        QVERIFY(!f->app->isDarkMode());
        QVERIFY(f->page()->folders().empty());
        QCOMPARE(directoryLine(), QString());
        QCOMPARE(f->page()->folderList()->rows().size(), 0);
        // focusWidget() is null while no window of the application is active, so this check also
        // needs a platform that activates the window.
        QCOMPARE(
            QApplication::focusWidget(),
            AppFixture::button(f->app.get(), QStringLiteral("Sélectionner un Répertoire Racine")));
    }

    void creatingWithoutADirectoryWarnsAndCreatesNothing()
    {
        // With two folders waiting, an empty disk can only mean that the missing directory stopped
        // the run.
        addRoots(2);
        create();
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Veuillez sélectionner un répertoire racine."));
        QCOMPARE(entriesBelow(disk->path()), QStringList());
    }

    // An empty folder list counts as a success, with the same message as a run that made
    // something.
    void creatingWithNoFoldersSucceedsAndCreatesNothing()
    {
        f->chooseDirectory(disk->path());
        create();
        QCOMPARE(f->messages()->currentMessage(), QStringLiteral("Structure créée avec succès !"));
        QCOMPARE(entriesBelow(disk->path()), QStringList());
    }

    // The message bar lies over the foot of the window, not over the buttons above it.
    void theButtonsStayUsableWhileAMessageShows()
    {
        // No directory is chosen, so this run leaves its warning on display, which is all the test
        // needs.
        create();
        QVERIFY(!f->messages()->currentMessage().isEmpty());
        for (const QString& name :
             {QStringLiteral("Ajouter un Dossier Racine"), QStringLiteral("Créer la Structure")}) {
            QAbstractButton* b = AppFixture::button(f->app.get(), name);
            // childAt gives the topmost visible widget at the centre of the button. If the message
            // bar covered that point, the hit would be the bar and the comparison would fail.
            QWidget* hit = f->app->childAt(b->mapTo(f->app.get(), b->rect().center()));
            QCOMPARE(hit, b);
        }
    }

    void chosenDirectoryIsShownAndKeptWhenTheChooserIsCancelled()
    {
        f->chooseDirectory(disk->path());
        QCOMPARE(directoryLine(), QStringLiteral("Répertoire sélectionné : ") +
                                      QDir::toNativeSeparators(disk->path()));

        // An empty optional stands for a chooser closed without a choice.
        f->chooser.answers.push_back(std::nullopt);
        f->click(QStringLiteral("Sélectionner un Répertoire Racine"));

        // One opening comes from chooseDirectory and one from the click, which proves that the
        // cancelled chooser really was shown.
        QCOMPARE(f->chooser.opened, 2);
        QCOMPARE(*f->page()->selectedDirectory(), QDir::toNativeSeparators(disk->path()));
        QCOMPARE(directoryLine(), QStringLiteral("Répertoire sélectionné : ") +
                                      QDir::toNativeSeparators(disk->path()));
    }

    void aFailingChooserIsLoggedAndChangesNothing()
    {
        f->chooseDirectory(disk->path());
        f->chooser.fails = true;
        // The expected message has to be announced before the click. Qt Test also fails the test
        // if it never arrives, so this line checks the logging as well as silencing it.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("folder chooser unavailable"));
        f->click(QStringLiteral("Sélectionner un Répertoire Racine"));
        QCOMPARE(*f->page()->selectedDirectory(), QDir::toNativeSeparators(disk->path()));
    }

    void deletingTheSecondOfThreeNamesakesRemovesExactlyIt()
    {
        // The three roots share one name, so only their addresses can show which one went. The
        // pointers are compared and never dereferenced after the deletion.
        addRoots(3);
        const FolderStructure* first = f->page()->folders()[0].get();
        const FolderStructure* third = f->page()->folders()[2].get();
        // A QPointer turns null when its widget is destroyed. The last comparison therefore also
        // fails if the list rebuilds its rows instead of keeping the third one.
        QPointer<FolderWidget> thirdItem = f->root(2);

        AppFixture::click(AppFixture::button(f->root(1), QStringLiteral("Supprimer")));

        QCOMPARE(f->page()->folders().size(), size_t(2));
        QCOMPARE(f->page()->folders()[0].get(), first);
        QCOMPARE(f->page()->folders()[1].get(), third);
        QCOMPARE(f->root(1), thirdItem.data());
    }

    void aRootAddedAfterARunIsCreatedByTheNextRunOnly()
    {
        f->chooseDirectory(disk->path());
        addRoots(1);
        create();
        QCOMPARE(entriesBelow(disk->path()), QStringList{"Nouveau Dossier/"});
        // A file put there by the user shows whether the next run leaves an existing folder and
        // its contents alone.
        QFile kept(disk->filePath("Nouveau Dossier/notes.txt"));
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("gardé") > 0);
        kept.close();

        addRoots(1);
        f->page()->folders()[1]->name = "Deuxième";
        // The name was changed in the model behind the widgets' back, so the editor has to be told
        // to show it.
        f->page()->editor()->redisplay();
        // Adding and renaming a root touches only the model: the disk still holds what the first
        // run made plus the user's file.
        QCOMPARE(entriesBelow(disk->path()),
                 (QStringList{"Nouveau Dossier/", "Nouveau Dossier/notes.txt"}));
        create();

        QCOMPARE(entriesBelow(disk->path()),
                 (QStringList{"Deuxième/", "Nouveau Dossier/", "Nouveau Dossier/notes.txt"}));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(kept.readAll()), QStringLiteral("gardé"));
    }

    void aFailingRunSaysWhereItStoppedAndTheWindowStaysUsable()
    {
        f->chooseDirectory(disk->path());
        addRoots(3);
        f->page()->folders()[0]->name = "Avant";
        f->page()->folders()[1]->name = "Bloqué";
        // The empty file name is what makes the run fail, at a known place in the second of three
        // roots.
        f->page()->folders()[1]->addFile("");
        f->page()->folders()[2]->name = "Après";
        f->page()->editor()->redisplay();

        create();

        // The reported path ends in a separator because the empty file name adds nothing after the
        // folder.
        const QString failed = QDir::toNativeSeparators(disk->path() + "/Bloqué/");
        QCOMPARE(f->messages()->currentMessage(), QStringLiteral("Échec de la création : ") +
                                                      failed +
                                                      QStringLiteral(" — nom de fichier vide"));
        // Roots are created in order and a failure does not roll back. « Avant » is complete, «
        // Bloqué » was made before its file failed, and « Après » was never reached.
        QCOMPARE(entriesBelow(disk->path()), (QStringList{"Avant/", "Bloqué/"}));
        QCOMPARE(f->page()->folders().size(), size_t(3));
        // The failed run leaves the model as it was, faulty name included, so the user can still
        // correct it.
        QCOMPARE(f->page()->folders()[1]->files, std::vector<std::string>{""});

        addRoots(1);
        QCOMPARE(f->page()->folders().size(), size_t(4));
    }

    // The first run warns about the missing directory and the second succeeds while that warning
    // is still up, so the success message has to queue. This holds only if the steps up to the
    // queue checks take less than displayMs.
    void messagesWaitForTheirTurn()
    {
        create();
        f->chooseDirectory(disk->path());
        create();
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Veuillez sélectionner un répertoire racine."));
        QCOMPARE(f->messages()->waiting().size(), 1);
        QCOMPARE(f->messages()->waiting().head(), QStringLiteral("Structure créée avec succès !"));
        // Each message gets its own full display time, so each wait allows displayMs plus a second
        // of slack.
        QTRY_COMPARE_WITH_TIMEOUT(f->messages()->currentMessage(),
                                  QStringLiteral("Structure créée avec succès !"),
                                  MessageBar::displayMs + 1000);
        QTRY_COMPARE_WITH_TIMEOUT(f->messages()->currentMessage(), QString(),
                                  MessageBar::displayMs + 1000);
    }

    void switchingTheThemeTwiceKeepsEverything()
    {
        f->chooseDirectory(disk->path());
        addRoots(2);
        // addSubfolder returns the new folder, so a.txt lands inside « Sous » and not in the root.
        f->page()->folders()[0]->addSubfolder("Sous").addFile("a.txt");
        f->page()->editor()->redisplay();
        AppFixture::open(f->root(0));
        AppFixture::open(AppFixture::subfolder(f->root(0), 0));
        // In an outline, + marks an open item, followed by its subfolders in parentheses and its
        // files in braces; a bar separates roots. A closed item shows its name alone.
        const QString before = outline(f->page()->folderList());
        const QString themeButton = QStringLiteral("Changer de thème");

        f->click(themeButton);
        QVERIFY(f->app->isDarkMode());
        f->click(themeButton);

        QVERIFY(!f->app->isDarkMode());
        QCOMPARE(outline(f->page()->folderList()), before);
        // Pinning the exact text keeps the comparison above from passing on two outlines that are
        // equally wrong.
        QCOMPARE(before, QStringLiteral("Nouveau Dossier+(Sous+(){a.txt}){} | Nouveau Dossier"));
        QCOMPARE(*f->page()->selectedDirectory(), QDir::toNativeSeparators(disk->path()));
    }

    void barsAndPageFollowTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("bar");
        QTest::newRow("light") << false << QColor(0x21, 0x96, 0xF3);
        QTest::newRow("dark") << true << QColor(0x21, 0x21, 0x21);
    }

    void barsAndPageFollowTheTheme()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, bar);
        // The application starts in the light theme, so the light row presses nothing.
        if (dark)
            f->click(QStringLiteral("Changer de thème"));
        QTest::qWait(300); // let the cross-fade end

        CreditFooter* footer = f->page()->footer();
        QCOMPARE(colourAt(footer, QPoint(3, 3)), bar);
        QCOMPARE(colourAt(f->page()->findChild<HeaderBar*>(), QPoint(200, 3)), bar);
        // Lightness runs from 0 to 255. Testing which half it falls in checks the page background
        // without fixing its exact colour.
        QCOMPARE(f->app->palette().color(QPalette::Window).lightness() < 128, dark);

        // The credit text is white on the bar, in both themes.
        const QImage link = footer->creditLink()->grab().toImage();
        bool white = false;
        // Smoothed letter edges mix white with the bar colour, so one pure white pixel is enough,
        // and both loops stop at the first.
        for (int x = 0; x < link.width() && !white; ++x)
            for (int y = 0; y < link.height() && !white; ++y)
                white = link.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(white);
        QVERIFY(footer->creditLink()->font().underline());
        QCOMPARE(footer->creditLink()->font().pixelSize(), 16);
    }

    // The answer column is what the fake says when asked whether it can open the address, and the
    // opens column is the outcome for the user. In the rows « no » and « opener fails » the
    // address is never handed over, so their true in the taken column has no effect.
    void theFooterOpensTheMakersSite_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("taken"); // whether the system takes the address when asked to
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("logged");
        QTest::newRow("yes") << int(FakeOpener::Answer::Yes) << true << true << QString();
        QTest::newRow("no") << int(FakeOpener::Answer::No) << true << false
                            << "Could not launch " + CreditFooter::siteAddress.toString();
        QTest::newRow("opener fails") << int(FakeOpener::Answer::Throws) << true << false
                                      << QStringLiteral("URL opener host unreachable");
        // The opener agrees and the opening itself then fails. Nothing is logged, yet the user
        // still gets the message.
        QTest::newRow("browser refuses")
            << int(FakeOpener::Answer::Yes) << false << false << QString();
    }

    void theFooterOpensTheMakersSite()
    {
        QFETCH(int, answer);
        QFETCH(bool, taken);
        QFETCH(bool, opens);
        QFETCH(QString, logged);
        f->opener.answer = FakeOpener::Answer(answer);
        f->opener.opens = taken;
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg,
                                 QRegularExpression(QRegularExpression::escape(logged)));

        QWidget* link = f->page()->footer()->creditLink();
        QCOMPARE(AppFixture::accessibleName(link), "Développé par " + CreditFooter::siteName);
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        // Lets the event loop run whatever the click left pending before the results are read.
        QTest::qWait(20);

        QCOMPARE(f->opener.asked, QList<QUrl>{CreditFooter::siteAddress});
        // The opened list records attempts, not successes: the row « browser refuses » expects the
        // address here although nothing opened.
        QCOMPARE(f->opener.opened, answer == int(FakeOpener::Answer::Yes)
                                       ? QList<QUrl>{CreditFooter::siteAddress}
                                       : QList<QUrl>());
        // What could not open is told in the message bar.
        QCOMPARE(f->messages()->currentMessage(),
                 opens ? QString()
                       : QStringLiteral("Impossible d'ouvrir https://quimbel.example.org/ dans "
                                        "le navigateur."));
        addRoots(1);
        QCOMPARE(f->page()->folders().size(), size_t(1));
    }

    void aClickBesideTheCreditOpensNothing()
    {
        CreditFooter* footer = f->page()->footer();
        // The two clicks land five pixels inside the left and right ends of the bar, beside the
        // link.
        QTest::mouseClick(footer, Qt::LeftButton, {}, QPoint(5, footer->height() / 2));
        QTest::mouseClick(footer, Qt::LeftButton, {},
                          QPoint(footer->width() - 5, footer->height() / 2));
        // Without this pause, a request made late would be missed and the test would pass wrongly.
        QTest::qWait(20);
        QVERIFY(f->opener.asked.isEmpty());
    }

    // A user builds a tree three levels deep with the buttons and the dialog, then creates it.
    void buildingATreeByHandCreatesItOnDisk()
    {
        f->chooseDirectory(disk->path());
        // The name is typed after the click returns, so the button must open its dialog without
        // blocking. A dialog that ran its own event loop inside the click would never let
        // confirmDialog be reached.
        const auto act = [this](FolderWidget* item, const QString& button, const QString& name) {
            AppFixture::click(AppFixture::button(item, button));
            f->confirmDialog(name);
        };
        // Opens the parent before looking up its subfolder's widget. The index follows the order
        // in which the subfolders were added.
        const auto child = [](FolderWidget* item, int i) {
            AppFixture::open(item);
            return AppFixture::subfolder(item, size_t(i));
        };
        addRoots(1);
        act(f->root(0), QStringLiteral("Renommer"), QStringLiteral("Année 2027"));
        act(f->root(0), QStringLiteral("Ajouter Sous-dossier"), QStringLiteral("Trimestre 1"));
        act(f->root(0), QStringLiteral("Ajouter Sous-dossier"), QStringLiteral("Trimestre 2"));
        act(f->root(0), QStringLiteral("Ajouter Fichier"), QStringLiteral("Lisez-moi.txt"));
        FolderWidget* t1 = child(f->root(0), 0);
        act(t1, QStringLiteral("Ajouter Sous-dossier"), QStringLiteral("Élèves de 3e"));
        act(t1, QStringLiteral("Ajouter Fichier"), QStringLiteral("plan.md"));
        FolderWidget* pupils = child(t1, 0);
        act(pupils, QStringLiteral("Ajouter Fichier"), QStringLiteral("liste à jour.csv"));
        act(pupils, QStringLiteral("Ajouter Fichier"), QStringLiteral("brouillon.txt"));
        AppFixture::open(pupils);
        // Index 1 is the second file added, brouillon.txt, so that name must not turn up on disk.
        AppFixture::click(
            AppFixture::button(AppFixture::file(pupils, 1), QStringLiteral("Renommer")));
        f->confirmDialog(QStringLiteral("notes d'été.txt"));
        addRoots(1);
        act(f->root(1), QStringLiteral("Renommer"), QStringLiteral("Photos"));

        create();

        QCOMPARE(f->messages()->currentMessage(), QStringLiteral("Structure créée avec succès !"));
        // The list is sorted by character code, so « plan.md » comes before « Élèves de 3e »: É
        // lies beyond the ASCII letters.
        QCOMPARE(entriesBelow(disk->path()),
                 (QStringList{
                     "Année 2027/",
                     "Année 2027/Lisez-moi.txt",
                     "Année 2027/Trimestre 1/",
                     "Année 2027/Trimestre 1/plan.md",
                     "Année 2027/Trimestre 1/Élèves de 3e/",
                     "Année 2027/Trimestre 1/Élèves de 3e/liste à jour.csv",
                     "Année 2027/Trimestre 1/Élèves de 3e/notes d'été.txt",
                     "Année 2027/Trimestre 2/",
                     "Photos/",
                 }));
    }

    // No events are processed between the two clicks, so the second arrives while the first may
    // still be pending. Both must reach the opener.
    void severalClicksStartSeveralRuns()
    {
        QWidget* link = f->page()->footer()->creditLink();
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QTRY_COMPARE(f->opener.opened.size(), 2);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for its
// signals and slots to link.
QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
