/*
 * Feeds listings to the import actions from the clipboard, from files and from real folders, then
 * checks the resulting tree, the message shown and, in several tests, that one undo takes it all
 * back. The way out is covered too: copying and exporting must give the same text again, or refuse
 * before anything is written. Fake file and folder choosers hand over queued answers, so an answer
 * has to be pushed before the action that asks for it. Pasting and reading a file finish within
 * the call, whereas capturing a folder is a run whose end is awaited through a signal. Two tests
 * depend on POSIX calls, and one needs a small disk that it can mount and fill.
 */
#include "../support/AppFixture.h"
#include "../support/SmallDisk.h"
#include "../support/TestFiles.h"
#include "document/LayoutDocument.h"
#include "window/ImportActions.h"
#include "window/base/ConfirmDialog.h"
#include "window/base/RunPanel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using testfiles::writeFile;

// Templates from what the user already has, each one undoable step, and back out as text.
class TestImports : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<QTemporaryDir> disk;

    // Fetched anew on each call, because init replaces the whole application between tests.
    ImportActions& imports() const { return *f->page()->imports(); }

private slots:
    void init()
    {
        disk = std::make_unique<QTemporaryDir>();
        f = std::make_unique<AppFixture>();
    }
    void cleanup()
    {
        f.reset();
        disk.reset();
    }

    void pastedListIsOneUndoableStep()
    {
        // A root already in place shows that pasting adds to the list and that undo stops short of
        // it.
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        QGuiApplication::clipboard()->setText("Projet/\n  src/\n  notes.txt\nPhotos/\n");
        // The key sequence goes to whichever widget has the focus, so the focus is first put on a
        // folder's own button.
        AppFixture::button(f->app.get(), "Nouveau Dossier")->setFocus();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);

        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("Nouveau Dossier | Projet | Photos"));
        // The three folders are Projet, src and Photos. The outline shows no src because pasted
        // roots start closed.
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("3 dossiers et 1 fichier ajoutés"));
        f->undo();
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Nouveau Dossier"));
    }

    void unreadableListChangesNothing()
    {
        QGuiApplication::clipboard()->setText("notes.txt\n");
        imports().pasteList();
        QVERIFY(f->page()->folders().empty());
        QVERIFY2(f->messages()->currentMessage().contains(QStringLiteral("ligne 1")),
                 qPrintable(f->messages()->currentMessage()));
    }

    void importedListingFileIsRead()
    {
        const QString listing = disk->filePath("liste.txt");
        // T2 is a bare leaf that could be either kind. Read as a file, it would make two files
        // with notes.txt, but the closing line says one, so it is a folder.
        QVERIFY(writeFile(listing, "Année\n├── T1\n│   └── notes.txt\n└── T2\n\n"
                                   "2 directories, 1 file\n"));
        f->files.answers.push_back(listing);
        imports().importList();
        QCOMPARE(f->document().folders().size(), size_t(1));
        AppFixture::open(f->root(0));
        // Its count says that the empty T2 is a folder too.
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Année+(T1,T2){}"));
    }

    // GNU tree without -F: its closing count tells which leaves without an extension are
    // folders; when it cannot, the user is asked.
    void gnuTreeLeavesAsTheCountOrTheUserSays_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QString>("answer"); // the button pressed, "Échap", or "" if not asked
        QTest::addColumn<QString>("outline");

        const QString year = "Année\n├── T1\n│   └── notes.txt\n";
        // This count includes the top folder: Année, T1 and T2 make three directories, which
        // leaves notes.txt as the one file.
        QTest::newRow("count of tree 2: empty folder") << year + "└── T2\n\n3 directories, 1 file\n"
                                                       << ""
                                                       << "Année+(T1,T2){}";
        // Here the top folder is not counted: T1 is the one directory, so LISEZMOI joins notes.txt
        // as the second file.
        QTest::newRow("count of tree 1: file without an extension")
            << year + "└── LISEZMOI\n\n1 directory, 2 files\n"
            << ""
            << "Année+(T1){LISEZMOI}";
        // Makefile is a file and vide a folder: no reading of both gives the count.
        const QString mixed = year + "├── Makefile\n└── vide\n\n3 directories, 2 files\n";
        // Taking both leaves as folders gives one file, and taking both as files gives three. The
        // listing says two, so neither reading fits and the question has to be asked.
        QTest::newRow("undecided, folders") << mixed << "Dossiers"
                                            << "Année+(T1,Makefile,vide){}";
        QTest::newRow("undecided, files") << mixed << "Fichiers"
                                          << "Année+(T1){Makefile,vide}";
        // Without a closing count nothing settles what « vide » is. An empty outline here means
        // that the import is expected to add nothing.
        QTest::newRow("undecided, no count, dismissed") << year + "└── vide\n"
                                                        << "Échap"
                                                        << "";
    }

    void gnuTreeLeavesAsTheCountOrTheUserSays()
    {
        QFETCH(QString, listing);
        QFETCH(QString, answer);
        QFETCH(QString, outline);
        QGuiApplication::clipboard()->setText(listing);

        imports().pasteList();

        ConfirmDialog* question = nullptr;
        // A dialog already closed can still exist as a child until its deletion is processed, so
        // only a visible one counts as the question.
        for (auto* dialog : f->app->findChildren<ConfirmDialog*>())
            if (dialog->isVisible())
                question = dialog;
        QCOMPARE(question != nullptr, !answer.isEmpty());
        if (question) {
            QStringList texts;
            for (QLabel* label : question->findChildren<QLabel*>())
                texts << label->text();
            QVERIFY2(texts.contains("Les éléments sans extension sont-ils des dossiers ?"),
                     qPrintable(texts.join('|')));
            QCOMPARE(QApplication::focusWidget(), question->cancelButton()); // « Fichiers »
            // Escape gives up the import altogether. It is not the same as pressing the cancel
            // button, which answers « Fichiers » and goes on.
            if (answer == "Échap")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                AppFixture::click(AppFixture::button(question, answer));
            // Carries out the pending deleteLater calls, so the closed dialog is gone before the
            // widgets are searched again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (outline.isEmpty()) {
            QVERIFY(f->page()->folders().empty());
            QCOMPARE(f->messages()->currentMessage(),
                     QStringLiteral("Importation annulée : rien n'a été ajouté."));
            return;
        }
        AppFixture::open(f->root(0));
        // The fetched column hides the function of the same name, hence the leading colons.
        QCOMPARE(::outline(f->page()->folderList()), outline);
        // Even when a question came in between, the import is a single step to undo.
        f->undo();
        QVERIFY(f->page()->folders().empty());
    }

    // A listing saved by an older Notepad: read in its code page, and the message says which.
    void importedListingTellsItsEncoding()
    {
        const QString listing = disk->filePath("liste.txt");
        // These bytes are accented letters in Windows-1252 but do not form valid UTF-8: \xE9 would
        // need two continuation bytes and is followed by a plain t. When editing, note that a hex
        // escape swallows any hex digits that follow it.
        QVERIFY(writeFile(listing, "No\xEBl \xE0 Besan\xE7on/\n  \xE9t\xE9.txt\n"));
        f->files.answers.push_back(listing);

        imports().importList();

        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("1 dossier et 1 fichier ajoutés — Liste lue en Windows-1252"));
        AppFixture::open(f->root(0));
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Noël à Besançon+(){été.txt}"));
    }

    void textGoesBackOutExactly()
    {
        // The text is already in the form the export writes, with two spaces per level, a slash
        // after folders and subfolders ahead of files. That is why it can be compared byte for
        // byte.
        const QByteArray text = "Année/\n  T1/\n    notes.txt\n  plan.md\n";
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        imports().pasteList();
        // Emptied so that the check cannot pass on the text that was pasted.
        QGuiApplication::clipboard()->clear();
        imports().copyAsText();
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), text);

        const QString exported = disk->filePath("modèle.txt");
        f->files.answers.push_back(exported);
        imports().exportList();
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
    }

#ifdef Q_OS_UNIX
    // A named pipe would block the window in `open` for good: it is refused without waiting.
    void importingANamedPipeIsRefused()
    {
        // The pipe has an ordinary .txt name, so only its file type can give it away. Nothing ever
        // writes to it, so a plain blocking open for reading would hang the test.
        const QString pipe = disk->filePath("liste.txt");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        f->files.answers.push_back(pipe);

        imports().importList();

        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Impossible d'ouvrir %1 : ce n'est pas un fichier ordinaire mais "
                                "un tube nommé")
                     .arg(pipe));
        QVERIFY(f->document().folders().empty());
    }
#endif

    // A name that indented text would change stops the copy and the export, before any file
    // is chosen.
    void textRefusesNamesItCannotCarry()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        // The leading space is the trouble: in an indented list it would be read as part of the
        // indentation.
        f->document().addFile(*f->document().folders()[0], " lisez-moi.txt");
        // Known text on the clipboard shows that a refused copy leaves the old contents in place.
        QGuiApplication::clipboard()->setText("avant");
        const QString refusal = QStringLiteral(
            "Ce modèle ne peut pas s'écrire en liste sans changer ce nom : « Nouveau Dossier/ "
            "lisez-moi.txt » ; enregistrez-le au format .quimbel.");

        imports().copyAsText();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
        QCOMPARE(f->messages()->currentMessage(), refusal);

        // The answer is queued although it must not be used. The empty list of titles below proves
        // that no file dialog was opened.
        f->files.answers.push_back(disk->filePath("modèle.txt"));
        imports().exportList();
        QCOMPARE(f->files.titles, QStringList{});
        QVERIFY(!QFile::exists(disk->filePath("modèle.txt")));
        QCOMPARE(f->messages()->currentMessage(), refusal);
    }

    void exportOnAFullDiskKeepsThePreviousFile()
    {
        const QString folder = disk->filePath("lieu");
        QVERIFY(QDir().mkdir(folder));
        const SmallDisk small(folder, 64);
        // Where the small disk cannot be mounted, the test is skipped with the reason instead of
        // failing.
        if (!small.isMounted())
            QSKIP(qPrintable(small.error));
        const QString exported = folder + "/modèle.txt";
        // The earlier file has to be written before the disk is filled, or there would be no room
        // for it.
        QVERIFY(writeFile(exported, "la liste d'avant\n"));
        QVERIFY(small.fill());
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        f->files.answers.push_back(exported);

        imports().exportList();

        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("Échec de l'enregistrement : %1 (disque plein)").arg(exported));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old contents must survive whole, so a failed export may not have truncated the file
        // first.
        QCOMPARE(file.readAll(), QByteArray("la liste d'avant\n"));
    }

    void capturedFolderComesInAsOneRoot()
    {
        QVERIFY(QDir(disk->path()).mkpath("Modèle/2 photos"));
        // With « 2 photos », this name tests the order of the import: numbers sort by value, so 2
        // comes before 10, where plain text order would put 10 first.
        QVERIFY(QDir(disk->path()).mkpath("Modèle/10 vidéos"));
        QVERIFY(writeFile(disk->filePath("Modèle/lisez-moi.txt"), "gardé"));
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->chooser.answers.push_back(disk->filePath("Modèle"));

        imports().captureFolder();
        // Unlike a check of the busy state, this wait is unconditional: it relies on the capture
        // ending only once the event loop runs, after captureFolder has returned.
        QVERIFY(finished.wait(20000));

        // The captured folder counts as well: Modèle and its two subfolders make three.
        QCOMPARE(f->messages()->currentMessage(),
                 QStringLiteral("3 dossiers et 1 fichier importés"));
        AppFixture::open(f->root(0));
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("Modèle+(2 photos,10 vidéos){lisez-moi.txt}"));
        f->undo();
        QVERIFY(f->page()->folders().empty());
    }

    // Names that are not UTF-8 are left out; the panel names the first of them.
    void capturedFolderNamesWhatItRefuses()
    {
#ifndef Q_OS_UNIX
        QSKIP("names that are not UTF-8 exist on POSIX only");
#else
        QVERIFY(QDir(disk->path()).mkpath("Modèle/ok"));
        const QString root = disk->filePath("Modèle");
        // The bytes FA to FF never occur in UTF-8. The folders are made with the system call
        // because a QString path could not carry such names unchanged.
        for (const char* name : {"a\xFA", "b\xFB", "c\xFC", "d\xFD", "e\xFE", "f\xFF"})
            QVERIFY(mkdir(QFile::encodeName(root) + '/' + name, 0755) == 0);
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->chooser.answers.push_back(root);

        imports().captureFolder();
        QVERIFY(finished.wait(20000));

        // The two folders are Modèle and ok; the six refused names are counted apart.
        const QString message =
            QStringLiteral("2 dossiers et 0 fichier importés ; 6 noms refusés (texte invalide)");
        QCOMPARE(f->messages()->currentMessage(), message);
        const QString refused = QStringLiteral("Nom refusé, ce n'est pas du texte valide : ") +
                                QDir::toNativeSeparators(root + '/');
        // The panel spells out the first four refusals and sums up the rest, 6 - 4 = 2. The
        // invalid byte appears as a readable escape, a backslash and its hex digits, not as the
        // raw byte.
        QCOMPARE(f->page()->runPanel()->text(),
                 QStringList({message, refused + "a\\xFA", refused + "b\\xFB", refused + "c\\xFC",
                              refused + "d\\xFD", "… et 2 autres"})
                     .join(u'\n'));
        AppFixture::open(f->root(0));
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Modèle+(ok){}"));
#endif
    }
};

QTEST_MAIN(TestImports)
#include "tst_imports.moc"
