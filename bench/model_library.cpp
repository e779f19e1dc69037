// The model library with many models of the user's: N models (500 unless told) in ten
// categories, each a small layout with a description, in a temporary models folder. Times the
// window's start until it is painted (« Mes modèles » still being read), the reading until the
// models are shown and painted, and each keystroke of searches typed into the library's field
// until the window is repainted (median and slowest). Run it with QT_QPA_PLATFORM=offscreen.
// Usage: model_library [MODELS]
#include "Fakes.h"
#include "layout/LayoutFormat.h"
#include "layout/ModelLibrary.h"
#include "widgets/FloatingLabelField.h"
#include "window/ModelLibraryPage.h"
#include "window/ModelListModel.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"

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

void writeModels(const QString& folder, int count)
{
    Folders roots;
    auto& root = *roots.emplace_back(std::make_unique<FolderStructure>("Dossier"));
    for (int i = 0; i < 12; ++i)
        root.addSubfolder("Sous-dossier " + std::to_string(i)).addFile("Notes.txt");
    for (int i = 0; i < count; ++i) {
        const QString category = QStringLiteral("Catégorie %1").arg(i % 10);
        const QString path =
            ModelLibrary::pathFor(folder, category, QStringLiteral("Modèle d'élève %1").arg(i));
        const QByteArray bytes = LayoutFormat::write(
            roots, QStringLiteral("Un modèle parmi d'autres, numéro %1, pour la classe").arg(i));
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
    QTemporaryDir folder;
    writeModels(folder.path(), count);
    ModelLibrary::setFolder(folder.path());
    FakePlatform fakes;

    QElapsedTimer clock;
    clock.start();
    QuimbelApp window(fakes.platform());
    window.resize(900, 680);
    window.show();
    settle(&window);
    const double shown = milliseconds(clock);
    ModelLibraryPage* library = window.homePage()->library();
    while (library->isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle(&window);
    const double read = milliseconds(clock);
    const int models = int(library->rows().mine().size());

    std::vector<double> keys;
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
    std::sort(keys.begin(), keys.end());
    std::printf("%d models shown of %d written\n", models, count);
    std::printf("window painted: %.1f ms; models read and painted: %.1f ms\n", shown, read);
    std::printf("keystroke in the search (%zu): median %.2f ms, slowest %.2f ms\n", keys.size(),
                keys[keys.size() / 2], keys.back());
    return models == count ? 0 : 1;
}
