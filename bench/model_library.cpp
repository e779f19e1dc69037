// The model library with many models of the user's: 500 layouts (or MODELS) of 50 to 500 entries
// each, in 20 categories, each with a description, in two temporary models folders alike.
// « list 500 models » is the library shown from the call that shows it (« Nouveau depuis un
// modèle… » over a layout, its models folder just changed, so that nothing read before is shown)
// to the first paint with every model listed: the median of 7 rounds, alternating between the
// two folders. Then each keystroke of searches typed into the library's field is timed until the
// window is repainted (median and slowest). Last, « modele:NOM » as the console finds it: one
// model of the folder by its category and name, the median of 7 rounds. Run it with
// QT_QPA_PLATFORM=offscreen.
// Usage: model_library [MODELS]
#include "Fakes.h"
#include "layout/files/LayoutFormat.h"
#include "layout/models/ModelLibrary.h"
#include "widgets/FloatingLabelField.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"
#include "window/models/ModelLibraryPage.h"
#include "window/models/ModelListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

// What the event loop would do after a change, then one synchronous paint of the window.
void settle(QWidget* window)
{
    QCoreApplication::sendPostedEvents();
    window->repaint();
    QCoreApplication::processEvents();
}

// A layout of `entries` items: one root folder, then folders of 4 files and 2 subfolders each,
// breadth first, until the count is reached.
Folders layoutOf(int entries)
{
    Folders roots;
    std::vector<FolderStructure*> open{
        roots.emplace_back(std::make_unique<FolderStructure>("Dossier")).get()};
    int made = 1;
    for (std::size_t next = 0; made < entries; ++next) {
        FolderStructure& folder = *open[next];
        for (int i = 0; i < 4 && made < entries; ++i, ++made)
            folder.addFile("Document " + std::to_string(made) + ".txt");
        for (int i = 0; i < 2 && made < entries; ++i, ++made)
            open.push_back(&folder.addSubfolder("Sous-dossier " + std::to_string(made)));
    }
    return roots;
}

void writeModels(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString category = QStringLiteral("Catégorie %1").arg(i % 20);
        const QString path =
            ModelLibrary::pathFor(folder, category, QStringLiteral("Modèle d'élève %1").arg(i));
        // 50 to 500 entries, spread evenly over the models.
        const QByteArray bytes = LayoutFormat::write(
            layoutOf(50 + (i * 7919) % 451),
            QStringLiteral("Un modèle parmi d'autres, numéro %1, pour la classe").arg(i));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::exit(1);
    }
}

double milliseconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 500;
    QTemporaryDir folders[2];
    for (const QTemporaryDir& folder : folders)
        writeModels(folder.path(), count);
    ModelLibrary::setFolder(folders[0].path());
    FakePlatform fakes;
    QuimbelApp window(fakes.platform());
    window.resize(900, 680);
    window.show();
    ModelLibraryPage* library = window.homePage()->library();
    while (library->isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.homePage()->addFolder();
    settle(&window);

    std::vector<double> lists;
    QElapsedTimer clock;
    bool allShown = true;
    for (int round = 0; round < 7; ++round) {
        ModelLibrary::setFolder(folders[(round + 1) % 2].path());
        clock.start();
        window.homePage()->showLibrary();
        while (library->isReading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle(&window);
        lists.push_back(milliseconds(clock));
        allShown = allShown && int(library->rows().mine().size()) == count;
        window.homePage()->hideLibrary();
        settle(&window);
    }

    std::vector<double> keys;
    window.homePage()->showLibrary();
    QLineEdit* search = library->searchField()->lineEdit();
    for (int round = 0; round < 10; ++round) {
        for (const QString& typed : {QStringLiteral("eleve 4"), QStringLiteral("categorie 7")}) {
            search->clear();
            settle(&window);
            for (qsizetype length = 1; length <= typed.size(); ++length) {
                clock.restart();
                search->setText(typed.left(length));
                settle(&window);
                keys.push_back(milliseconds(clock));
            }
        }
    }
    std::vector<double> finds;
    const QString wanted =
        QStringLiteral("Catégorie %1/Modèle d'élève %2").arg((count / 2) % 20).arg(count / 2);
    for (int round = 0; round < 7; ++round) {
        clock.restart();
        allShown =
            allShown && ModelLibrary::find(wanted, folders[0].path()).origin == Model::Origin::Mine;
        finds.push_back(milliseconds(clock));
    }
    std::sort(lists.begin(), lists.end());
    std::sort(keys.begin(), keys.end());
    std::sort(finds.begin(), finds.end());
    std::printf("list %d models: %.0f ms\n", count, lists[lists.size() / 2]);
    std::printf("keystroke in the search (%zu): median %.2f ms, slowest %.2f ms\n", keys.size(),
                keys[keys.size() / 2], keys.back());
    std::printf("find one model among %d: %.2f ms\n", count, finds[finds.size() / 2]);
    return allShown ? 0 : 1;
}
