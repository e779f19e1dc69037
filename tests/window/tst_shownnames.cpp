/*
 * Drives the real window through AppFixture with names full of markup, ampersands, « [*] » and
 * tokens, then reads them back from labels, tool tips, accessible descriptions, the window title
 * and the menu of recent layouts. A test puts a name into the document or onto disk, finds the
 * widget that shows it, and compares the text there with what was typed. init builds a new
 * temporary folder and window before a test, and cleanup takes them down in the opposite order.
 * Tool tips are shared by the whole application, so a test hides one before it asks another widget
 * for its own.
 */
#include "../support/AppFixture.h"
#include "document/LayoutDocument.h"
#include "layout/files/LayoutFile.h"
#include "layout/filling/FrenchDate.h"
#include "widgets/Theme.h"
#include "window/base/LayoutSession.h"

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWindow>

// Names come from users, files and folders made by others: the window shows each one as typed,
// never as markup (an <img> tag would make it read the file it names), never with « & » taken
// for a shortcut mark or « [*] » for the unsaved sign.
class TestShownNames : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    // Folders and layout files a test makes on disk live here; cleanup resets it after the window,
    // which member destruction alone, running in reverse order of declaration, would not do.
    std::unique_ptr<QTemporaryDir> disk;

    QLabel* directoryLine() const
    {
        for (QLabel* label : f->page()->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Répertoire sélectionné")))
                return label;
        return nullptr;
    }

    QMenu* recentMenu() const
    {
        for (QMenu* menu : f->page()->findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("Modèles récents"))
                return menu;
        return nullptr;
    }

    // The text of the tool tip that hovering `item` along its middle brings up first.
    static QString toolTipOf(QWidget* item)
    {
        // From the right edge leftwards in steps of 4 pixels, so where several areas have tips the
        // rightmost wins: a width of 101 tries x = 100, 96, … 0. With no tip at all the sweep ends
        // and the result is empty.
        for (int x = item->width() - 1; x >= 0; x -= 4) {
            const QPoint at(x, item->height() / 2);
            QHelpEvent hover(QEvent::ToolTip, at, item->mapToGlobal(at));
            QApplication::sendEvent(item, &hover);
            if (QToolTip::isVisible())
                break;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                return AppFixture::accessibleName(w);
        return {};
    }

    static bool holds(const QImage& image, const QColor& colour)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

private slots:
    void init()
    {
        disk = std::make_unique<QTemporaryDir>();
        f = std::make_unique<AppFixture>();
    }
    void cleanup()
    {
        // Qt keeps one tip for the whole application, and toolTipOf stops at whichever is visible,
        // so one left over could pass for the next test's.
        QToolTip::hideText();
        f.reset();
        disk.reset();
    }

    void textsQuotingANameShowItAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("image") << "<img src=\"absent.png\" width=900 height=900>";
        QTest::newRow("gras") << "<b>gras</b>";
        // Read as HTML this would come out as « R&D & co <1> », so a match proves that the
        // entities were not decoded.
        QTest::newRow("entité") << "R&D &amp; co &lt;1&gt;";
    }

    void textsQuotingANameShowItAsTyped()
    {
        QFETCH(QString, name);
        // A slash would split the folder name in two, so « <b>gras</b> » becomes « <b>gras<_b> »
        // on disk; the message and the document below still get the name with its slash.
        const QString folder = disk->filePath(QString(name).replace('/', '_'));
        QVERIFY(QDir().mkpath(folder));
        f->chooseDirectory(folder);
        QLabel* line = directoryLine();
        QVERIFY(line);
        // QLabel's default format, AutoText, guesses from the content whether to render markup;
        // PlainText rules that out.
        QCOMPARE(line->textFormat(), Qt::PlainText);
        QCOMPARE(AppFixture::accessibleName(line),
                 QStringLiteral("Répertoire sélectionné : ") + QDir::toNativeSeparators(folder));

        f->messages()->showMessage(QStringLiteral("Dossier « %1 » importé").arg(name));
        QLabel* message = f->messages()->findChild<QLabel*>();
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QCOMPARE(AppFixture::accessibleName(message),
                 QStringLiteral("Dossier « %1 » importé").arg(name));

        f->document().addFolder(nullptr, name.toStdString());
        FolderWidget* item = f->root(0);
        QCOMPARE(AppFixture::accessibleName(item), name);
        const QString tip = QStringLiteral("bloqué : « %1 » existe déjà").arg(name);
        item->setMark(Glyph::Block, Theme::red, tip);
        item->repaint(); // places the mark
        QCOMPARE(toolTipOf(item), tip);
    }

    // A name too long for its row is shortened on screen; its tool tip and its description
    // give it whole, as typed.
    void aLongNameIsGivenWholeByItsTipAndDescription_data()
    {
        QTest::addColumn<QString>("name");
        // 27 characters six times over, 162 in all; the test still checks that the row really
        // shortens them before it relies on it.
        const QString stem = QStringLiteral("compte rendu de la réunion ").repeated(6);
        QTest::newRow("plain") << stem + "finale.pdf";
        QTest::newRow("balise") << "<b>" + stem + "</b>.txt";
        QTest::newRow("esperluette") << "R&D " + stem + ".odt";
    }

    void aLongNameIsGivenWholeByItsTipAndDescription()
    {
        QFETCH(QString, name);
        f->document().addFolder(nullptr, "racine");
        f->document().addFolder(nullptr, name.toStdString());
        f->document().addFile(*f->page()->folders()[0], name.toStdString());
        f->document().addFile(*f->page()->folders()[0], "court.txt");
        AppFixture::open(f->root(0));
        FileRow* file = AppFixture::file(f->root(0), 0);
        FolderWidget* folder = f->root(1);
        QVERIFY(file->isNameElided());
        QVERIFY(folder->isTitleElided());
        // The short name is the counter-example: not shortened, so its description, checked last,
        // holds nothing but its level.
        QVERIFY(!AppFixture::file(f->root(0), 1)->isNameElided());

        for (QWidget* item : {static_cast<QWidget*>(file), static_cast<QWidget*>(folder)}) {
            QCOMPARE(AppFixture::accessibleName(item), name);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
            QCOMPARE(a->text(QAccessible::Description),
                     AppFixture::atLevel(name, item == file ? 2 : 1));
            QCOMPARE(toolTipOf(item), name);
            QToolTip::hideText();
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(AppFixture::file(f->root(0), 1))
                     ->text(QAccessible::Description),
                 AppFixture::atLevel(QString(), 2));
    }

    // A name with variables is shown as typed, once however many copies it stands for, each
    // token in a pill of the tokens' own colours; its tool tip and its description say what it
    // becomes today, after the whole name when that is shortened. A name without tokens keeps
    // none of it.
    void aNameWithTokensTellsItsFinalName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("finalLine");
        QTest::addColumn<bool>("elided");
        const QString year = QString::number(QDate::currentDate().year());
        const QString stem = QStringLiteral("compte rendu ").repeated(8);
        QTest::newRow("date keyword") << "{année} - Photos"
                                      << "Nom final : " + year + " - Photos" << false;
        // One name stands for twelve, so the line gives the first, the last and the count; {Mois
        // nom} follows the number of the same copy, 01 with Janvier and 12 with Décembre.
        QTest::newRow("repeat over months")
            << "{mois=01..12} - {Mois nom}"
            << "Noms finaux : 01 - Janvier … 12 - Décembre (×12)" << false;
        QTest::newRow("too long for its row")
            << "{année} " + stem + "{Photos;Vidéos}.pdf"
            << "Noms finaux : " + year + " " + stem + "Photos.pdf … " + year + " " + stem +
                   "Vidéos.pdf (×2)"
            << true;
        QTest::newRow("plain") << "Photos 2027" << QString() << false;
        // Doubled braces are an escape, not a token, so there is no final line and no pill, and
        // the name still shows them doubled.
        QTest::newRow("escaped braces only") << "Photos {{2027}}" << QString() << false;
    }

    void aNameWithTokensTellsItsFinalName()
    {
        QFETCH(QString, name);
        QFETCH(QString, finalLine);
        QFETCH(bool, elided);
        f->document().addFolder(nullptr, "racine");
        f->document().addFolder(nullptr, name.toStdString());
        f->document().addFile(*f->page()->folders()[0], name.toStdString());
        AppFixture::open(f->root(0));

        QCOMPARE(outline(f->page()->folderList()), "racine+(){" + name + "} | " + name);
        FileRow* file = AppFixture::file(f->root(0), 0);
        FolderWidget* folder = f->root(1);
        QCOMPARE(file->isNameElided(), elided);
        QCOMPARE(folder->isTitleElided(), elided);
        const QString whole = elided ? name : QString();
        // Joins the parts that exist: « Photos 2027 » gives an empty text, « {année} - Photos »
        // the final line alone, and a shortened name comes first, with `between` before its final
        // line.
        const auto joined = [&whole, &finalLine](const QString& between) {
            return whole.isEmpty() || finalLine.isEmpty() ? whole + finalLine
                                                          : whole + between + finalLine;
        };
        for (QWidget* item : {static_cast<QWidget*>(file), static_cast<QWidget*>(folder)}) {
            QCOMPARE(AppFixture::accessibleName(item), name);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
            QCOMPARE(a->text(QAccessible::Description),
                     AppFixture::atLevel(joined(QStringLiteral(" ; ")), item == file ? 2 : 1));
            QCOMPARE(toolTipOf(item), joined(QStringLiteral("\n")));
            QToolTip::hideText();
            const QImage shot = item->grab().toImage();
            // The fill depends on whether the item's own palette is dark; it must be found exactly
            // when the name has tokens.
            const QColor pill = Theme::tokenFill(Theme::isDark(item->palette()));
            QCOMPARE(holds(shot, pill), !finalLine.isEmpty());
        }
    }

    // Below a repeat, a token that takes the repeat's value is kept as written in the final
    // name, and filled in again once the folder above no longer binds it.
    void aTokenBoundAboveIsKeptAsWritten()
    {
        f->document().addFolder(nullptr, "{mois=09..06} - {Mois nom}");
        FolderStructure& months = *f->page()->folders()[0];
        f->document().addFile(months, "Notes {Mois nom}.txt");
        AppFixture::open(f->root(0));
        // Looks the row up afresh on each call, so the second reading does not depend on the
        // widget outliving the rename.
        const auto description = [this] {
            return QAccessible::queryAccessibleInterface(AppFixture::file(f->root(0), 0))
                ->text(QAccessible::Description);
        };
        QCOMPARE(description(),
                 AppFixture::atLevel(QStringLiteral("Nom final : Notes {Mois nom}.txt"), 2));

        // Only the parent changes: with the repeat gone, {Mois nom} in the file's name falls back
        // to today's month, and the row must say so without being edited itself.
        f->document().renameFolder(months, "Mois");

        const QString month = FrenchDate::monthName(QDate::currentDate().month());
        QCOMPARE(
            description(),
            AppFixture::atLevel("Nom final : Notes " + FrenchDate::upperFirst(month) + ".txt", 2));
    }

    void layoutFileNamesShowAsTyped_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("esperluette") << "R&D"
                                     << "Plan & budget.quimbel";
        // Qt takes « [*] » in a window title as the place of its unsaved sign and drops or
        // replaces it.
        QTest::newRow("marque non enregistré") << "brouillons [*]"
                                               << "plan[*].quimbel";
        QTest::newRow("balise") << "<b>x</b>"
                                << "<i>plan</i>.quimbel";
    }

    void layoutFileNamesShowAsTyped()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        const QString dir = disk->filePath(QString(folder).replace('/', '_'));
        QVERIFY(QDir().mkpath(dir));
        const QString path = dir + '/' + QString(file).replace('/', '_');
        LayoutFile::save(path, Folders{});

        f->app->openLayout(path);

        // The native window's title is what is displayed, after Qt has dealt with « [*] »;
        // windowTitle() would return the string as it was set.
        QCOMPARE(f->app->windowHandle()->title(),
                 QFileInfo(path).fileName() + QStringLiteral(" — Quimbel"));
        QMenu* recent = recentMenu();
        QVERIFY(recent);
        QAction* entry = recent->actions().value(0);
        QVERIFY(entry);
        // Unless set apart, an action's icon text is its text with the shortcut marks taken out,
        // so an unescaped « & » would be missing here.
        QCOMPARE(entry->iconText(), QDir::toNativeSeparators(path));
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(recent);
        QVERIFY(menu && menu->childCount() > 0);
        QCOMPARE(menu->child(0)->text(QAccessible::Name), QDir::toNativeSeparators(path));
    }
};

QTEST_MAIN(TestShownNames)
#include "tst_shownnames.moc"
