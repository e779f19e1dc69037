// The comparison half of bench/many: 200 project folders of 100 entries that follow a layout (a
// few differing) are made in a temporary folder, then LayoutComparison::compareEachSubfolder of
// them all is timed against `find DIR > /dev/null`, the two alternating ROUNDS times after one
// warm-up run of each.
#include "CompareTiming.h"

#include "FindTiming.h"
#include "layout/compare/LayoutComparison.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{

constexpr int projects = 200;
constexpr int parts = 10;
constexpr int filesPerPart = 9; // 10 folders and 90 files: 100 entries a project

// « Projet {saisie=Nom} », its parts named after the project.
Folders layout()
{
    Folders roots;
    FolderStructure& root =
        *roots.emplace_back(std::make_unique<FolderStructure>("Projet {saisie=Nom}"));
    for (int part = 1; part <= parts; ++part) {
        FolderStructure& folder =
            root.addSubfolder("{saisie=Nom} - partie " + std::to_string(part));
        for (int file = 1; file <= filesPerPart; ++file)
            folder.addFile("fichier " + std::to_string(file) + ".txt");
    }
    return roots;
}

void makeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot make " + path.toStdString());
}

// The projects as the layout makes them, but every 20th lacks a file, every 50th has one too
// many and every 100th names a part in capitals: 10 + 4 + 2 differences.
int makeProjects(const QString& dir)
{
    for (int project = 0; project < projects; ++project) {
        const QString name = QStringLiteral("P%1").arg(project, 3, 10, QLatin1Char('0'));
        const QString root = dir + QStringLiteral("/Projet ") + name;
        for (int part = 1; part <= parts; ++part) {
            QString partName = QStringLiteral("%1 - partie %2").arg(name).arg(part);
            if (project % 100 == 0 && part == 1)
                partName = partName.toUpper();
            const QString folder = root + u'/' + partName;
            if (!QDir().mkpath(folder))
                throw std::runtime_error("cannot make " + folder.toStdString());
            for (int file = 1; file <= filesPerPart; ++file)
                if (!(project % 20 == 0 && part == parts && file == filesPerPart))
                    makeFile(QStringLiteral("%1/fichier %2.txt").arg(folder).arg(file));
        }
        if (project % 50 == 0)
            makeFile(root + QStringLiteral("/en trop.txt"));
    }
    return projects / 20 + projects / 50 + projects / 100;
}

Timing runCompare(const Folders& roots, const QString& dir, qsizetype expected)
{
    const std::atomic<bool> cancelled{false};
    FillValues values;
    values.chosenDirectory = dir;
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer timer;
    timer.start();
    const auto report = LayoutComparison::compareEachSubfolder(roots, values, dir, {}, cancelled);
    const double wall = double(timer.nsecsElapsed()) / 1e6;
    getrusage(RUSAGE_SELF, &after);
    if (!report || report->trees.size() != std::size_t(projects) ||
        report->totals().total() != expected)
        throw std::runtime_error("the comparison found other than the differences made");
    return {wall, milliseconds(after) - milliseconds(before)};
}

} // namespace

void timeCompare(int rounds, const QString& where)
{
    QTemporaryDir dir(where + QStringLiteral("/quimbel-compare-XXXXXX"));
    if (!dir.isValid())
        throw std::runtime_error("cannot make a folder in " + where.toStdString());
    const int expected = makeProjects(dir.path());
    const Folders roots = layout();
    const std::string path = dir.path().toStdString();
    runCompare(roots, dir.path(), expected);
    runFind(path);
    std::vector<Timing> compares, finds;
    for (int round = 0; round < rounds; ++round) {
        compares.push_back(runCompare(roots, dir.path(), expected));
        finds.push_back(runFind(path));
    }
    std::printf("processor time (user + system): compare %.0f ms; find %.0f ms; %d rounds\n",
                median(compares, &Timing::processor), median(finds, &Timing::processor), rounds);
    std::printf("compare %d folders x %d entries: %.0f ms (find %.0f ms)\n", projects,
                parts * (1 + filesPerPart), median(compares, &Timing::wall),
                median(finds, &Timing::wall));
}
