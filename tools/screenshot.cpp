// Renders the real window with a sample tree to PNG files, for the README and for looking at
// both themes, with and without the name dialog, folders made only when asked, a long tree
// scrolled, a check that finds an item blocked, its link to that item, the menu, the question
// and the failed run that follow, names with variables and the form of values they ask, the
// library of models and the dialog that saves a layout into it, the rows of a table to create
// one tree each, a comparison of folders with their layout; the main ones again in the window's
// first size on a laptop's screen and in its least size. Every picture's window is looked through
// by LayoutCheck, and each fault found is printed: the program then ends with 1.
//
//   screenshot [--echelle PERCENT] [--verifier] [OUT_DIR]
//
// The pictures go to OUT_DIR/<scale>, the scale being the one the window got, in percent: the
// system's, or PERCENT (100, 125, 150, 200…) through QT_SCALE_FACTOR. Every shot is taken at
// 100 %, the main ones at other scales. --verifier runs the main ones for their checks only,
// and writes no file.
#include "Fakes.h"
#include "LayoutCheck.h"
#include "document/LayoutDocument.h"
#include "editor/FileRow.h"
#include "editor/FolderEditor.h"
#include "editor/FolderList.h"
#include "editor/FolderWidget.h"
#include "editor/NameDialog.h"
#include "editor/TreeRows.h"
#include "layout/files/LayoutFormat.h"
#include "layout/models/ModelLibrary.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/LinkButton.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"
#include "window/WindowSize.h"
#include "window/base/ConfirmDialog.h"
#include "window/base/RunPanel.h"
#include "window/many/ManyTreesDialog.h"
#include "window/models/ModelLibraryPage.h"
#include "window/models/SaveModelDialog.h"
#include "window/values/ValuesForm.h"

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
#include <cstdio>
#include <functional>
#include <optional>

namespace
{

// The share of each wait that is kept: checks need the layouts settled, not the animations
// finished.
double keptWait = 1.0;

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(int(ms * keptWait), &loop, &QEventLoop::quit);
    loop.exec();
}

// The other theme, once its cross-fade is over: the fading picture of the window as it was
// would else still lie over it, at the size it had.
void switchTheme(QuimbelApp& window)
{
    window.toggleTheme();
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
}

// Where the pictures go (nowhere when only checking), and the faults that LayoutCheck found in
// each shot's window.
struct Shots {
    QString folder;
    bool all = true;
    QStringList faults;

    void take(QWidget& window, const QString& what)
    {
        const QString name = QStringLiteral("quimbel-") + what +
                             (Theme::isDark(QApplication::palette()) ? QStringLiteral("-dark")
                                                                     : QStringLiteral("-light"));
        if (!folder.isEmpty())
            window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        for (const QString& fault : LayoutCheck::faults(&window))
            faults << name + QStringLiteral(" : ") + fault;
    }
};

// The window at its first size on a laptop's screen of 1366×768 at 125 % (1093×576 beside the
// task bar), then at its least size, a shot at each, then back at the size it had.
void atSmallSizes(QWidget& window, const std::function<void(const QString&)>& shoot)
{
    const QSize before = window.size();
    const std::pair<QString, QSize> sizes[] = {
        {QStringLiteral("laptop"), WindowSize::first(QRect(0, 0, 1093, 576)).size()},
        {QStringLiteral("minimum"), WindowSize::minimum},
    };
    for (const auto& [name, size] : sizes) {
        window.resize(size);
        settle(100);
        shoot(name);
    }
    window.resize(before);
    settle(100);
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
void shootLibrary(FakePlatform& fakes, Shots& shots)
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
    const auto saveModel = [&](const QString& what) {
        for (QAction* action : window.homePage()->actions())
            if (action->text() == QStringLiteral("Enregistrer comme modèle…"))
                action->trigger();
        settle(300);
        shots.take(window, what);
        window.findChild<SaveModelDialog*>()->cancelButton()->click();
    };
    for (int turn = 0; turn < 2; ++turn) {
        shots.take(window, QStringLiteral("library"));
        library->focusSearch();
        library->searchField()->lineEdit()->setText(QStringLiteral("eleve"));
        settle(300);
        shots.take(window, QStringLiteral("library-search"));
        library->searchField()->lineEdit()->clear();
        window.homePage()->document().addFolder(nullptr, "Année 2027");
        window.homePage()->showLibrary();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(library->searchField()->lineEdit(), &down);
        settle(300);
        shots.take(window, QStringLiteral("library-over"));
        window.homePage()->hideLibrary();
        saveModel(QStringLiteral("save-model"));
        window.homePage()->document().undoStack()->undo();
        switchTheme(window);
    }
    atSmallSizes(window, [&](const QString& size) {
        shots.take(window, QStringLiteral("library-") + size);
        window.homePage()->document().addFolder(nullptr, "Année 2027");
        saveModel(QStringLiteral("save-model-") + size);
        window.homePage()->document().undoStack()->undo();
    });
}

// The sample tree of a school year, open two levels down, in both themes, with and without the
// name dialog.
void shootTree(QuimbelApp& window, Shots& shots)
{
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
    // The arrows turn once the rows are first painted, which takes longer at a larger scale.
    settle(600);

    const auto withDialog = [&](const QString& what) {
        list->reveal(year)->editFolder();
        settle(300);
        shots.take(window, what);
        window.findChild<NameDialog*>()->cancelButton()->click();
    };
    for (int turn = 0; turn < 2; ++turn) {
        shots.take(window, QStringLiteral("tree"));
        withDialog(QStringLiteral("dialog"));
        switchTheme(window);
    }
    atSmallSizes(window, [&](const QString& size) {
        shots.take(window, QStringLiteral("tree-") + size);
        withDialog(QStringLiteral("dialog-") + size);
    });
}

// Folders made only when asked, the message of a run with no folder chosen, a long tree
// scrolled, and six levels of folders.
void shootLongTrees(QuimbelApp& window, Shots& shots)
{
    QuimbelHomePage* page = window.homePage();
    FolderList* list = page->folderList();
    auto& year = const_cast<FolderStructure&>(*page->folders()[0]);
    auto& term = *year.subfolders[0];
    // Two folders made only when asked, the second one's question too long for its header.
    page->document().setQuestion(*year.subfolders[1], "Avec un second trimestre ?");
    page->document().setQuestion(
        *term.subfolders[0],
        "Avec les dossiers des élèves, un par élève, rangés par classe et par matière, pour "
        "toute l'année scolaire ?");
    settle(100);
    for (int turn = 0; turn < 2; ++turn) {
        shots.take(window, QStringLiteral("optional"));
        switchTheme(window);
    }
    page->document().undoStack()->undo();
    page->document().undoStack()->undo();
    page->createStructure();
    settle(100);
    shots.take(window, QStringLiteral("message"));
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
    shots.take(window, QStringLiteral("long"));
    switchTheme(window);
    shots.take(window, QStringLiteral("long"));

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
    for (int turn = 0; turn < 2; ++turn) {
        // The header of the folder three levels down just gone past the top.
        const int row = list->rows().find(ItemKey::ofFolder(*halfway));
        list->verticalScrollBar()->setValue(list->rows()[row].y + 2 * list->metrics().headerRow());
        settle(100);
        shots.take(window, QStringLiteral("deep"));
        switchTheme(window);
    }
}

// A file's place taken by a folder: the check marks it blocked, and the run stops there.
void shootCheckAndRun(QuimbelApp& window, FakePlatform& fakes, Shots& shots)
{
    QuimbelHomePage* page = window.homePage();
    QTemporaryDir disk;
    QDir(disk.path()).mkpath(QStringLiteral("Année scolaire 2027/Lisez-moi.txt"));
    fakes.chooser.answers.push_back(disk.path());
    page->selectDirectory();
    for (int turn = 0; turn < 2; ++turn) {
        page->folderList()->verticalScrollBar()->setValue(0);
        page->checkStructure();
        settle(100);
        shots.take(window, QStringLiteral("check"));
        page->runPanel()->findChild<LinkButton*>()->click(); // the blocked item, focused
        settle(300);
        shots.take(window, QStringLiteral("revealed"));
        auto* menu = page->findChild<QMenu*>();
        menu->popup(window.mapToGlobal(QPoint(600, 60)));
        menu->setActiveAction(menu->actions().at(1));
        settle(300);
        shots.take(*menu, QStringLiteral("menu"));
        menu->hide();
        page->createStructure();
        settle(300);
        shots.take(window, QStringLiteral("question"));
        QEventLoop run;
        QObject::connect(page, &QuimbelHomePage::runFinished, &run, &QEventLoop::quit);
        window.findChild<ConfirmDialog*>()->actionButton()->click();
        run.exec();
        settle(300);
        shots.take(window, QStringLiteral("failed"));
        atSmallSizes(window, [&](const QString& size) {
            shots.take(window, QStringLiteral("failed-") + size);
        });
        switchTheme(window);
    }
}

// The same layout once per row of a table: two rows in error, one client already there, a
// column left aside.
void shootRows(QuimbelApp& window, FakePlatform& fakes, Shots& shots)
{
    QuimbelHomePage* page = window.homePage();
    QTemporaryDir disk;
    QDir(disk.path()).mkpath(QStringLiteral("Martin - Mariage"));
    fakes.chooser.answers.push_back(disk.path());
    page->selectDirectory();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Client\tType\tRéférence\tRemarque\n"
                       "Dupont\tPortrait\tD-12\tà rappeler\n"
                       "Martin\tMariage\tM-03\t\n"
                       "Lefèvre\tPortrait\t\t\n"
                       "Dupont\tPortrait\tD-13\t\n"
                       "Bernard\tMariage\tB-07\tacompte versé\n"));
    const auto withRows = [&](const std::function<void(ManyTreesDialog*)>& shoot) {
        page->createForTable();
        auto* rows = window.findChild<ManyTreesDialog*>();
        rows->pasteTable();
        while (rows->isReading())
            settle(50);
        settle(300);
        shoot(rows);
        rows->cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (int turn = 0; turn < 2; ++turn) {
        withRows([&](ManyTreesDialog* rows) {
            shots.take(window, QStringLiteral("rows"));
            rows->leaveOutBox()->click();
            settle(100);
            shots.take(window, QStringLiteral("rows-left-out"));
        });
        switchTheme(window);
    }
    atSmallSizes(window, [&](const QString& size) {
        withRows([&](ManyTreesDialog*) { shots.take(window, QStringLiteral("rows-") + size); });
    });
}

// Names with variables, in a window of their own: each token in its pill, a repeated folder
// and file shown once with their counts, a folder made only when asked, a row focused.
void shootTokens(FakePlatform& fakes, Shots& shots)
{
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
    for (int turn = 0; turn < 2; ++turn) {
        shots.take(named, QStringLiteral("tokens"));
        switchTheme(named);
    }
}

// A text with a default, a choice, a question, a repeat, and a value left to give: the form of
// values that a run asks first.
void shootForm(QuimbelApp& window, Shots& shots)
{
    QuimbelHomePage* page = window.homePage();
    Folders session;
    auto& shoot = *session.emplace_back(std::make_unique<FolderStructure>(
        "{saisie=Client=Durand} - {choix=Type=Mariage;Portrait}"));
    shoot.addSubfolder("Séance {1..3}").addFile("Sélection {annee}.txt");
    auto& videos = shoot.addSubfolder("Vidéos");
    videos.question = "Avec vidéos ?";
    videos.addFile("Montage.mp4");
    shoot.addFile("Devis {saisie=Référence}.pdf");
    page->document().reset(std::move(session));
    const auto withForm = [&](const QString& what) {
        page->createStructure();
        settle(300);
        shots.take(window, what);
        window.findChild<ValuesForm*>()->cancel();
    };
    for (int turn = 0; turn < 2; ++turn) {
        withForm(QStringLiteral("form"));
        switchTheme(window);
    }
    atSmallSizes(window, [&](const QString& size) { withForm(QStringLiteral("form-") + size); });
}

// A comparison of each client's folder with its layout, grouped by client, in both themes.
void shootComparison(FakePlatform& fakes, Shots& shots)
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
        shots.take(window, QStringLiteral("comparison"));
        switchTheme(window);
    }
}

// What the command line asks: the scale is set here, before the application exists.
struct Options {
    QString out = QDir::currentPath();
    bool checksOnly = false;
};

std::optional<Options> readOptions(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--verifier") {
            options.checksOnly = true;
        } else if (argument == "--echelle" && i + 1 < argc) {
            bool number = false;
            const int percent = QByteArray(argv[++i]).toInt(&number);
            if (!number || percent < 50 || percent > 400)
                return std::nullopt;
            qputenv("QT_SCALE_FACTOR", QByteArray::number(percent / 100.0));
        } else if (argument.startsWith('-')) {
            return std::nullopt;
        } else {
            options.out = QString::fromLocal8Bit(argument);
        }
    }
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::optional<Options> options = readOptions(argc, argv);
    if (!options) {
        std::fputs("usage : screenshot [--echelle POURCENT] [--verifier] [DOSSIER]\n", stderr);
        return 2;
    }
    Typeface::chooseFontEngine();
    QApplication app(argc, argv);
    FakePlatform fakes;
    QuimbelApp window(fakes.platform());
    window.resize(900, 680);
    window.show();
    const int scale = qRound(window.devicePixelRatioF() * 100);
    Shots shots;
    shots.all = scale == 100 && !options->checksOnly;
    if (options->checksOnly) {
        keptWait = 0.25;
    } else {
        shots.folder = options->out + QLatin1Char('/') + QString::number(scale);
        QDir().mkpath(shots.folder);
    }

    shootTree(window, shots);
    if (shots.all)
        shootLongTrees(window, shots);
    shootCheckAndRun(window, fakes, shots);
    shootForm(window, shots);
    shootRows(window, fakes, shots);
    // The windows of their own come last: each sets the application's theme as it starts.
    if (shots.all)
        shootTokens(fakes, shots);
    shootLibrary(fakes, shots);
    shootComparison(fakes, shots);

    for (const QString& fault : shots.faults)
        std::fprintf(stderr, "%d %% %s\n", scale, qPrintable(fault));
    return shots.faults.isEmpty() ? 0 : 1;
}
