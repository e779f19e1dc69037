// check_plan [ROUNDS]: times Plan::check on a tree of 99,990 items (10 root folders, 10
// subfolders each down to 4 levels, 8 files in every folder), first against a missing
// directory (every item new), then against the same tree created on disk (every item there,
// one look at the disk per item). Prints the median and the slowest round of each, in wall
// time and in the process's processor time, which a loaded machine inflates less. Last, the
// all-new check for OneDrive beside the same for a local disk: OneDrive's rules on every name.
#include "layout/plan/Plan.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{

void fill(FolderStructure& folder, int levelsBelow)
{
    for (int i = 0; i < 8; ++i)
        folder.addFile("fichier " + std::to_string(i) + ".txt");
    if (levelsBelow > 0)
        for (int i = 0; i < 10; ++i)
            fill(folder.addSubfolder("dossier " + std::to_string(i)), levelsBelow - 1);
}

Folders tree()
{
    Folders roots;
    for (int i = 0; i < 10; ++i) {
        roots.push_back(std::make_unique<FolderStructure>("racine " + std::to_string(i)));
        fill(*roots.back(), 3);
    }
    return roots;
}

struct Times {
    std::vector<double> wall;
    std::vector<double> processor;
};

// Milliseconds of each round, sorted; every round must find `items` items with `status`.
Times time(const Folders& roots, const QString& chosen, int rounds, PlanStatus status,
           std::size_t items, const Destination& destination = {})
{
    Times times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t processorStart = std::clock();
        const Plan plan = Plan::check(roots, chosen, destination);
        times.processor.push_back(1000.0 * double(std::clock() - processorStart) / CLOCKS_PER_SEC);
        times.wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (plan.items().size() != items ||
            std::any_of(plan.items().begin(), plan.items().end(),
                        [status](const PlanItem& item) { return item.status != status; })) {
            std::fputs("check_plan: unexpected plan\n", stderr);
            std::exit(1);
        }
    }
    std::sort(times.wall.begin(), times.wall.end());
    std::sort(times.processor.begin(), times.processor.end());
    return times;
}

void print(const char* what, const Times& times)
{
    std::printf("%-34s wall: median %7.1f ms, slowest %7.1f ms   processor: median %7.1f ms\n",
                what, times.wall[times.wall.size() / 2], times.wall.back(),
                times.processor[times.processor.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const auto roots = tree();
    const std::size_t items = 99'990;

    const QString absent = dir.filePath(QStringLiteral("absent"));
    const Times local = time(roots, absent, rounds, PlanStatus::New, items);
    print("99,990 items, all new:", local);
    for (const auto& root : roots)
        root->createInDirectory(dir.path().toStdString());
    print("99,990 items, all already there:",
          time(roots, dir.path(), rounds, PlanStatus::Present, items));
    const Times oneDrive = time(roots, absent, rounds, PlanStatus::New, items,
                                *Destination::chosen(QStringLiteral("onedrive")));
    std::printf("check 100,000 entries for onedrive: %.0f ms (local %.0f ms)\n",
                oneDrive.processor[oneDrive.processor.size() / 2],
                local.processor[local.processor.size() / 2]);
    return 0;
}
