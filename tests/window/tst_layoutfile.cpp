/*
 * Edits, saves and opens layouts in a real window whose file chooser is replaced by a queue of
 * answers, with the files kept in a temporary folder. Tests queue a path, trigger a button, a
 * shortcut or a direct call, then compare the tree's outline, the message shown, the modified mark
 * and the bytes on the disk. The settings are emptied before each window is built, and the window
 * is dropped before its folder. Table tests pair a _data slot with the test of the same name,
 * which runs once for each row.
 */
#include "../support/AppFixture.h"
#include "../support/SmallDisk.h"
#include "../support/TestFiles.h"
#include "document/LayoutDocument.h"
#include "window/base/LayoutSession.h"
#include "window/base/SaveChangesDialog.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using testfiles::contents;
using testfiles::writeFile;

namespace
{

// One root with a subfolder and a file. Once opened in the window its outline is just "Année",
// because a closed folder shows neither its subfolders nor its files.
const QByteArray savedLayout = R"({"format": "quimbel-layout", "version": 1,
    "folders": [{"name": "Année", "folders": [{"name": "T1"}], "files": ["notes.txt"]}]})";

} // namespace

// A layout kept as a file: undo and redo of edits in the window, saving, opening, the recent
// list, and the question before unsaved changes would be lost.
class TestLayoutFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    // Members are destroyed in reverse order, which would remove the folder before the window.
    // cleanup therefore resets both by hand, the window first.
    std::unique_ptr<QTemporaryDir> disk;

    QString path(const QString& name) const { return disk->filePath(name); }
    void redo() { f->click(QStringLiteral("Rétablir l'action")); }

    // A root folder « Année » holding an open subfolder « T1 » with a file.
    void buildSample()
    {
        // The edits go through the buttons and dialogs, so each enters the undo history. The last
        // of them adds a.txt, which is therefore what a first undo takes away.
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        FolderWidget* root = f->root(0);
        AppFixture::click(AppFixture::button(root, "Renommer"));
        f->confirmDialog(QStringLiteral("Année"));
        AppFixture::click(AppFixture::button(root, "Ajouter Sous-dossier"));
        f->confirmDialog(QStringLiteral("T1"));
        // The root is opened before its subfolder's widget is fetched and used.
        AppFixture::open(root);
        FolderWidget* sub = AppFixture::subfolder(root, 0);
        AppFixture::click(AppFixture::button(sub, "Ajouter Fichier"));
        f->confirmDialog(QStringLiteral("a.txt"));
        AppFixture::open(sub);
    }

    // Hidden dialogs are passed over, so one already answered but not yet destroyed is not taken
    // for a new question. Gives null when nothing is being asked.
    SaveChangesDialog* question() const
    {
        for (auto* dialog : f->app->findChildren<SaveChangesDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

private slots:
    void init()
    {
        // Settings outlive a window and even the test program. Several tests compare the whole
        // recent list, so each has to start with none stored.
        QSettings().clear();
        disk = std::make_unique<QTemporaryDir>();
        f = std::make_unique<AppFixture>();
    }
    void cleanup()
    {
        f.reset();
        disk.reset();
    }

    void undoButtonsFollowTheHistory()
    {
        // The two buttons are looked up once and kept: the same widgets must change state as the
        // history grows and shrinks.
        QAbstractButton* undoButton =
            AppFixture::button(f->app.get(), "Annuler la dernière action");
        QAbstractButton* redoButton = AppFixture::button(f->app.get(), "Rétablir l'action");
        QVERIFY(undoButton && redoButton);
        QVERIFY(!undoButton->isEnabled() && !redoButton->isEnabled());
        QCOMPARE(undoButton->toolTip(), QStringLiteral("Annuler la dernière action"));
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        QVERIFY(undoButton->isEnabled() && !redoButton->isEnabled());
        f->undo();
        QVERIFY(f->page()->folders().empty());
        QCOMPARE(outline(f->page()->folderList()), QString());
        // With the only edit undone, nothing is left to undo and one step is left to redo, the
        // reverse of the state just after the edit.
        QVERIFY(!undoButton->isEnabled() && redoButton->isEnabled());
        redo();
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Nouveau Dossier"));
    }

    void deletedSubtreeComesBackWithItsItem()
    {
        buildSample();
        // A QPointer turns null when its widget is destroyed. That is how the end of the test
        // tells a root that was kept from one built anew with the same look.
        const QPointer<FolderWidget> root = f->root(0);
        FolderWidget* sub = AppFixture::subfolder(root, 0);
        const QString before = outline(f->page()->folderList());
        // In an outline, + marks an open folder, round brackets hold its subfolders and braces its
        // files. Here Année is open and holds the open T1, which holds a.txt; Année has no file of
        // its own, hence the last {}.
        QCOMPARE(before, QStringLiteral("Année+(T1+(){a.txt}){}"));

        AppFixture::click(AppFixture::button(sub, "Supprimer"));
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Année+(){}"));
        f->undo();
        QCOMPARE(outline(f->page()->folderList()), before);
        redo();
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Année+(){}"));
        // A second undo after the redo shows that the subtree survives more than one trip through
        // the history, open state included.
        f->undo();
        QCOMPARE(outline(f->page()->folderList()), before);

        AppFixture::click(AppFixture::button(root, "Supprimer"));
        QCOMPARE(outline(f->page()->folderList()), QString());
        f->undo();
        QVERIFY(root);
        QCOMPARE(f->root(0), root.data()); // the item itself was kept, with what was open inside
        QCOMPARE(outline(f->page()->folderList()), before);
    }

    void shortcutsUndoAndRedo_data()
    {
        // Only redo has two key combinations to try; undo is Ctrl+Z in both rows.
        QTest::addColumn<QKeyCombination>("redoKeys");
        QTest::newRow("Ctrl+Shift+Z")
            << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        QTest::newRow("Ctrl+Y") << QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    }

    void shortcutsUndoAndRedo()
    {
        QFETCH(QKeyCombination, redoKeys);
        buildSample();
        const QString built = outline(f->page()->folderList());
        // The keys are sent to a button outside the tree, so the shortcuts have to work without a
        // folder being focused.
        QWidget* focus = AppFixture::button(f->app.get(), "Ajouter un Dossier Racine");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        // Only a.txt, the last edit of buildSample, is gone. T1 stays, and stays open.
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Année+(T1+(){}){}"));
        QTest::keyClick(focus, redoKeys.key(), redoKeys.keyboardModifiers());
        QCOMPARE(outline(f->page()->folderList()), built);
    }

    void saveWritesTheLayoutAndClearsTheMark()
    {
        buildSample();
        QVERIFY(f->app->isWindowModified());
        // The answer has no extension on purpose: "Année scolaire" must end up as "Année
        // scolaire.quimbel". It is queued before the shortcut, which asks for it at once.
        f->files.answers.push_back(path("Année scolaire"));
        QTest::keySequence(f->app.get(), QKeySequence::Save);

        const QString saved = path("Année scolaire.quimbel");
        QCOMPARE(f->files.suggested, QStringList{"Sans titre.quimbel"});
        QVERIFY(!f->app->isWindowModified());
        // The [*] is Qt's placeholder for the modified mark. windowTitle() returns it as written,
        // whether or not the mark is showing.
        QCOMPARE(f->app->windowTitle(), QStringLiteral("Année scolaire.quimbel[*] — Quimbel"));
        QVERIFY(contents(saved).contains("\"name\": \"T1\""));
        QCOMPARE(f->page()->session().recentFiles(), QStringList{saved});

        // Saving again goes to the same file without asking.
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        QVERIFY(f->app->isWindowModified());
        QTest::keySequence(f->app.get(), QKeySequence::Save);
        // One title is recorded for each time the chooser is asked. Still 1 after two saves means
        // that the second did not ask.
        QCOMPARE(f->files.titles.size(), 1);
        QVERIFY(!f->app->isWindowModified());
        QVERIFY(contents(saved).contains("Nouveau Dossier"));
    }

    // A small layout fits in what Qt buffers, so that only the last flush meets the full disk.
    void failedSaveKeepsThePreviousFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("addedFiles");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk, small layout") << "full" << 1 << "(disque plein)";
        // 400 names of 40 characters make 16000 bytes before quotes and separators, so data is
        // written out before the final flush. With a single name everything waits for that flush.
        QTest::newRow("full disk, larger layout") << "full" << 400 << "(disque plein)";
        QTest::newRow("read-only folder") << "read-only" << 400 << "(accès refusé)";
    }

    void failedSaveKeepsThePreviousFile()
    {
        QFETCH(QString, how);
        QFETCH(int, addedFiles);
        QFETCH(QString, reason);
        // A folder of its own can be filled or locked without touching the rest of the temporary
        // folder.
        const QString folder = path("lieu");
        QVERIFY(QDir().mkdir(folder));
        // This local hides the member of the same name, while path() still uses the member. It
        // stays null in the read-only row.
        std::unique_ptr<SmallDisk> disk;
        if (how == "full") {
            disk = std::make_unique<SmallDisk>(folder, 64);
            if (!disk->isMounted())
                QSKIP(qPrintable(disk->error));
        }
        const QString target = folder + "/modèle.quimbel";
        // The earlier file is written while there is still room and access. Filling or locking the
        // folder first would leave nothing to preserve.
        QVERIFY(writeFile(target, savedLayout));
        f->app->openLayout(target);
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Année"));
        const bool readOnly = how == "read-only";
        // The immutable attribute stops even a superuser from creating files in the folder, but
        // setting it needs rights and a file system that has it. When chattr fails, plain
        // permissions are tried, and the test is skipped only if both fail.
        if (readOnly && QProcess::execute("chattr", {"+i", folder}) != 0 &&
            !QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
            QSKIP("the folder cannot be made read-only here");
        if (disk)
            QVERIFY(disk->fill());

        // The files are added through the document, so the window counts as modified before the
        // save is tried.
        for (int i = 0; i < addedFiles; ++i)
            f->document().addFile(*f->document().folders()[0], std::string(40, 'x'));
        QTest::keySequence(f->app.get(), QKeySequence::Save);

        // Unlocked before any comparison: a failed QCOMPARE returns at once, and the temporary
        // folder could then not be removed.
        if (readOnly)
            QProcess::execute("chattr", {"-i", folder});
        // Byte for byte the old content: a save that fails halfway must not leave a cut or empty
        // file.
        QCOMPARE(contents(target), savedLayout);
        QVERIFY(f->app->isWindowModified());
        const QString message = f->messages()->currentMessage();
        QVERIFY2(message.startsWith("Échec de l'enregistrement : " +
                                    QDir::toNativeSeparators(target) + " " + reason),
                 qPrintable(message));
    }

#ifdef Q_OS_UNIX
    // A named pipe would block the window in `open` for good: it is refused without waiting.
    void openingANamedPipeIsRefused()
    {
        const QString pipe = path("tube.quimbel");
        // encodeName gives the bytes the system uses for the path, as mkfifo knows nothing of
        // QString. The pipe has no other end open, so a plain blocking open of it would never
        // return.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        f->files.answers.push_back(pipe);

        QTest::keySequence(f->app.get(), QKeySequence::Open);

        QCOMPARE(f->files.titles, QStringList{"Ouvrir un modèle"});
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Impossible d'ouvrir %1 : ce n'est pas un fichier ordinaire mais "
                                "un tube nommé")
                     .arg(pipe));
        QVERIFY(f->page()->folders().empty());
        // A path that was refused must not enter the recent list either.
        QCOMPARE(f->page()->session().recentFiles(), QStringList{});
    }

    // Saving over a named pipe would put a regular file in its place: it is refused, and the
    // pipe stays.
    void savingAsOverANamedPipeIsRefused()
    {
        buildSample();
        const QString pipe = path("tube.quimbel");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        f->files.answers.push_back(pipe);

        QTest::keySequence(f->app.get(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));

        // The chooser was asked once: the refusal ends the save and does not ask for another name.
        QCOMPARE(f->files.titles.size(), 1);
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Échec de l'enregistrement : %1 (un tube nommé occupe cette place)")
                     .arg(pipe));
        // The edits are still unsaved, so the mark has to stay.
        QVERIFY(f->app->isWindowModified());
        struct stat status {
        };
        // lstat looks at the entry itself and follows no link, so the check below is about what
        // now stands at that path. A save that renamed a new file over the pipe would show up as a
        // regular file.
        QCOMPARE(lstat(QFile::encodeName(pipe).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }
#endif

    void openingReplacesTheLayout_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("good") << savedLayout << "Année" << QString();
        // Cut off after the first member, so the parser meets the end of the text inside the
        // object.
        QTest::newRow("damaged") << QByteArray("{\"format\": \"quimbel-layout\",") << ""
                                 << "ce n'est pas du JSON valide";
        QTest::newRow("newer") << QByteArray(R"({"format": "quimbel-layout", "version": 7})") << ""
                               << "créé par une version plus récente de Quimbel";
    }

    // As when Quimbel is started with a layout file, or the file is opened from the menu.
    void openingReplacesTheLayout()
    {
        // This declares a local that hides the helper function contents() for the rest of the
        // test.
        QFETCH(QByteArray, contents);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        const QString file = path("Année scolaire.quimbel");
        QVERIFY(writeFile(file, contents));

        f->app->openLayout(file);

        // The two refused rows expect an empty outline: nothing of a file that cannot be read
        // reaches the page.
        QCOMPARE(outline(f->page()->folderList()), shown);
        QVERIFY(!f->app->isWindowModified());
        // An empty expected text is contained in whatever is shown, so the row "good" rests on the
        // outline and the title.
        QVERIFY2(f->messages()->currentMessage().contains(message),
                 qPrintable(f->messages()->currentMessage()));
        // After a refusal the window keeps its untitled title, as the file never became the
        // current one.
        QCOMPARE(f->app->windowTitle(), message.isEmpty()
                                            ? QStringLiteral("Année scolaire.quimbel[*] — Quimbel")
                                            : QStringLiteral("Quimbel[*]"));
    }

    // « Quimbel DIR », « Quimbel LAYOUT DIR »: the folder is chosen as if picked in the chooser.
    // "@" stands for the test's folder.
    void startsFromTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("message");
        QTest::newRow("a folder") << QStringList{"@/Dossier é 2"} << ""
                                  << "@/Dossier é 2"
                                  << "";
        QTest::newRow("a layout, then a folder")
            << QStringList{"@/modèle.quimbel", "@/Dossier é 2"} << "Année"
            << "@/Dossier é 2"
            << "";
        QTest::newRow("a layout alone") << QStringList{"@/modèle.quimbel"} << "Année"
                                        << ""
                                        << "";
        QTest::newRow("a layout, then a file")
            << QStringList{"@/modèle.quimbel", "@/modèle.quimbel"} << "Année"
            << ""
            << "Ce n'est pas un dossier : @/modèle.quimbel";
        QTest::newRow("a layout, then a missing folder")
            << QStringList{"@/modèle.quimbel", "@/Parti"} << "Année"
            << ""
            << "Ce n'est pas un dossier : @/Parti";
        QTest::newRow("a missing path") << QStringList{"@/Parti"} << ""
                                        << ""
                                        << "Impossible d'ouvrir @/Parti";
    }

    void startsFromTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, shown);
        QFETCH(QString, directory);
        QFETCH(QString, message);
        QVERIFY(QDir().mkpath(path("Dossier é 2")));
        QVERIFY(writeFile(path("modèle.quimbel"), savedLayout));
        const QString root = QDir::toNativeSeparators(disk->path());
        // The arguments take the path with forward slashes, while the expected texts below use
        // `root`, which has the platform's separators.
        for (QString& argument : arguments)
            argument.replace(u'@', disk->path());

        // start() takes the arguments twice, as text and as raw bytes, with the program's name
        // first in both. The two lists have to match entry by entry.
        QByteArrayList raw{"Quimbel"};
        for (const QString& argument : arguments)
            raw.append(argument.toUtf8());
        f->app->start(QStringList{"Quimbel"} + arguments, raw);

        QCOMPARE(outline(f->page()->folderList()), shown);
        // No choice and an empty expected directory both become an empty string here. "@" is
        // replaced first, then each slash becomes the platform's separator.
        QCOMPARE(f->page()->selectedDirectory().value_or(QString()),
                 QString(directory).replace(u'@', root).replace(u'/', QDir::separator()));
        const QString said = f->messages()->currentMessage();
        // Only the start is compared, so a reason may follow, as after "Impossible d'ouvrir". A
        // row that expects no message demands silence.
        QVERIFY2(message.isEmpty() ? said.isEmpty()
                                   : said.startsWith(QString(message).replace(u'@', root)),
                 qPrintable(said));
        const QList<QLabel*> labels = f->page()->findChildren<QLabel*>();
        // Looks for one visible label with the exact line. With no directory chosen the text
        // sought ends after the colon, and such an empty line must not be shown.
        const bool lineShown = std::any_of(labels.begin(), labels.end(), [&](QLabel* label) {
            return label->isVisibleTo(f->app.get()) &&
                   label->text() == "Répertoire sélectionné : " +
                                        f->page()->selectedDirectory().value_or(QString());
        });
        QCOMPARE(lineShown, !directory.isEmpty());
    }

    // « Quimbel dest\xFF »: Qt turns the byte into U+FFFD, which names another folder. The window
    // refuses the argument as the console does, and chooses nothing.
    void startRefusesAnArgumentThatIsNotText()
    {
        // The folder named by the altered text really exists. If the argument were accepted after
        // conversion, a directory would be chosen and the check below would fail.
        QVERIFY(QDir().mkpath(path(QStringLiteral("dest\uFFFD"))));
        // The byte FF occurs in no valid UTF-8 text. It is added after toUtf8(), since a QString
        // could not carry it.
        const QByteArray raw = path("dest").toUtf8() + "\xFF";

        f->app->start({"Quimbel", QString::fromLocal8Bit(raw)}, {"Quimbel", raw});

        QCOMPARE(f->page()->selectedDirectory(), std::nullopt);
        // The message spells the bad byte out as \xFF, so the user sees what was wrong with the
        // name.
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Argument refusé : « %1\\xFF » n'est pas du texte UTF-8 valide, "
                                "et Quimbel ne change aucun nom")
                     .arg(path("dest")));
    }

    // « Enregistrer comme modèle… » in Explorer's menu of a folder: Quimbel starts with that folder
    // captured into an untitled layout.
    void capturesAFolderGivenAtStart()
    {
        QVERIFY(QDir().mkpath(path("Projet é/Photos")));
        QVERIFY(writeFile(path("Projet é/notes.txt"), "gardé"));
        // The spy is connected before the capture starts, so its end cannot be missed.
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);

        f->app->captureFolder(path("Projet é"));
        QVERIFY(finished.wait(20000));

        // The captured root is closed at first; it has to be open for the outline to list what is
        // inside.
        AppFixture::open(f->root(0));
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Projet é+(Photos){notes.txt}"));
        // An empty path means that the layout is untitled: the captured folder is not taken as its
        // file.
        QCOMPARE(f->page()->document().filePath(), QString());
        f->app->captureFolder(path("Projet é/notes.txt"));
        // An earlier message is still on show, so this one is looked for at the end of the waiting
        // queue.
        QCOMPARE(f->messages()->waiting().constLast(),
                 "Ce n'est pas un dossier : " +
                     QDir::toNativeSeparators(path("Projet é/notes.txt")));
        QCOMPARE(f->page()->folders().size(), std::size_t(1));
    }

    void missingRecentLayoutIsDropped()
    {
        const QString kept = path("gardé.quimbel");
        QVERIFY(writeFile(kept, savedLayout));
        f->app->openLayout(kept);
        const QString gone = path("parti.quimbel");
        QVERIFY(writeFile(gone, savedLayout));
        f->app->openLayout(gone);
        // Most recent first. The extra parentheses keep the comma inside the braces from splitting
        // the macro's arguments.
        QCOMPARE(f->page()->session().recentFiles(), (QStringList{gone, kept}));
        QVERIFY(QFile::remove(gone));

        f->page()->session().openRecent(gone);

        QCOMPARE(f->page()->session().recentFiles(), QStringList{kept});
        QVERIFY(f->messages()->currentMessage().contains("n'existe plus"));
    }

    // The recent layouts' entries are made anew at each change of the list, and the old ones go.
    void recentLayoutsDoNotPileUp()
    {
        const QString first = path("un.quimbel");
        const QString second = path("deux.quimbel");
        QVERIFY(writeFile(first, savedLayout));
        QVERIFY(writeFile(second, savedLayout));
        f->app->openLayout(first);
        // Counted with one recent layout. The loop opens six more times and ends with two in the
        // list, so exactly one action more is expected.
        const qsizetype made = f->page()->findChildren<QAction*>().size();
        const qsizetype onThePage = f->page()->actions().size();

        for (int round = 0; round < 3; ++round) {
            f->app->openLayout(second);
            f->app->openLayout(first);
        }

        QCOMPARE(f->page()->session().recentFiles(), (QStringList{first, second}));
        QCOMPARE(f->page()->findChildren<QAction*>().size(), made + 1);
        // The page's own action list must not grow either, even by the entry of the second layout.
        QCOMPARE(f->page()->actions().size(), onThePage);
    }

    void closingAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        // The answers travel through the table as int, and are turned back into the enum where the
        // button is chosen.
        QTest::newRow("Enregistrer") << int(SaveChangesDialog::Answer::Save) << true << true;
        QTest::newRow("Ne pas enregistrer")
            << int(SaveChangesDialog::Answer::Discard) << true << false;
        QTest::newRow("Annuler") << int(SaveChangesDialog::Answer::Cancel) << false << false;
    }

    void closingAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        QVERIFY(f->app->close()); // nothing to save: no question
        // The first window is closed, so the rest of the test needs another.
        f = std::make_unique<AppFixture>();
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        f->files.answers.push_back(path("fin.quimbel"));

        // close() returns false while the question is pending. The dialog does not block, so the
        // test goes on and answers it itself.
        QVERIFY(!f->app->close());
        QVERIFY(question() && question()->isVisible());
        AppFixture::click(question()->button(SaveChangesDialog::Answer(answer)));

        QCOMPARE(f->app->isVisible(), !closed);
        // Only the answer that saves uses the queued path. For the other two no file may appear.
        QCOMPARE(QFile::exists(path("fin.quimbel")), saved);
    }

    void newAndOpenAskFirst()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        QTest::keySequence(f->app.get(), QKeySequence::New);
        QVERIFY(question());
        AppFixture::click(question()->button(SaveChangesDialog::Answer::Cancel));
        QCOMPARE(f->page()->folders().size(), size_t(1));

        // Cancelling kept the unsaved changes, so the same shortcut has to ask again.
        QTest::keySequence(f->app.get(), QKeySequence::New);
        AppFixture::click(question()->button(SaveChangesDialog::Answer::Discard));
        QVERIFY(f->page()->folders().empty());
        QVERIFY(!f->app->isWindowModified());
        // The history goes with the discarded layout: undo must not bring its folders back into
        // the new one.
        QVERIFY(!AppFixture::button(f->app.get(), "Annuler la dernière action")->isEnabled());
    }
};

QTEST_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
