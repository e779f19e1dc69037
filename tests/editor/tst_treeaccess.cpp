/*
 * Runs the whole application in a fixture, edits a small folder tree and compares what Qt's
 * accessibility interfaces report for it with the French texts expected. Each test starts from
 * buildSample() or from a root of its own, reaches the widgets through AppFixture and reads them
 * through about() or, for announcements, said(). Edits take two routes: writes made straight to a
 * FolderStructure are followed by redisplay() before the widgets are looked at, while edits
 * through the document or the keyboard must reach the widgets by themselves. Marks of a check come
 * from showMarks(), which asks a callback about an item's key.
 */
#include "../support/AppFixture.h"
#include "document/LayoutDocument.h"
#include "editor/Announcer.h"
#include "layout/plan/PlanItem.h"
#include "widgets/IconButton.h"
#include "widgets/Theme.h"
#include "window/PlanMarks.h"

#include <QTemporaryDir>

// What assistive technology is told of the tree: roles, open or closed states, the buttons'
// descriptions, what an edit did; and names shown exactly as written, "&" and all.
class TestTreeAccess : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // What a screen reader is told of the last edit.
    QString said() const { return AppFixture::accessibleName(f->page()->findChild<Announcer*>()); }

    // One root "src", open, holding the folder "lib" and the file "main.cpp".
    void buildSample()
    {
        // The root is made with the real button, then filled by writing to its structure directly.
        // Those writes do not go through the document, so redisplay() must come before the widgets
        // are used, and open() comes last because the tests count on src being open.
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        FolderStructure& src = *f->page()->folders()[0];
        src.name = "src";
        src.addSubfolder("lib");
        src.addFile("main.cpp");
        f->page()->editor()->redisplay();
        AppFixture::open(f->root(0));
    }

    // Qt caches the interface and keeps its ownership: callers must not delete it, and it dies
    // with its widget.
    static QAccessibleInterface* about(QWidget* w)
    {
        return QAccessible::queryAccessibleInterface(w);
    }

private slots:
    // Qt Test calls init() and cleanup() around each data row too, so no row sees the tree, marks
    // or undo history left by the one before.
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    // Takes the three cases from one sample: src is open, lib is closed and main.cpp cannot be
    // opened at all.
    void itemsAreTreeItemsWithTheirState()
    {
        buildSample();
        FolderWidget* src = f->root(0);
        FolderWidget* lib = AppFixture::subfolder(src, 0);

        QAccessibleInterface* open = about(src);
        QCOMPARE(open->role(), QAccessible::TreeItem);
        QCOMPARE(open->text(QAccessible::Name), QStringLiteral("src"));
        // Expanded and collapsed are separate bits of the state, so both are checked: setting one
        // does not clear the other.
        QVERIFY(open->state().expandable && open->state().expanded && !open->state().collapsed);
        // An item that opens and closes must not be read out as a box to tick.
        QVERIFY(!open->state().checkable);

        QAccessibleInterface* closed = about(lib);
        QVERIFY(closed->state().expandable && closed->state().collapsed);
        QVERIFY(!closed->state().expanded);

        QAccessibleInterface* file = about(AppFixture::file(src, 0));
        QCOMPARE(file->role(), QAccessible::TreeItem);
        QCOMPARE(file->text(QAccessible::Name), QStringLiteral("main.cpp"));
        QVERIFY(!file->state().expandable && file->state().focusable);
    }

    // Goes through the action interface, as a screen reader would, without any mouse or key event.
    void pressingAHeaderOpensItAndSaysSo()
    {
        buildSample();
        QWidget* header = AppFixture::subfolder(f->root(0), 0);
        QAccessibleInterface* lib = about(header);
        QVERIFY(lib->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));

        lib->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

        // QTRY_VERIFY keeps the event loop running until the condition holds or its timeout ends,
        // so the folder need not be open yet when doAction() returns.
        QTRY_VERIFY(lib->state().expanded);
    }

    // onFile picks the row of main.cpp instead of the header of src. It is needed because «
    // Renommer » and « Supprimer » exist on both, with the same name and a different description.
    void buttonsAreDescribedByTheirItem_data()
    {
        QTest::addColumn<bool>("onFile");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("description");
        QTest::newRow("add folder") << false << "Ajouter Sous-dossier"
                                    << "Ajouter un sous-dossier dans « src »";
        QTest::newRow("add file") << false << "Ajouter Fichier"
                                  << "Ajouter un fichier dans « src »";
        QTest::newRow("rename folder") << false << "Renommer"
                                       << "Renommer le dossier « src »";
        QTest::newRow("delete folder") << false << "Supprimer"
                                       << "Supprimer le dossier « src »";
        QTest::newRow("rename file") << true << "Renommer"
                                     << "Renommer le fichier « main.cpp »";
        QTest::newRow("delete file") << true << "Supprimer"
                                     << "Supprimer le fichier « main.cpp »";
    }

    void buttonsAreDescribedByTheirItem()
    {
        QFETCH(bool, onFile);
        QFETCH(QString, button);
        QFETCH(QString, description);
        buildSample();
        // The casts give both branches one type, since a file's widget and a folder's have
        // different classes.
        QWidget* scope = onFile ? static_cast<QWidget*>(AppFixture::file(f->root(0), 0))
                                : static_cast<QWidget*>(f->root(0));
        QAccessibleInterface* a = about(AppFixture::button(scope, button));
        QCOMPARE(a->text(QAccessible::Name), button);
        QCOMPARE(a->text(QAccessible::Description), description);

        // The same interface is read again after the renames, so the button has to survive them
        // and its description has to follow the item's new name, with no redisplay() in between.
        FolderStructure& src = *f->page()->folders()[0];
        f->document().renameFolder(src, "app");
        f->document().renameFile(src, 0, "app.cpp");
        // A row's text holds just one of the two names: « Renommer le fichier « main.cpp » »
        // becomes « Renommer le fichier « app.cpp » », and the replacement of src finds nothing
        // there.
        QCOMPARE(a->text(QAccessible::Description),
                 description.replace("src", "app").replace("main.cpp", "app.cpp"));
    }

    // The order matters, as each step works on what the one before left. From lib, test and
    // main.cpp, notes.txt, the moves give test, lib and notes.txt, main.cpp; so file 1 is then
    // main.cpp and subfolder 0 is test, which are the two deleted.
    void deletionsAndMovesAreAnnounced()
    {
        buildSample();
        f->page()->folders()[0]->addSubfolder("test");
        f->page()->folders()[0]->addFile("notes.txt");
        f->page()->editor()->redisplay();
        FolderWidget* src = f->root(0);

        // said() gives only the latest announcement, so it is collected after each edit and the
        // four are compared together at the end.
        QStringList heard;
        QTest::keyClick(AppFixture::subfolder(src, 0), Qt::Key_Down, Qt::AltModifier);
        heard << said();
        QTest::keyClick(AppFixture::file(src, 1), Qt::Key_Up, Qt::AltModifier);
        heard << said();
        AppFixture::click(
            AppFixture::button(AppFixture::file(src, 1), QStringLiteral("Supprimer")));
        heard << said();
        QTest::keyClick(AppFixture::subfolder(src, 0), Qt::Key_Delete);
        heard << said();

        QCOMPARE(heard,
                 (QStringList{"Dossier « lib » déplacé en position 2 sur 2",
                              "Fichier « notes.txt » déplacé en position 1 sur 2",
                              "Fichier « main.cpp » supprimé", "Dossier « test » supprimé"}));
    }

    void aMarkDescribesItsItemUntilTheNextEdit()
    {
        buildSample();
        FolderStructure& srcFolder = *f->page()->folders()[0];
        FolderStructure& libFolder = *srcFolder.subfolders[0];
        // lib stays closed for now, which lets the test check a mark on a file whose folder has
        // not been opened yet.
        libFolder.addFile("util.cpp");
        f->page()->editor()->redisplay();
        // The callback answers by key, not by widget. lib itself gets no mark, so whatever it
        // shows later comes from util.cpp inside it.
        f->page()->editor()->showMarks([&](const ItemKey& key) -> std::optional<ItemMark> {
            if (key == ItemKey::ofFolder(srcFolder))
                return ItemMark{Glyph::AddCircle, Theme::green, QStringLiteral("Sera créé")};
            if (key == ItemKey::ofFile(srcFolder, 0))
                return ItemMark{Glyph::CheckCircle, Theme::blue, QStringLiteral("Existe déjà")};
            if (key == ItemKey::ofFile(libFolder, 0))
                return ItemMark{Glyph::Warning, Theme::orange, QStringLiteral("Dans lib")};
            return std::nullopt;
        });
        FolderWidget* src = f->root(0);
        // The number given to atLevel() is the depth in the tree: 1 for a root, 2 for what it
        // holds, 3 for what lib holds.
        QCOMPARE(about(src)->text(QAccessible::Description),
                 AppFixture::atLevel(QStringLiteral("Sera créé"), 1));
        QCOMPARE(about(AppFixture::file(src, 0))->text(QAccessible::Description),
                 AppFixture::atLevel(QStringLiteral("Existe déjà"), 2));
        // Closed, lib shows what it holds; a file of a closed folder has its mark as soon as the
        // folder opens.
        QCOMPARE(AppFixture::subfolder(src, 0)->mark().tip(),
                 QStringLiteral("1 nouvel élément à l'intérieur"));
        // Opening is not an edit: the marks must still be there afterwards, and the file's row is
        // looked up only once lib is open.
        AppFixture::open(AppFixture::subfolder(src, 0));
        QCOMPARE(AppFixture::file(AppFixture::subfolder(src, 0), 0)->mark().tip(),
                 QStringLiteral("Dans lib"));
        QCOMPARE(about(AppFixture::file(AppFixture::subfolder(src, 0), 0))
                     ->text(QAccessible::Description),
                 AppFixture::atLevel(QStringLiteral("Dans lib"), 3));

        // Goes through the document, unlike the writes above, because it is this route that has to
        // take the marks away.
        f->document().addFile(srcFolder, "b.txt");

        // The widgets are looked up again from the root, so the checks hold whether the edit kept
        // them or built new ones.
        QVERIFY(f->root(0)->mark().isEmpty());
        QVERIFY(AppFixture::file(f->root(0), 0)->mark().isEmpty());
        // With the mark gone the description still tells the level.
        QCOMPARE(about(AppFixture::file(f->root(0), 0))->text(QAccessible::Description),
                 AppFixture::atLevel(QString(), 2));
        // lib is still open after the edit, and the mark two levels down is gone as well.
        QVERIFY(AppFixture::file(AppFixture::subfolder(f->root(0), 0), 0)->mark().isEmpty());
    }

    // A file that holds a content says which, by its mark's tip and to screen readers, beside a
    // check's mark.
    void aFileWithAContentSaysWhatItHolds()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QFile letter(temp.filePath("Lettre de mission.docx"));
        QVERIFY(letter.open(QIODevice::WriteOnly));
        // 48 × 1024 bytes are what the tip must show as « 48 Ko ». The file is closed before the
        // tree is redisplayed, so its full size is on disk by then.
        QCOMPARE(letter.write(QByteArray(48 * 1024, 'x')), 48 * 1024);
        letter.close();
        buildSample();
        FolderStructure& srcFolder = *f->page()->folders()[0];
        auto text = std::make_shared<FileContent>();
        text->kind = FileContent::Kind::text;
        // Two line breaks make the 3 lines of the tip, the empty one in the middle included.
        text->data = "# {saisie=Projet}\n\nÀ lire.";
        // Contents are kept under the file's name. main.cpp already exists, so its content is put
        // there by hand, while addFile() below takes the content along with the new name.
        srcFolder.contents["main.cpp"] = text;
        auto copy = std::make_shared<FileContent>();
        copy->kind = FileContent::Kind::source;
        // The source is given as a bare file name, and folder says where that name is to be found.
        copy->source = "Lettre de mission.docx";
        copy->folder = temp.path().toStdString();
        srcFolder.addFile("lettre.docx", copy);
        f->page()->editor()->redisplay();
        // Only main.cpp gets a check's mark, so one row has both kinds of text and the other its
        // content alone.
        f->page()->editor()->showMarks([&](const ItemKey& key) -> std::optional<ItemMark> {
            if (key == ItemKey::ofFile(srcFolder, 0))
                return ItemMark{Glyph::CheckCircle, Theme::blue, QStringLiteral("Existe déjà")};
            return std::nullopt;
        });

        FileRow* main = AppFixture::file(f->root(0), 0);
        FileRow* copied = AppFixture::file(f->root(0), 1);

        // contentMark() keeps the content's tip apart from the check's mark; the description joins
        // them, content first, with « ; » between.
        QCOMPARE(main->contentMark().tip(), QStringLiteral("Texte, 3 lignes, rempli"));
        QCOMPARE(about(main)->text(QAccessible::Description),
                 AppFixture::atLevel(QStringLiteral("Texte, 3 lignes, rempli ; Existe déjà"), 2));
        QCOMPARE(copied->contentMark().tip(),
                 QStringLiteral("Copie de Lettre de mission.docx, 48 Ko"));
        QCOMPARE(about(copied)->text(QAccessible::Description),
                 AppFixture::atLevel(QStringLiteral("Copie de Lettre de mission.docx, 48 Ko"), 2));
    }

    // The marks of a check on src (closed) holding lib (a.cpp, b.cpp) and main.cpp, in that
    // order: N new, P already there, W new with a warning, B blocked.
    void aClosedFolderShowsTheHeaviestMarkInsideIt_data()
    {
        // The letters stand for src, lib, a.cpp, b.cpp and main.cpp in turn. The tip starts with
        // the first letter's own mark, then counts the other four by kind, heaviest first.
        QTest::addColumn<QString>("marks");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QString>("tip");
        QTest::newRow("all new") << "NNNNN" << int(Glyph::RadioButtonChecked)
                                 << "nouveau ; 4 nouveaux éléments à l'intérieur";
        // Inside are N, N, N and P: one already there and three new. The glyph follows the single
        // P, although new items are more numerous.
        QTest::newRow("already there beats new")
            << "NNNNP" << int(Glyph::CheckCircle)
            << "nouveau ; 1 élément déjà présent à l'intérieur ; 3 nouveaux éléments à l'intérieur";
        // Inside are N, P, W and P. The W is counted as flagged and not again as new, which leaves
        // lib as the only new one.
        QTest::newRow("flagged beats already there")
            << "NNPWP" << int(Glyph::Warning)
            << "nouveau ; 1 élément signalé à l'intérieur ; 2 éléments déjà présents à "
               "l'intérieur ; 1 nouvel élément à l'intérieur";
        // The blocked item is a.cpp, two levels below src, and it still decides the glyph of the
        // root.
        QTest::newRow("blocked beats everything, at any depth")
            << "NNBWP" << int(Glyph::Block)
            << "nouveau ; 1 élément bloqué à l'intérieur ; 1 élément signalé à l'intérieur ; 1 "
               "élément déjà présent à l'intérieur ; 1 nouvel élément à l'intérieur";
        // The folder's own reason is told, but the four blocked items inside are only counted,
        // without theirs.
        QTest::newRow("its own mark first")
            << "BBBBB" << int(Glyph::Block) << "bloqué : occupé ; 4 éléments bloqués à l'intérieur";
    }

    void aClosedFolderShowsTheHeaviestMarkInsideIt()
    {
        QFETCH(QString, marks);
        QFETCH(int, glyph);
        QFETCH(QString, tip);
        buildSample();
        FolderStructure& src = *f->page()->folders()[0];
        FolderStructure& lib = *src.subfolders[0];
        lib.addFile("a.cpp");
        lib.addFile("b.cpp");
        f->page()->editor()->redisplay();
        AppFixture::click(f->root(0)); // closes src
        // Must keep the order of the letters, since a key's place in this list is the index of its
        // letter.
        const std::vector<ItemKey> keys{ItemKey::ofFolder(src), ItemKey::ofFolder(lib),
                                        ItemKey::ofFile(lib, 0), ItemKey::ofFile(lib, 1),
                                        ItemKey::ofFile(src, 0)};
        // The list has to hold each key the editor may ask about: one that is missing would give
        // index 5, past the last of the five letters.
        f->page()->editor()->showMarks([&](const ItemKey& key) -> std::optional<ItemMark> {
            // N matches no case below and keeps the status given here.
            PlanItem item{key, {}, PlanStatus::New, {}, {}, {}, false, {}};
            switch (marks.at(std::find(keys.begin(), keys.end(), key) - keys.begin()).unicode()) {
            case 'B':
                item.status = PlanStatus::Blocked;
                item.reason = QStringLiteral("occupé");
                break;
            case 'P':
                item.status = PlanStatus::Present;
                break;
            case 'W':
                // The status stays New: a warning is added to it and does not replace it.
                item.warnings = PlanWarning::Duplicate;
                break;
            }
            // The marks are made by PlanMarks itself, so its wording and glyphs are under test
            // along with the folder's summary.
            return PlanMarks::markOf(item);
        });

        FolderWidget* closed = f->root(0);
        QVERIFY(!closed->isExpanded());
        QCOMPARE(closed->mark().tip(), tip);
        QCOMPARE(about(closed)->text(QAccessible::Description), AppFixture::atLevel(tip, 1));
        QCOMPARE(int(closed->mark().glyph().value()), glyph);

        // Open, it shows its own mark; lib, closed inside it, what lib holds.
        AppFixture::open(closed);
        // Only the first letter counts here; in the data it is either B or N.
        const QString own =
            marks[0] == 'B' ? QStringLiteral("bloqué : occupé") : QStringLiteral("nouveau");
        QCOMPARE(f->root(0)->mark().tip(), own);
        QVERIFY(AppFixture::subfolder(f->root(0), 0)
                    ->mark()
                    .tip()
                    .endsWith(QStringLiteral(" à l'intérieur")));
    }

    void anAmpersandIsShownAndNeverAShortcut()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        // Renamed through the document, so no redisplay() is needed before the header is read.
        f->document().renameFolder(*f->page()->folders()[0], "R&D");
        FolderWidget* item = f->root(0);
        AppFixture::open(item);
        QCOMPARE(item->name(), QStringLiteral("R&D"));
        QCOMPARE(AppFixture::accessibleName(item), QStringLiteral("R&D"));

        AppFixture::click(AppFixture::button(item, QStringLiteral("Renommer")));
        QLineEdit* edit = f->dialog()->field()->lineEdit();
        edit->setFocus();
        // Moves to the end without selecting, so that what is typed follows the name instead of
        // replacing it.
        edit->end(false);
        AppFixture::type(edit, QStringLiteral("-2"));
        // Were the « & » of « R&D » read as a mnemonic, Alt+D would be its shortcut.
        QTest::keyClick(edit, Qt::Key_D, Qt::AltModifier);

        // The item was opened before, so a shortcut reaching its header would show here as a
        // closed folder.
        QVERIFY(item->isExpanded());
        QVERIFY(f->dialog() && f->dialog()->isVisible());
        // Only the start is compared, which leaves open whether Alt+D itself put a character in
        // the field.
        QVERIFY2(edit->text().startsWith(QStringLiteral("R&D-2")), qPrintable(edit->text()));
    }
};

QTEST_MAIN(TestTreeAccess)
#include "tst_treeaccess.moc"
