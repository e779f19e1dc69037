// Edit latency of the folder editor at scale: a tree of N items (folders and files) with
// every folder open, then 200 each of add subfolder, add file, rename folder, rename file and
// delete, through the entry points the buttons use, each timed from the call until the
// window has been repainted (the trees of 100 and 10,000 items take turns, in ten rounds, so
// that the machine's other work weighs on both alike); the same at 100,000 items with only the path
// to each edited item open. Also times opening folders (one of 1,000 items; a small one among
// 10,000 open items; everything at once) and the memory of the window with 10,000 items open, and
// ends with a summary. Run it with QT_QPA_PLATFORM=offscreen (or under Xvfb). Usage: edit_latency
// [EDITS_PER_KIND]
#include "Fakes.h"
#include "editor/FileRow.h"
#include "editor/FolderEditor.h"
#include "editor/FolderList.h"
#include "editor/FolderWidget.h"
#include "editor/NameDialog.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/IconButton.h"
#include "widgets/MaterialButton.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace
{

int editsPerKind = 200;

// Everything an edit leaves for the event loop, handled as the loop would: all posted events
// in the order they were posted (layout requests, queued calls, the paints the loop itself
// would make) and deferred deletions; then one more, synchronous, paint of the whole window,
// so that nothing is left unpainted (an upper bound: it may paint the window twice).
void settle(QWidget* window)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    window->repaint();
    QCoreApplication::processEvents();
}

double timed(QWidget* window, const std::function<void()>& edit)
{
    QElapsedTimer clock;
    clock.start();
    edit();
    settle(window);
    return double(clock.nsecsElapsed()) / 1e6;
}

void answer(QWidget* window, const QString& name)
{
    auto* dialog = window->findChild<NameDialog*>();
    dialog->field()->lineEdit()->setText(name);
    dialog->confirmButton()->click();
}

IconButton* buttonOf(QWidget* owner, const QString& name)
{
    for (auto* button : owner->findChildren<IconButton*>())
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

// Breadth first: each folder gets 3 subfolders and 6 files until the tree holds `items`.
void fillTree(QuimbelHomePage* page, int items)
{
    const int roots = items / 1000 + 1;
    for (int i = 0; i < roots; ++i)
        page->addFolder();
    std::deque<FolderStructure*> waiting;
    for (const auto& root : page->folders())
        waiting.push_back(root.get());
    for (int count = roots; count < items; count += 9) {
        FolderStructure* folder = waiting.front();
        waiting.pop_front();
        for (int i = 0; i < 3; ++i)
            waiting.push_back(&folder->addSubfolder("Dossier " + std::to_string(count + i)));
        for (int i = 0; i < 6; ++i)
            folder->addFile("fichier-" + std::to_string(count + 3 + i) + ".txt");
    }
    page->editor()->redisplay();
}

struct Figures {
    double median;
    double p95;
};

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

class Scene
{
public:
    Scene(int items, bool openEverything) : window_(fakes_.platform())
    {
        window_.show();
        fillTree(page(), items);
        settle(&window_);
        if (openEverything)
            openAllMs_ = timed(&window_, [this] { page()->folderList()->expandAll(true); });
    }

    double openAllMs() const { return openAllMs_; }

    // Closes and reopens small folders (3 subfolders, 6 files) deep in the open tree.
    std::vector<double> reopenSmallFolders(int runs)
    {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            std::vector<FolderStructure*> small;
            for (FolderStructure* folder : openFolders())
                if (folder->files.size() == 6 && folder->subfolders.size() <= 3)
                    small.push_back(folder);
            FolderStructure* folder = small[random_() % small.size()];
            show(*folder)->setExpanded(false);
            settle(&window_);
            FolderWidget* item = show(*folder);
            ms.push_back(timed(&window_, [&] { item->click(); }));
        }
        return ms;
    }

    // Edits at random folders of a big closed tree, each after opening only the path to it.
    std::vector<double> runPathEdits(int perKind)
    {
        std::vector<FolderStructure*> all;
        collectStructures(page()->folders(), all);
        std::vector<double> ms;
        for (int kind = 0; kind < 4; ++kind)
            for (int i = 0; i < perKind; ++i) {
                FolderStructure* folder = all[random_() % all.size()];
                openPathTo(folder);
                FolderWidget* target = show(*folder);
                switch (kind) {
                case 0:
                    ms.push_back(edit([&] { target->addSubfolder(); }, "Nouveau"));
                    break;
                case 1:
                    ms.push_back(edit([&] { target->addFile(); }, "nouveau.txt"));
                    break;
                case 2:
                    ms.push_back(edit([&] { target->editFolder(); }, "Renommé"));
                    break;
                default:
                    ms.push_back(timed(
                        &window_, [&] { buttonOf(target, QStringLiteral("Supprimer"))->click(); }));
                    all.clear();
                    collectStructures(page()->folders(), all);
                }
            }
        return ms;
    }

    // `perKind` edits of each kind, their times added to `ms` by kind.
    void runEdits(int perKind, std::map<std::string, std::vector<double>>& ms)
    {
        std::vector<FolderStructure*> added;
        for (int i = 0; i < perKind; ++i) {
            FolderStructure* folder = openFolder();
            FolderWidget* target = show(*folder);
            ms["add subfolder"].push_back(edit([&] { target->addSubfolder(); }, "Nouveau"));
            added.push_back(folder->subfolders.back().get());
        }
        for (int i = 0; i < perKind; ++i) {
            FolderWidget* target = show(*openFolder());
            ms["add file"].push_back(edit([&] { target->addFile(); }, "nouveau.txt"));
        }
        for (int i = 0; i < perKind; ++i) {
            FolderWidget* target = show(*openFolder());
            ms["rename folder"].push_back(edit([&] { target->editFolder(); }, "Renommé"));
        }
        for (int i = 0; i < perKind; ++i) {
            FileRow* row = showFileRow();
            ms["rename file"].push_back(edit([&] { row->editFile(); }, "renommé.txt"));
        }
        for (int i = 0; i < perKind; ++i)
            ms["delete"].push_back(i % 2 ? deleteFile() : deleteFolder(added[i]));
    }

    std::vector<double> openBigFolder(int runs)
    {
        page()->addFolder();
        FolderStructure& big = *page()->folders().back();
        for (int i = 0; i < 250; ++i)
            big.addSubfolder("Dossier " + std::to_string(i));
        for (int i = 0; i < 750; ++i)
            big.addFile("fichier-" + std::to_string(i) + ".txt");
        page()->editor()->redisplay();
        settle(&window_);
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            FolderWidget* item = show(big);
            ms.push_back(timed(&window_, [&] { item->click(); }));
            show(big)->click();
            settle(&window_);
        }
        return ms;
    }

    // The median of 21 repaints with nothing changed: the floor under every edit's figure.
    double idleRepaint()
    {
        std::vector<double> ms;
        for (int i = 0; i < 21; ++i)
            ms.push_back(timed(&window_, [] {}));
        return figures(ms).median;
    }

private:
    QuimbelHomePage* page() const { return window_.homePage(); }
    FolderList* list() const { return page()->folderList(); }

    static void collectStructures(const Folders& list, std::vector<FolderStructure*>& out)
    {
        for (const auto& folder : list) {
            out.push_back(folder.get());
            collectStructures(folder->subfolders, out);
        }
    }

    static bool holds(const FolderStructure& folder, const FolderStructure* wanted)
    {
        if (&folder == wanted)
            return true;
        for (const auto& sub : folder.subfolders)
            if (holds(*sub, wanted))
                return true;
        return false;
    }

    // Opens, as a user would, the folders down to `wanted`, each shown before its click.
    void openPathTo(const FolderStructure* wanted)
    {
        const Folders* folders = &page()->folders();
        for (;;) {
            for (const auto& folder : *folders) {
                if (!holds(*folder, wanted))
                    continue;
                if (folder.get() == wanted)
                    return;
                show(*folder)->setExpanded(true);
                settle(&window_);
                folders = &folder->subfolders;
                break;
            }
        }
    }

    // The open folders, from the rows the list shows.
    std::vector<FolderStructure*> openFolders() const
    {
        std::vector<FolderStructure*> open;
        for (const TreeRow& row : list()->rows().rows())
            if (row.kind == TreeRow::Kind::Folder && list()->isOpen(*row.folder))
                open.push_back(row.folder);
        return open;
    }

    FolderStructure* openFolder()
    {
        const std::vector<FolderStructure*> open = openFolders();
        return open[random_() % open.size()];
    }

    // A file row of an open folder, picked at random and brought into view.
    FileRow* showFileRow()
    {
        std::vector<const TreeRow*> files;
        for (const TreeRow& row : list()->rows().rows())
            if (row.kind == TreeRow::Kind::File)
                files.push_back(&row);
        const TreeRow& row = *files[random_() % files.size()];
        FileRow* shown = list()->reveal(*row.folder, row.file);
        settle(&window_);
        return shown;
    }

    // Times an edit of an item already brought into view, up to its repaint.
    double edit(const std::function<void()>& call, const char* name)
    {
        return timed(&window_, [&] {
            call();
            answer(&window_, QString::fromUtf8(name));
        });
    }

    double deleteFile()
    {
        FileRow* row = showFileRow();
        return timed(&window_, [&] { buttonOf(row, QStringLiteral("Supprimer"))->click(); });
    }

    double deleteFolder(const FolderStructure* folder)
    {
        if (list()->rows().find(ItemKey::ofFolder(*folder)) < 0)
            return 0;
        FolderWidget* item = show(*folder);
        return timed(&window_, [&] { buttonOf(item, QStringLiteral("Supprimer"))->click(); });
    }

    // Brings the folder's item into view first, as a user would.
    FolderWidget* show(const FolderStructure& folder)
    {
        FolderWidget* item = list()->reveal(folder);
        settle(&window_);
        return item;
    }

    FakePlatform fakes_;
    QuimbelApp window_;
    std::mt19937 random_{20261216};
    double openAllMs_ = 0;
};

void report(const char* what, const std::vector<double>& ms)
{
    const Figures f = figures(ms);
    std::printf("  %-16s median %7.2f ms   p95 %7.2f ms   (%zu runs)\n", what, f.median, f.p95,
                ms.size());
}

// A figure as the summary writes it: a point for decimals, a comma between thousands.
QByteArray shown(double value, int decimals = 2)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', decimals).toUtf8();
}

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The edits of both trees, in rounds that alternate between them, so that whatever else the
// machine does at the time weighs on both alike.
std::pair<Figures, Figures> measureEdits(Scene& small, Scene& large)
{
    constexpr int rounds = 10;
    std::map<std::string, std::vector<double>> ms[2];
    for (int round = 0; round < rounds; ++round) {
        small.runEdits(std::max(1, editsPerKind / rounds), ms[0]);
        large.runEdits(std::max(1, editsPerKind / rounds), ms[1]);
    }
    Figures all[2];
    for (int i = 0; i < 2; ++i) {
        std::printf("Tree of %s items, every folder open:\n", i ? "10,000" : "100");
        std::printf("  repaint alone (nothing changed): %.2f ms\n",
                    (i ? large : small).idleRepaint());
        std::vector<double> joined;
        for (const auto& [kind, times] : ms[i]) {
            report(kind.c_str(), times);
            joined.insert(joined.end(), times.begin(), times.end());
        }
        report("all edits", joined);
        all[i] = figures(joined);
    }
    return {all[0], all[1]};
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc > 1)
        editsPerKind = std::max(2, std::atoi(argv[1]));
    double emptyMiB = 0;
    {
        Scene empty(0, false);
        emptyMiB = residentMiB();
    }
    Figures small{};
    Figures large{};
    Figures reopen{};
    double openAll = 0;
    double largeMiB = 0;
    {
        Scene largeScene(10000, true);
        openAll = largeScene.openAllMs();
        largeMiB = residentMiB();
        Scene smallScene(100, true);
        std::tie(small, large) = measureEdits(smallScene, largeScene);
        const std::vector<double> ms = largeScene.reopenSmallFolders(50);
        report("reopen small", ms);
        reopen = figures(ms);
    }
    Figures path{};
    {
        std::printf("Tree of 100,000 items, only the path to each edited folder open:\n");
        Scene scene(100000, false);
        const std::vector<double> ms = scene.runPathEdits(std::max(2, editsPerKind / 4));
        report("all edits", ms);
        path = figures(ms);
    }
    Figures big{};
    {
        Scene scene(0, false);
        const std::vector<double> ms = scene.openBigFolder(20);
        report("open 1,000", ms);
        big = figures(ms);
    }
    const auto line = [](const char* what, const Figures& f) {
        std::printf("%s: median %s ms, p95 %s ms\n", what, shown(f.median).constData(),
                    shown(f.p95).constData());
    };
    line("edits at 100 items (all open)", small);
    line("edits at 10,000 items (all open)", large);
    line("edits at 100,000 items (path open)", path);
    std::printf("open a folder of 1,000 items: median %s ms\n", shown(big.median).constData());
    line("open a folder with 10,000 items open", reopen);
    std::printf("open all at 10,000 items: %s ms\n", shown(openAll, 0).constData());
    std::printf("memory with 10,000 items open: %s MiB (empty window %s MiB)\n",
                shown(largeMiB, 1).constData(), shown(emptyMiB, 1).constData());
    return 0;
}
