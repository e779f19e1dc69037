// Renders the real window with a sample tree to PNG files, for the README and for looking at
// both themes, with and without the name dialog, folders made only when asked, a long tree
// scrolled, a check that finds an item blocked, its link to that item, the menu, the question
// and the failed run that follow, names with variables and the form of values they ask, the
// library of models and the dialog that saves a layout into it, and the rows of a table to
// create one tree each: screenshot OUT_DIR
#include "Fakes.h"
#include "editor/FileRow.h"
#include "editor/FolderEditor.h"
#include "editor/FolderList.h"
#include "editor/FolderWidget.h"
#include "editor/NameDialog.h"
#include "editor/TreeRows.h"
#include "layout/LayoutDocument.h"
#include "layout/LayoutFormat.h"
#include "layout/ModelLibrary.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/LinkButton.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"
#include "window/ConfirmDialog.h"
#include "window/ManyTreesDialog.h"
#include "window/ModelLibraryPage.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"
#include "window/RunPanel.h"
#include "window/SaveModelDialog.h"
#include "window/ValuesForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A model of one folder holding `subfolders`, in `folder`/`category`.
void writeModel(const QString& folder, const QString& category, const QString& name,
                const QString& description, const QStringList& subfolders)
{
    Folders roots;
    auto& root = *roots.emplace_back(std::make_unique<FolderStructure>(name.toStdString()));
    for (const QString& sub : subfolders)
        root.addSubfolder(sub.toStdString()).addFile("Lisez-moi.txt");
    const QString path = ModelLibrary::pathFor(folder, category, name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(LayoutFormat::write(roots, description));
}

// The library in place of an empty tree, with models of the user's in two categories, a search,
// and the dialog that saves a layout as a model; both themes.
void shootLibrary(FakePlatform& fakes, const QString& out)
{
    QTemporaryDir models;
    writeModel(models.path(), QString(), QStringLiteral("Projet client"),
               QStringLiteral("Devis, factures et échanges d'un client"),
               {QStringLiteral("Devis"), QStringLiteral("Factures"), QStringLiteral("Échanges")});
    writeModel(models.path(), QStringLiteral("École"), QStringLiteral("Année scolaire"),
               QStringLiteral("Un dossier par trimestre, avec les cours et les évaluations de "
                              "chaque classe, pour toute l'année"),
               {QStringLiteral("Trimestre 1"), QStringLiteral("Trimestre 2"),
                QStringLiteral("Trimestre 3")});
    writeModel(models.path(), QStringLiteral("École"), QStringLiteral("Élèves"),
               QStringLiteral("Un dossier par élève"), {QStringLiteral("Travaux")});
    writeModel(models.path(), QStringLiteral("Photo"), QStringLiteral("Séance"), QString(),
               {QStringLiteral("Bruts"), QStringLiteral("Retouches"), QStringLiteral("Livrés")});
    ModelLibrary::setFolder(models.path());
    QuimbelApp window(fakes.platform());
    window.resize(900, 680);
    window.show();
    ModelLibraryPage* library = window.homePage()->library();
    while (library->isReading())
        settle(50);
    settle(300);
    const auto save = [&](const QString& what) {
        const bool dark = Theme::isDark(QApplication::palette());
        window.grab().save(out + QStringLiteral("/quimbel-") + what +
                           (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
    };
    for (int turn = 0; turn < 2; ++turn) {
        save(QStringLiteral("library"));
        library->focusSearch();
        library->searchField()->lineEdit()->setText(QStringLiteral("eleve"));
        settle(300);
        save(QStringLiteral("library-search"));
        library->searchField()->lineEdit()->clear();
        window.homePage()->document().addFolder(nullptr, "Année 2027");
        window.homePage()->showLibrary();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(library->searchField()->lineEdit(), &down);
        settle(300);
        save(QStringLiteral("library-over"));
        window.homePage()->hideLibrary();
        for (QAction* action : window.homePage()->actions())
            if (action->text() == QStringLiteral("Enregistrer comme modèle…"))
                action->trigger();
        settle(300);
        save(QStringLiteral("save-model"));
        window.findChild<SaveModelDialog*>()->cancelButton()->click();
        window.homePage()->document().undoStack()->undo();
        window.toggleTheme();
        settle(400);
    }
}

// A comparison of each client's folder with its layout, grouped by client, in both themes.
void shootComparison(FakePlatform& fakes, const QString& out)
{
    QTemporaryDir disk;
    for (const char* path :
         {"Client Dupont/Devis/", "Client Dupont/Factures/2026/", "Client Dupont/Contrat.pdf",
          "Client Martin/devis/", "Client Martin/Contrat.pdf", "Client Martin/Contrat (1).pdf",
          "Client Moreau/Factures/", "Client Petit/Devis/", "Client Petit/Factures/2026/",
          "Client Petit/Contrat.pdf", "Divers/"}) {
        const QString at = disk.filePath(QString::fromUtf8(path));
        if (at.endsWith(u'/'))
            QDir().mkpath(at);
        else if (QDir().mkpath(QFileInfo(at).path()))
            QFile(at).open(QIODevice::WriteOnly);
    }
    QuimbelApp window(fakes.platform());
    window.resize(900, 680);
    window.show();
    QuimbelHomePage* page = window.homePage();
    Folders layout;
    auto& client = *layout.emplace_back(std::make_unique<FolderStructure>("Client {saisie=Nom}"));
    client.addSubfolder("Devis");
    client.addSubfolder("Factures").addSubfolder("2026");
    client.addFile("Contrat.pdf");
    page->document().reset(std::move(layout));
    for (int turn = 0; turn < 2; ++turn) {
        QEventLoop compared;
        QObject::connect(page, &QuimbelHomePage::runFinished, &compared, &QEventLoop::quit);
        fakes.chooser.answers.push_back(disk.path());
        for (QAction* action : page->actions())
            if (action->text() == QStringLiteral("Comparer chaque sous-dossier…"))
                action->trigger();
        compared.exec();
        settle(300);
        const bool dark = Theme::isDark(QApplication::palette());
        window.grab().save(out + QStringLiteral("/quimbel-comparison-") +
                           (dark ? QStringLiteral("dark") : QStringLiteral("light")) +
                           QStringLiteral(".png"));
        window.toggleTheme();
        settle(400);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    Typeface::chooseFontEngine();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    FakePlatform fakes;
    QuimbelApp window(fakes.platform());
    window.resize(900, 680);
    window.show();
    QuimbelHomePage* page = window.homePage();
    page->addFolder();
    page->addFolder();
    auto& year = const_cast<FolderStructure&>(*page->folders()[0]);
    year.name = "Année scolaire 2027";
    auto& term = year.addSubfolder("Trimestre 1");
    term.addSubfolder("Élèves de 3e");
    term.addFile("Plan de cours.docx");
    year.addSubfolder("Trimestre 2");
    year.addFile("Lisez-moi.txt");
    page->editor()->redisplay();
    FolderList* list = page->folderList();
    list->reveal(year)->setExpanded(true);
    list->reveal(*year.subfolders[0])->setExpanded(true);
    settle(300);

    for (const char* theme : {"light", "dark"}) {
        window.grab().save(out + QStringLiteral("/quimbel-") + QLatin1String(theme) +
                           QStringLiteral(".png"));
        list->reveal(year)->editFolder();
        settle(300);
        window.grab().save(out + QStringLiteral("/quimbel-") + QLatin1String(theme) +
                           QStringLiteral("-dialog.png"));
        window.findChild<NameDialog*>()->cancelButton()->click();
        window.toggleTheme();
        settle(400);
    }
    // Two folders made only when asked, the second one's question too long for its header.
    page->document().setQuestion(*year.subfolders[1], "Avec un second trimestre ?");
    page->document().setQuestion(
        *term.subfolders[0],
        "Avec les dossiers des élèves, un par élève, rangés par classe et par matière, pour "
        "toute l'année scolaire ?");
    settle(100);
    for (const char* theme : {"light", "dark"}) {
        window.grab().save(out + QStringLiteral("/quimbel-optional-") + QLatin1String(theme) +
                           QStringLiteral(".png"));
        window.toggleTheme();
        settle(400);
    }
    page->document().undoStack()->undo();
    page->document().undoStack()->undo();
    page->createStructure();
    settle(100);
    window.grab().save(out + QStringLiteral("/quimbel-message.png"));
    auto& term2 = const_cast<FolderStructure&>(*page->folders()[0]->subfolders[1]);
    for (int i = 0; i < 12; ++i) {
        term2.addSubfolder("Semaine " + std::to_string(i + 1)).addFile("Notes.txt");
        term2.addFile("Fiche " + std::to_string(i + 1) + ".pdf");
    }
    page->editor()->redisplay();
    list->reveal(term2)->setExpanded(true);
    list->reveal(*term2.subfolders[2])->setExpanded(true);
    settle(300);
    list->verticalScrollBar()->setValue(333);
    settle(100);
    window.grab().save(out + QStringLiteral("/quimbel-long-light.png"));
    window.toggleTheme();
    settle(400);
    window.grab().save(out + QStringLiteral("/quimbel-long-dark.png"));

    // Six levels of folders, all open, scrolled halfway: nothing is indented, so the shades and
    // guide lines alone must tell which folder holds each file.
    page->addFolder();
    auto& client = const_cast<FolderStructure&>(*page->folders().back());
    client.name = "Client Durand";
    const char* levels[] = {"Projet", "Phase", "Lot", "Version", "Annexe"};
    FolderStructure* at = &client;
    const FolderStructure* halfway = nullptr;
    for (int depth = 0; depth < 5; ++depth) {
        if (depth == 2)
            halfway = at;
        const std::string level = levels[depth];
        at->addSubfolder(level + " B").addFile(level + " B - notes.txt");
        FolderStructure& next = at->addSubfolder(level + " A");
        at->addFile(level + " - sommaire.pdf");
        at->addFile(level + " - budget.xlsx");
        at = &next;
    }
    for (int i = 1; i <= 3; ++i)
        at->addFile("Pièce " + std::to_string(i) + ".pdf");
    page->editor()->redisplay();
    list->expandAll(true);
    settle(300);
    for (const char* theme : {"dark", "light"}) {
        // The header of the folder three levels down just gone past the top.
        const int row = list->rows().find(ItemKey::ofFolder(*halfway));
        list->verticalScrollBar()->setValue(list->rows()[row].y + 2 * RowMetrics::headerRow);
        settle(100);
        window.grab().save(out + QStringLiteral("/quimbel-deep-") + QLatin1String(theme) +
                           QStringLiteral(".png"));
        window.toggleTheme();
        settle(400);
    }

    // A file's place taken by a folder: the check marks it blocked, and the run stops there.
    QTemporaryDir disk;
    QDir(disk.path()).mkpath(QStringLiteral("Année scolaire 2027/Lisez-moi.txt"));
    fakes.chooser.answers.push_back(disk.path());
    page->selectDirectory();
    for (const char* theme : {"dark", "light"}) {
        const auto save = [&](const char* what) {
            window.grab().save(out + QStringLiteral("/quimbel-") + QLatin1String(what) +
                               QLatin1Char('-') + QLatin1String(theme) + QStringLiteral(".png"));
        };
        list->verticalScrollBar()->setValue(0);
        page->checkStructure();
        settle(100);
        save("check");
        page->runPanel()->findChild<LinkButton*>()->click(); // the blocked item, focused
        settle(300);
        save("revealed");
        auto* menu = page->findChild<QMenu*>();
        menu->popup(window.mapToGlobal(QPoint(600, 60)));
        menu->setActiveAction(menu->actions().at(1));
        settle(300);
        menu->grab().save(out + QStringLiteral("/quimbel-menu-") + QLatin1String(theme) +
                          QStringLiteral(".png"));
        menu->hide();
        page->createStructure();
        settle(300);
        save("question");
        QEventLoop run;
        QObject::connect(page, &QuimbelHomePage::runFinished, &run, &QEventLoop::quit);
        window.findChild<ConfirmDialog*>()->actionButton()->click();
        run.exec();
        settle(300);
        save("failed");
        window.toggleTheme();
        settle(400);
    }

    // Names with variables, in a window of their own: each token in its pill, a repeated folder
    // and file shown once with their counts, a folder made only when asked, a row focused.
    QuimbelApp named(fakes.platform());
    named.resize(900, 720);
    named.show();
    QuimbelHomePage* namedPage = named.homePage();
    namedPage->addFolder();
    namedPage->addFolder();
    auto& byClient = const_cast<FolderStructure&>(*namedPage->folders()[0]);
    byClient.name = "{année} - {saisie=Client}";
    auto& months = byClient.addSubfolder("{mois=09..06} - {Mois nom}");
    months.addFile("Compte rendu du {date=JJ-MM-AAAA}.docx");
    months.addFile("Notes de {Mois nom}.txt");
    byClient.addSubfolder("{choix=Type=Photos;Vidéos}").question = "Avec médias ?";
    byClient.addFile("Facture {suivant=000}.pdf");
    byClient.addFile("Lot {1..12}.txt");
    const_cast<FolderStructure&>(*namedPage->folders()[1]).name = "Archives {{brouillons}}";
    namedPage->editor()->redisplay();
    FolderList* namedList = namedPage->folderList();
    namedList->expandAll(true);
    namedList->reveal(byClient, 1)->setFocus();
    settle(300);
    for (const char* theme : {"light", "dark"}) {
        if (Theme::isDark(named.palette()) != (theme[0] == 'd')) {
            named.toggleTheme();
            settle(400);
        }
        named.grab().save(out + QStringLiteral("/quimbel-tokens-") + QLatin1String(theme) +
                          QStringLiteral(".png"));
    }

    // A text with a default, a choice, a question, a repeat, and a value left to give.
    Folders session;
    auto& shoot = *session.emplace_back(std::make_unique<FolderStructure>(
        "{saisie=Client=Durand} - {choix=Type=Mariage;Portrait}"));
    shoot.addSubfolder("Séance {1..3}").addFile("Sélection {annee}.txt");
    auto& videos = shoot.addSubfolder("Vidéos");
    videos.question = "Avec vidéos ?";
    videos.addFile("Montage.mp4");
    shoot.addFile("Devis {saisie=Référence}.pdf");
    page->document().reset(std::move(session));
    for (int turn = 0; turn < 2; ++turn) {
        page->createStructure();
        settle(300);
        const bool dark = Theme::isDark(QApplication::palette());
        window.grab().save(out + QStringLiteral("/quimbel-form-") +
                           (dark ? QStringLiteral("dark") : QStringLiteral("light")) +
                           QStringLiteral(".png"));
        window.findChild<ValuesForm*>()->cancel();
        window.toggleTheme();
        settle(400);
    }

    // The same layout once per row of a table: two rows in error, one client already there, a
    // column left aside.
    QDir(disk.path()).mkpath(QStringLiteral("Martin - Mariage"));
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Client\tType\tRéférence\tRemarque\n"
                       "Dupont\tPortrait\tD-12\tà rappeler\n"
                       "Martin\tMariage\tM-03\t\n"
                       "Lefèvre\tPortrait\t\t\n"
                       "Dupont\tPortrait\tD-13\t\n"
                       "Bernard\tMariage\tB-07\tacompte versé\n"));
    for (int turn = 0; turn < 2; ++turn) {
        page->createForTable();
        auto* rows = window.findChild<ManyTreesDialog*>();
        rows->pasteTable();
        while (rows->isReading())
            settle(50);
        settle(300);
        const QString theme = Theme::isDark(QApplication::palette()) ? QStringLiteral("dark")
                                                                     : QStringLiteral("light");
        window.grab().save(out + QStringLiteral("/quimbel-rows-") + theme + QStringLiteral(".png"));
        rows->leaveOutBox()->click();
        settle(100);
        window.grab().save(out + QStringLiteral("/quimbel-rows-left-out-") + theme +
                           QStringLiteral(".png"));
        rows->cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.toggleTheme();
        settle(400);
    }
    shootLibrary(fakes, out);
    shootComparison(fakes, out);
    return 0;
}
