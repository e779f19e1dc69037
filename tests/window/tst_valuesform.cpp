/*
 * Opens small layouts in the real window, starts a check or a run, and watches the form that asks
 * for values before it goes ahead. Text typed in a field changes the values, the values refill the
 * tree of names, and the preview, the count, the error line and the go-on button follow from it.
 * Accepted values go to the callback and are remembered under the layout's path, which is why init
 * clears the settings before it builds the window. A closed form is deleted later, so several
 * tests flush deferred deletions before they look again.
 */
#include "../support/AppFixture.h"
#include "../support/TestFiles.h"
#include "layout/base/FailureReason.h"
#include "layout/base/FoldedText.h"
#include "layout/filling/FillValues.h"
#include "layout/filling/FrenchDate.h"
#include "layout/filling/RememberedValues.h"
#include "tree/CreationError.h"
#include "widgets/Theme.h"
#include "window/DestinationChoice.h"
#include "window/base/RunPanel.h"
#include "window/values/FilledTreeModel.h"
#include "window/values/ValuesForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

using testfiles::contents;
using testfiles::entriesBelow;
using testfiles::outlineTree;
using testfiles::writeFile;

namespace
{

// Every row of the preview, as a path: folders, as a screen reader tells them, end in "/".
QStringList shownPaths(const QAbstractItemModel& model, const QModelIndex& parent = {},
                       const QString& above = {})
{
    // Depth first, a folder before what it holds. `above` already ends in a slash: « Séance 1 »
    // under « Durand - Photo/ » gives « Durand - Photo/Séance 1/ », and the final slash keeps an
    // empty folder apart from a file.
    QStringList paths;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex at = model.index(row, 0, parent);
        const QString path = above + at.data().toString();
        const bool folder = at.data(Qt::AccessibleDescriptionRole) == QStringLiteral("dossier");
        paths << path + (folder ? QStringLiteral("/") : QString());
        paths << shownPaths(model, at, path + u'/');
    }
    return paths;
}

// The first row of the preview whose text starts with `text`.
QModelIndex rowStarting(const QAbstractItemModel& model, const QString& text)
{
    // Stops at one hit, at any depth, and ignores case, since Qt::MatchCaseSensitive is not given.
    // With no hit, value(0) is an invalid index, whose data is invalid too.
    const QModelIndexList found = model.match(model.index(0, 0), Qt::DisplayRole, text, 1,
                                              Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.value(0);
}

// A layout asking for a client (with a default), a kind of work, whether there are videos, and
// the date; « Client » is used twice, written twice differently.
Folders askingLayout()
{
    Folders roots = outlineTree({
        "+{saisie=Client=Durand} - {choix=Type=Photo;Vidéo}",
        "  +Séance {1..2}",
        "    -{saisie=client} {annee}.txt",
        "  +Vidéos",
        "    -montage.txt",
    });
    // Index 1 is « Vidéos »: « Séance {1..2} » is one folder in the layout, though it becomes two
    // in the result. The question becomes the check box, and a no leaves out the folder with its
    // file.
    roots[0]->subfolders[1]->question = "Avec vidéos ?";
    return roots;
}

} // namespace

// The form of values before a check or a run, through the real window: its fields, the preview
// that follows them, names that cannot be made, values offered again, and no form where nothing
// is asked.
class TestValuesForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<QTemporaryDir> disk;

    // Hidden forms are passed over, so one that is closed but not yet deleted counts as gone. Null
    // means no form is open.
    ValuesForm* form() const
    {
        for (auto* form : f->app->findChildren<ValuesForm*>())
            if (form->isVisible())
                return form;
        return nullptr;
    }

    // Needs an open form, as preview() does; null when no field has this label.
    QLineEdit* field(const QString& label) const
    {
        for (auto* field : form()->findChildren<FloatingLabelField*>())
            if (AppFixture::accessibleName(field->lineEdit()) == label)
                return field->lineEdit();
        return nullptr;
    }

    QStringList preview() const { return shownPaths(form()->previewModel()); }

    void openLayout(Folders roots, const QString& path = {})
    {
        f->document().reset(std::move(roots), path);
    }

    static void press(QWidget* w, Qt::Key key)
    {
        QTest::keyClick(w, key);
        // deleteLater waits for the event loop, which a test does not return to, so a form closed
        // by the key is deleted here. In that case a `w` inside the form goes with it and must not
        // be used after this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        // Before the window is built: values remembered by an earlier test would otherwise fill
        // the form, or keep it from opening.
        QSettings().clear();
        disk = std::make_unique<QTemporaryDir>();
        f = std::make_unique<AppFixture>();
        f->chooseDirectory(disk->path());
    }
    void cleanup()
    {
        f.reset();
        disk.reset();
    }

    void oneFieldPerLabelInTheOrderOfFirstUse()
    {
        openLayout(askingLayout());
        f->click(QStringLiteral("Créer la Structure"));
        QVERIFY(form());
        QCOMPARE(AppFixture::accessibleName(form()->panel()), QStringLiteral("Valeurs du modèle"));

        // The form opens on its first field, its text selected to be typed over.
        auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(first);
        QCOMPARE(AppFixture::accessibleName(first), QStringLiteral("Client"));
        QCOMPARE(first->selectedText(), QStringLiteral("Durand"));
        QStringList chain;
        // Eight stops in all: the eighth Tab is back on Client and the ninth on Type, which shows
        // that focus goes round inside the form.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            // A list's accessible name is its label; on Linux the interface names it by its
            // value and ties its label to it (below).
            chain << (at->accessibleName().isEmpty() ? AppFixture::accessibleName(at)
                                                     : at->accessibleName());
        }
        QCOMPARE(chain,
                 QStringList({"Type", "Avec vidéos ?", "Changer", "Aperçu", "Créer pour une liste…",
                              "Annuler", "Créer", "Client", "Type"}));
        QCOMPARE(field("Client")->text(), QStringLiteral("Durand"));
        auto* type = form()->findChild<QComboBox*>();
        QCOMPARE(type->currentText(), QStringLiteral("Photo"));
        const auto labels =
            QAccessible::queryAccessibleInterface(type)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), QStringLiteral("Type"));
        QVERIFY(form()->findChild<QCheckBox*>()->isChecked());
        QCOMPARE(form()->dateLine()->text(),
                 QStringLiteral("Date utilisée : ") + FrenchDate::longDate(QDate::currentDate()));
        const QString year = QString::number(QDate::currentDate().year());
        // « {saisie=client} » has no default of its own, yet takes Durand: labels that differ only
        // in case share one value.
        QCOMPARE(preview(), QStringList({
                                "Durand - Photo/",
                                "Durand - Photo/Séance 1/",
                                "Durand - Photo/Séance 1/Durand " + year + ".txt",
                                "Durand - Photo/Séance 2/",
                                "Durand - Photo/Séance 2/Durand " + year + ".txt",
                                "Durand - Photo/Vidéos/",
                                "Durand - Photo/Vidéos/montage.txt",
                            }));
        // Four folders are the root, two sessions and Vidéos; three files are one in each session
        // and montage.txt.
        QCOMPARE(form()->countLine()->text(), QStringLiteral("4 dossiers et 3 fichiers"));
        QVERIFY(form()->preview()->isExpanded(form()->previewModel().index(0, 0)));
    }

    void thePreviewFollowsEveryChange()
    {
        openLayout(askingLayout());
        f->click(QStringLiteral("Vérifier"));
        QVERIFY(form());

        QTreeView* view = form()->preview();
        // A plain index kept across the typing: the check on it relies on the model keeping its
        // rows in place when only names change.
        const QModelIndex first = rowStarting(form()->previewModel(), QStringLiteral("Séance 1"));
        view->collapse(first);
        field("Client")->end(false); // the form opens with the field's text selected
        AppFixture::type(field("Client"), QStringLiteral("é"));
        QCOMPARE(preview().value(0), QStringLiteral("Durandé - Photo/"));
        QVERIFY(rowStarting(form()->previewModel(), QStringLiteral("Durandé ")).isValid());
        // Only names changed: the tree stays as the user left it.
        QVERIFY(!view->isExpanded(first));
        QVERIFY(view->isExpanded(rowStarting(form()->previewModel(), QStringLiteral("Séance 2"))));

        QTest::keyClick(form()->findChild<QComboBox*>(), Qt::Key_Down);
        QCOMPARE(preview().value(0), QStringLiteral("Durandé - Vidéo/"));

        // A no takes away Vidéos and montage.txt, so 4 folders and 3 files become 3 and 2.
        AppFixture::click(form()->findChild<QCheckBox*>());
        QVERIFY(!preview().contains(QStringLiteral("Durandé - Vidéo/Vidéos/")));
        QCOMPARE(form()->countLine()->text(), QStringLiteral("3 dossiers et 2 fichiers"));

        AppFixture::click(AppFixture::button(form(), QStringLiteral("Changer")));
        auto* date = form()->findChild<QDateEdit*>();
        QVERIFY(date->isVisible() && date->hasFocus());
        // The year of this date, not today's, now fills {annee}.
        date->setDate(QDate(2027, 8, 4));
        QCOMPARE(form()->dateLine()->text(), QStringLiteral("Date utilisée : 4 août 2027"));
        QVERIFY(preview().contains(QStringLiteral("Durandé - Vidéo/Séance 2/Durandé 2027.txt")));
    }

    // A layout of many items fills on a worker: the form opens at once, go-on waits for the fill
    // of the latest values, and the preview shows the first rows while the count is the whole.
    void aLargeLayoutFillsOnAWorkerAndShowsItsFirstRows()
    {
        // 100 × 200 gives 20 000 files; with their folder that is 20 001 rows, of which the
        // preview holds FilledTreeModel::maxRows, the folder included.
        openLayout(outlineTree({"+{saisie=Client=Durand}", "  -{1..100}-{1..200}.txt"}));
        f->click(QStringLiteral("Créer la Structure"));
        QVERIFY(form());
        // QTRY_VERIFY runs the event loop while it waits, so the worker's result can reach the
        // form.
        QTRY_VERIFY(form()->goOnButton()->isEnabled());
        QCOMPARE(form()->countLine()->text(),
                 QStringLiteral("1 dossier et 20 000 fichiers (aperçu des 1 000 premiers)"));
        QCOMPARE(preview().size(), FilledTreeModel::maxRows);
        QCOMPARE(preview().first(), QStringLiteral("Durand/"));

        QLineEdit* client = field("Client");
        client->clear();
        AppFixture::type(client, QStringLiteral("Martin"));
        // Read before the event loop runs again: the button must be off as soon as the text
        // changes, or a run could start from names filled with the old values.
        QVERIFY(!form()->goOnButton()->isEnabled());
        QTRY_VERIFY(form()->goOnButton()->isEnabled());
        QCOMPARE(preview().mid(0, 3), (QStringList{"Martin/", "Martin/1-1.txt", "Martin/1-2.txt"}));
        // The label is folded to make the key, hence « client » in lower case.
        QCOMPARE(form()->values().values.value(QStringLiteral("client")), QStringLiteral("Martin"));
    }

    // The form says where the tree lands, and a name that destination refuses reads in red with
    // its reason.
    void aNameTheDestinationRefusesIsRed()
    {
        auto* target = f->app->findChild<DestinationChoice*>();
        QVERIFY(target);
        // Picked by the data behind the entry, so neither its wording nor its place in the list
        // matters.
        target->setCurrentIndex(target->findData(QStringLiteral("onedrive")));
        openLayout(outlineTree({"+{saisie=Client=Durand}", "  -notes.txt"}));
        f->click(QStringLiteral("Créer la Structure"));
        QCOMPARE(form()->destinationLine()->text(), QStringLiteral("Destination : OneDrive"));
        QLineEdit* client = field("Client");
        client->clear();
        AppFixture::type(client, QStringLiteral("COM0"));

        const QModelIndex row = rowStarting(form()->previewModel(), QStringLiteral("COM0"));
        QCOMPARE(
            row.data().toString(),
            QStringLiteral("COM0 — « COM0 » est un nom réservé de Windows, refusé par OneDrive"));
        QCOMPARE(row.data(Qt::ForegroundRole).value<QColor>(), Theme::errorColor(false));
        // An invalid colour means the view's usual one: the refusal marks its own row, not the
        // file below it.
        QVERIFY(!rowStarting(form()->previewModel(), QStringLiteral("notes.txt"))
                     .data(Qt::ForegroundRole)
                     .isValid());
    }

    void aNameThatCannotBeMadeIsRedAndHoldsTheRunBack_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        // Theme the case runs in; both occur so that the red is measured against both backgrounds.
        QTest::addColumn<bool>("dark");
        QTest::newRow("slash") << "a/b"
                               << "la valeur de « Client » contient « / »" << false;
        QTest::newRow("backslash dark") << "a\\b"
                                        << "la valeur de « Client » contient « \\ »" << true;
        QTest::newRow("windows device") << "CON"
                                        << "nom refusé par Windows" << false;
        // « .. » names the parent folder, so the tree would land outside the chosen place.
        QTest::newRow("climbs") << ".."
                                << "le nom sort de son dossier" << true;
        QTest::newRow("blank") << "  "
                               << "nom vide" << false;
        QTest::newRow("dot") << "."
                             << "nom vide" << true;
        // 256 letters of one byte each in UTF-8, one more than the limit.
        QTest::newRow("over 255 bytes")
            << QString(256, 'a') << failureReason(CreationError::nameTooLong) << false;
    }
    void aNameThatCannotBeMadeIsRedAndHoldsTheRunBack()
    {
        QFETCH(QString, value);
        QFETCH(QString, reason);
        QFETCH(bool, dark);
        // Before the form opens, and from the light theme that a window with cleared settings is
        // expected to start in.
        if (dark)
            f->app->toggleTheme();
        openLayout(outlineTree({"+{saisie=Client=Durand}", "  -notes.txt"}));
        f->click(QStringLiteral("Créer la Structure"));
        QLineEdit* client = field("Client");
        client->clear();
        AppFixture::type(client, value);

        const QModelIndex row = rowStarting(form()->previewModel(), value);
        QCOMPARE(row.data().toString(), value + QStringLiteral(" — ") + reason);
        const QColor red = row.data(Qt::ForegroundRole).value<QColor>();
        QCOMPARE(red, Theme::errorColor(dark));
        // 4.5 to 1 is the least contrast WCAG AA accepts for text of normal size.
        QVERIFY(Theme::contrast(red, form()->preview()->palette().color(QPalette::Base)) >= 4.5);
        QVERIFY(form()->errorLine()->isVisible());
        QCOMPARE(form()->errorLine()->text(), "« " + value + " » : " + reason);
        QVERIFY(!form()->goOnButton()->isEnabled());
        // Both ways of going on are tried, Return and the button; press would have deleted the
        // form had it closed, so form() is proof that it stayed.
        press(client, Qt::Key_Return);
        AppFixture::click(form()->goOnButton());
        QVERIFY(form());
        QVERIFY(!f->page()->isBusy());

        // A good name must undo the whole refusal: error line, button and colour.
        client->clear();
        AppFixture::type(client, QStringLiteral("Martin"));
        QVERIFY(!form()->errorLine()->isVisible());
        QVERIFY(form()->goOnButton()->isEnabled());
        QVERIFY(!rowStarting(form()->previewModel(), QStringLiteral("Martin"))
                     .data(Qt::ForegroundRole)
                     .isValid());
    }

    void unknownVariablesAreToldOfWithoutHoldingBack()
    {
        // {clinet} stands in two names but is told of once, and the lines come in order of first
        // use.
        openLayout(outlineTree({"+{saisie=Client} {clinet}", "  -{clinet} {autre}.txt"}));
        f->click(QStringLiteral("Créer la Structure"));
        AppFixture::type(field("Client"), QStringLiteral("Durand"));
        QCOMPARE(form()->warningLine()->text(),
                 QStringLiteral("{clinet} n'est pas une variable connue : le nom sera créé tel "
                                "quel\n{autre} n'est pas une variable connue : le nom sera créé "
                                "tel quel"));
        QVERIFY(form()->goOnButton()->isEnabled());
        QCOMPARE(preview().value(0), QStringLiteral("Durand {clinet}/"));
    }

    void goOnHandsOverTheValuesWhichAreOfferedAgainForTheSameFile()
    {
        const QString path = disk->filePath(QStringLiteral("séances.quimbel"));
        // Not a real layout: the content is a witness, compared later to show that the values are
        // not written into the layout's file.
        QVERIFY(writeFile(path, "le modèle"));
        openLayout(askingLayout(), path);
        // Empty until the callback runs, so it tells whether go-on handed anything over.
        std::optional<FillValues> given;
        const auto ask = [&] {
            f->page()->askValues(QStringLiteral("Vérifier"),
                                 [&given](const FillValues& values) { given = values; });
        };
        ask();
        field("Client")->clear();
        AppFixture::type(field("Client"), QStringLiteral("Martin"));
        QTest::keyClick(form()->findChild<QComboBox*>(), Qt::Key_Down);
        AppFixture::click(form()->findChild<QCheckBox*>());
        AppFixture::click(AppFixture::button(form(), QStringLiteral("Changer")));
        form()->findChild<QDateEdit*>()->setDate(QDate(2027, 8, 4));
        press(field("Client"), Qt::Key_Return);

        QVERIFY(!form());
        QVERIFY(given);
        QCOMPARE(given->values.value(FoldedText::fold(u"Client")), QStringLiteral("Martin"));
        QCOMPARE(given->values.value(FoldedText::fold(u"Type")), QStringLiteral("Vidéo"));
        // True is the fallback, so an answer missing from the map fails the comparison instead of
        // passing for a no.
        QCOMPARE(given->answers.value(FoldedText::fold(u"Avec vidéos ?"), true), false);
        QCOMPARE(given->date, QDate(2027, 8, 4));
        QCOMPARE(given->chosenDirectory, disk->path());
        QCOMPARE(contents(path), QByteArray("le modèle"));

        // Given once, the values serve again without a form, and show above the tree.
        given.reset();
        ask();
        QVERIFY(!form());
        QVERIFY(given);
        QCOMPARE(given->values.value(FoldedText::fold(u"Client")), QStringLiteral("Martin"));
        QCOMPARE(given->date, QDate(2027, 8, 4));
        // Collects whatever matches, so the comparison also fails if the line is shown twice.
        QStringList shown;
        for (QLabel* label : f->page()->findChildren<QLabel*>())
            if (label->isVisibleTo(f->app.get()) && label->text().startsWith(u"Valeurs : "))
                shown << label->text();
        QCOMPARE(shown, QStringList{QStringLiteral("Valeurs : Client = Martin · Type = Vidéo · "
                                                   "Avec vidéos ? non · 4 août 2027")});

        // « Modifier » opens the form on them.
        f->click(QStringLiteral("Modifier"));
        QVERIFY(form());
        QCOMPARE(field("Client")->text(), QStringLiteral("Martin"));
        QCOMPARE(form()->findChild<QComboBox*>()->currentText(), QStringLiteral("Vidéo"));
        QVERIFY(!form()->findChild<QCheckBox*>()->isChecked());
        QCOMPARE(form()->dateLine()->text(),
                 QStringLiteral("Date utilisée : ") + FrenchDate::longDate(QDate(2027, 8, 4)));
        form()->cancel();

        // Another file, and an untitled layout, start from the layout's defaults.
        for (const QString& other : {disk->filePath(QStringLiteral("autre.quimbel")), QString()}) {
            // Same layout, other path: values belong to the file, not to the labels they answer.
            openLayout(askingLayout(), other);
            ask();
            QCOMPARE(field("Client")->text(), QStringLiteral("Durand"));
            QVERIFY(form()->findChild<QCheckBox*>()->isChecked());
            form()->cancel();
        }
    }

    // A value of 4 MiB in the settings file (edited by hand, or a shared Quimbel.ini) is not
    // offered again: the field starts from the layout's default, the other values are offered.
    void aHugeRememberedValueIsNotOffered()
    {
        const QString path = disk->filePath(QStringLiteral("séances.quimbel"));
        FillValues kept;
        // 4 × 1024 × 1024 = 4 194 304 characters, one byte each in UTF-8. The small value for Type
        // beside it shows that only the huge one is dropped.
        kept.values.insert(FoldedText::fold(u"Client"), QString(4 * 1024 * 1024, u'x'));
        kept.values.insert(FoldedText::fold(u"Type"), QStringLiteral("Vidéo"));
        // Saved before the layout is opened, under the same path, so they are in place whenever
        // the form looks for them.
        RememberedValues::save(path, kept);
        openLayout(askingLayout(), path);

        f->page()->askValues(QStringLiteral("Vérifier"), [](const FillValues&) {});

        QCOMPARE(field("Client")->text(), QStringLiteral("Durand"));
        QCOMPARE(form()->findChild<QComboBox*>()->currentText(), QStringLiteral("Vidéo"));
        form()->cancel();
    }

    void escapeAndCancelWriteNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Échap") << true;
        QTest::newRow("Annuler") << false;
    }
    void escapeAndCancelWriteNothing()
    {
        QFETCH(bool, escape);
        const QString path = disk->filePath(QStringLiteral("modèle.quimbel"));
        openLayout(askingLayout(), path);
        f->click(QStringLiteral("Créer la Structure"));
        AppFixture::type(field("Client"), QStringLiteral("Martin"));
        if (escape)
            press(field("Client"), Qt::Key_Escape);
        else
            AppFixture::click(form()->cancelButton());
        // For the click: press already flushes deferred deletions itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!form());
        QVERIFY(!f->page()->isBusy());
        // The chosen folder is also where the layout's path points, so this shows that neither the
        // tree nor the layout was written.
        QCOMPARE(entriesBelow(disk->path()), QStringList());
        QCOMPARE(f->page()->runPanel()->text(), QString());
        f->click(QStringLiteral("Créer la Structure"));
        // Cancelled text is not remembered: the new form starts from the default.
        QCOMPARE(field("Client")->text(), QStringLiteral("Durand"));
    }

    void aChangeOfTheLayoutClosesTheForm()
    {
        openLayout(askingLayout());
        f->click(QStringLiteral("Vérifier"));
        QVERIFY(form());
        // The form's fields were built from the layout as it was, so a change to it leaves them
        // answering for another one.
        f->document().addFolder(nullptr, "Autre");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form());
        QCOMPARE(f->page()->runPanel()->text(), QString());
    }

    void noFormWhereNothingIsAskedAndNamesFillInCleanly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asks");
        QTest::newRow("plain") << "Projet" << false;
        QTest::newRow("repeat") << "Séance {1..3}" << false;
        // Not a question: the braces are kept as written and the folder is made.
        QTest::newRow("unknown variable") << "Projet {clinet}" << false;
        QTest::newRow("input") << "{saisie=Client=Durand}" << true;
        // No field to type in, but the date used can be changed, so the form opens.
        QTest::newRow("date") << "{annee}" << true;
        QTest::newRow("keyword misused") << "{saisie}" << true;
    }
    void noFormWhereNothingIsAskedAndNamesFillInCleanly()
    {
        QFETCH(QString, name);
        QFETCH(bool, asks);
        openLayout(outlineTree({"+" + name}));
        // Made before the click, or the signal of a quick run would be missed.
        QSignalSpy finished(f->page(), &QuimbelHomePage::runFinished);
        f->click(QStringLiteral("Créer la Structure"));
        QCOMPARE(form() != nullptr, asks);
        // A run that has already ended sends no further signal, so the wait is only for one still
        // busy, 20 seconds at most.
        if (!asks)
            QVERIFY(!f->page()->isBusy() || finished.wait(20000));
        // Entries on disk and an open form exclude each other: while values are asked for, nothing
        // is created.
        QCOMPARE(entriesBelow(disk->path()).isEmpty(), asks);
    }
};

QTEST_MAIN(TestValuesForm)
#include "tst_valuesform.moc"
