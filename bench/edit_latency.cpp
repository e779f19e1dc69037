// Edit latency of the folder editor at scale: a tree of N items (folders and files) with
// every folder open, then 200 each of add subfolder, add file, rename folder, rename file and
// delete, through the entry points the buttons use, each timed from the call until the
// window has been repainted. Also times opening a closed folder that holds 1,000 items.
// Run it with QT_QPA_PLATFORM=offscreen (or under Xvfb). Usage: edit_latency [EDITS_PER_KIND]
#include "editor/FileRow.h"
#include "editor/FolderList.h"
#include "editor/FolderWidget.h"
#include "editor/NameDialog.h"
#include "widgets/ExpansionTile.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/IconButton.h"
#include "widgets/MaterialButton.h"
#include "Fakes.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <random>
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
    page->redisplay();
}

void collect(FolderList* list, std::vector<FolderWidget*>& out)
{
    for (FolderWidget* item : list->items()) {
        out.push_back(item);
        if (item->isExpanded())
            collect(item->subfolderList(), out);
    }
}

void openAll(FolderWidget* item)
{
    if (item->structure().subfolders.empty() && item->structure().files.empty())
        return;
    item->tile()->header()->click();
    for (FolderWidget* child : item->subfolderList()->items())
        openAll(child);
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
    explicit Scene(int items) : window_(fakes_.platform())
    {
        window_.show();
        QElapsedTimer clock;
        clock.start();
        fillTree(page(), items);
        for (FolderWidget* root : page()->folderList()->items())
            openAll(root);
        settle(&window_);
        std::printf("  set-up of %d items, all open: %.1f s\n", items,
                    double(clock.elapsed()) / 1000);
    }

    std::map<std::string, std::vector<double>> runEdits()
    {
        std::map<std::string, std::vector<double>> ms;
        std::vector<FolderStructure*> added;
        for (int i = 0; i < editsPerKind; ++i) {
            FolderWidget* target = openFolder();
            ms["add subfolder"].push_back(edit(
                target, [&] { target->addSubfolder(); }, "Nouveau"));
            added.push_back(target->structure().subfolders.back().get());
        }
        for (int i = 0; i < editsPerKind; ++i) {
            FolderWidget* target = openFolder();
            ms["add file"].push_back(edit(
                target, [&] { target->addFile(); }, "nouveau.txt"));
        }
        for (int i = 0; i < editsPerKind; ++i) {
            FolderWidget* target = openFolder();
            ms["rename folder"].push_back(edit(
                target, [&] { target->editFolder(); }, "Renommé"));
        }
        for (int i = 0; i < editsPerKind; ++i) {
            FileRow* row = fileRow();
            auto* folder = static_cast<FolderWidget*>(owner(row));
            ms["rename file"].push_back(edit(
                row, [&] { folder->editFile(row->text()); }, "renommé.txt"));
        }
        for (int i = 0; i < editsPerKind; ++i)
            ms["delete"].push_back(i % 2 ? deleteFile() : deleteFolder(added[i]));
        return ms;
    }

    std::vector<double> openBigFolder(int runs)
    {
        page()->addFolder();
        FolderStructure& big = *page()->folders().back();
        for (int i = 0; i < 250; ++i)
            big.addSubfolder("Dossier " + std::to_string(i));
        for (int i = 0; i < 750; ++i)
            big.addFile("fichier-" + std::to_string(i) + ".txt");
        page()->redisplay();
        settle(&window_);
        FolderWidget* item = page()->folderList()->items().back();
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            show(item);
            ms.push_back(timed(&window_, [&] { item->tile()->header()->click(); }));
            item->tile()->header()->click();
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

    std::vector<FolderWidget*> folders() const
    {
        std::vector<FolderWidget*> all;
        collect(page()->folderList(), all);
        return all;
    }

    FolderWidget* openFolder()
    {
        std::vector<FolderWidget*> open;
        for (FolderWidget* item : folders())
            if (item->isExpanded())
                open.push_back(item);
        return open[random_() % open.size()];
    }

    FileRow* fileRow()
    {
        std::vector<FileRow*> rows;
        for (FolderWidget* item : folders())
            rows.insert(rows.end(), item->fileRows().begin(), item->fileRows().end());
        return rows[random_() % rows.size()];
    }

    static QWidget* owner(QWidget* row)
    {
        QWidget* w = row->parentWidget();
        while (!qobject_cast<FolderWidget*>(w))
            w = w->parentWidget();
        return w;
    }

    // Brings `widget` into view first, as a user would, then times the edit.
    double edit(QWidget* widget, const std::function<void()>& call, const char* name)
    {
        show(widget);
        return timed(&window_, [&] {
            call();
            answer(&window_, QString::fromUtf8(name));
        });
    }

    double deleteFile()
    {
        FileRow* row = fileRow();
        show(row);
        return timed(&window_, [&] { buttonOf(row, QStringLiteral("Supprimer"))->click(); });
    }

    double deleteFolder(FolderStructure* folder)
    {
        for (FolderWidget* item : folders())
            if (&item->structure() == folder) {
                show(item);
                return timed(&window_, [&] {
                    buttonOf(item->tile()->header(), QStringLiteral("Supprimer"))->click();
                });
            }
        return 0;
    }

    void show(QWidget* widget)
    {
        window_.findChild<QScrollArea*>()->ensureWidgetVisible(widget, 0, 100);
        settle(&window_);
    }

    FakePlatform fakes_;
    QuimbelApp window_;
    std::mt19937 random_{20261216};
};

void report(const char* what, const std::vector<double>& ms)
{
    const Figures f = figures(ms);
    std::printf("  %-16s median %7.2f ms   p95 %7.2f ms   (%zu runs)\n", what, f.median, f.p95,
                ms.size());
}

Figures measureEdits(int items)
{
    std::printf("Tree of %d items, every folder open:\n", items);
    Scene scene(items);
    std::printf("  repaint alone (nothing changed): %.2f ms\n", scene.idleRepaint());
    std::vector<double> all;
    for (const auto& [kind, ms] : scene.runEdits()) {
        report(kind.c_str(), ms);
        all.insert(all.end(), ms.begin(), ms.end());
    }
    report("all edits", all);
    return figures(all);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc > 1)
        editsPerKind = std::max(2, std::atoi(argv[1]));
    const Figures small = measureEdits(100);
    const Figures large = measureEdits(10000);
    std::printf("Edits: p95 at 10,000 items / p95 at 100 items = %.2f (target <= 1.5); p95 at "
                "10,000 = %.2f ms "
                "(target <= 16)\n",
                large.p95 / small.p95, large.p95);
    std::printf("Opening a closed folder that holds 1,000 items (250 folders, 750 files), until "
                "painted:\n");
    Scene scene(0);
    const std::vector<double> open = scene.openBigFolder(20);
    report("open", open);
    std::printf("  target: <= 100 ms\n");
    return 0;
}
