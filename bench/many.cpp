// many [ROUNDS] [FOLDER]: many trees at once, in a fresh temporary folder under FOLDER (the
// system's temporary folder by default), ROUNDS rounds (default 9) of each comparison:
// - rows: a table of 1,000 rows and a layout of 20 entries whose root is named after the row's
//   « Client » column are read, filled in and checked once per row (ManyTrees), asked for items
//   outside the folder and created as one run (CreationReport::run), as the window and
//   quimbel-cli create --lignes do. The floor is that same run of the same 20,000 plain entries,
//   made ready beforehand, in another fresh folder; the two take turns. Printed as
//   « rows 1,000 x 20 entries: X ms (floor Y ms) ».
// - compare (POSIX only): see CompareTiming.h, « compare 200 folders x 100 entries: X ms (find
//   Y ms) ».
#include "CompareTiming.h"
#include "layout/filling/ManyTrees.h"
#include "layout/plan/CreationReport.h"
#include "tree/OutsideNames.h"
#include "tree/TreeWalk.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int tableRows = 1000;
constexpr int entriesPerRow = 20;

using Milliseconds = std::chrono::duration<double, std::milli>;

// « 1,234,567 »
std::string withCommas(long long n)
{
    std::string digits = std::to_string(n);
    for (auto i = std::ptrdiff_t(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(std::size_t(i), 1, ',');
    return digits;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "many: %s\n", what);
    std::exit(1);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A client's folder: the root, 9 folders and 10 files.
Folders clientLayout()
{
    Folders roots;
    FolderStructure& client =
        *roots.emplace_back(std::make_unique<FolderStructure>("{saisie=Client} {année}"));
    for (const char* name : {"Devis", "Factures", "Contrats", "Photos"}) {
        FolderStructure& folder = client.addSubfolder(name);
        folder.addFile("lisez-moi.txt");
        folder.addFile(std::string(name) + " {saisie=Ville=Paris}.txt");
    }
    FolderStructure& mail = client.addSubfolder("Courrier");
    for (const char* name : {"Reçu", "Envoyé", "Archives", "Brouillons"})
        mail.addSubfolder(name);
    mail.addFile("index.txt");
    client.addFile("notes.txt");
    if (countItems(roots) != std::size_t(entriesPerRow))
        fail("the layout is not of 20 entries");
    return roots;
}

QByteArray clientTable()
{
    QByteArray table = "Client;Ville\r\n";
    for (int row = 0; row < tableRows; ++row)
        table += "Client " + QByteArray::number(row).rightJustified(4, '0') + ";Ville " +
                 QByteArray::number(row % 37) + "\r\n";
    return table;
}

void create(const Folders& roots, const QString& folder)
{
    const std::atomic<bool> neverCancelled{false};
    std::atomic<qint64> progress{0};
    const CreationReport report = CreationReport::run(roots, folder, neverCancelled, progress);
    if (!report.succeeded() || report.foldersMade + report.filesMade != tableRows * entriesPerRow)
        fail("the run did not make every entry");
}

// Table to disk, as quimbel-cli create --lignes does, with the layout already read.
void rowsRun(const Folders& layout, const QByteArray& bytes, const QString& folder)
{
    FillValues base;
    base.chosenDirectory = folder;
    ManyTrees trees = ManyTrees::fill(layout, ValueTable::fromBytes(bytes), base);
    if (trees.totals().rowsInError != 0)
        fail("a row is in error");
    const ManyTreesRun run = trees.takeRun();
    if (OutsideNames::outsideCount(run.roots) != 0)
        fail("the rows name items outside the folder");
    create(run.roots, folder);
}

// Milliseconds of one call, in a fresh folder under `where`.
double timed(const QString& where, const std::function<void(const QString&)>& work)
{
    QTemporaryDir fresh(where + QStringLiteral("/many-XXXXXX"));
    if (!fresh.isValid())
        fail("no temporary folder");
    const QString folder = fresh.path() + QStringLiteral("/cible");
    const auto start = std::chrono::steady_clock::now();
    work(folder);
    const double elapsed = Milliseconds(std::chrono::steady_clock::now() - start).count();
    // QDir::removeRecursively takes ten times as long as the run.
    fresh.setAutoRemove(false);
    std::filesystem::remove_all(std::filesystem::path(fresh.path().toStdU16String()));
    return elapsed;
}

void timeRows(int rounds, const QString& where)
{
    const Folders layout = clientLayout();
    const QByteArray table = clientTable();
    FillValues base;
    base.chosenDirectory = where;
    const Folders plain =
        ManyTrees::fill(layout, ValueTable::fromBytes(table), base).takeRun().roots;
    std::vector<double> rows;
    std::vector<double> floor;
    const auto rowsRound = [&] {
        rows.push_back(
            timed(where, [&](const QString& folder) { rowsRun(layout, table, folder); }));
    };
    const auto floorRound = [&] {
        floor.push_back(timed(where, [&](const QString& folder) { create(plain, folder); }));
    };
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            rowsRound();
            floorRound();
        } else {
            floorRound();
            rowsRound();
        }
    }
    std::printf("rows %s x %d entries: %s ms (floor %s ms)\n", withCommas(tableRows).c_str(),
                entriesPerRow, withCommas(std::llround(median(rows))).c_str(),
                withCommas(std::llround(median(floor))).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    const QString where = argc > 2 ? QString::fromUtf8(argv[2]) : QDir::tempPath();
    if (rounds < 1)
        fail("usage: many [ROUNDS] [FOLDER]");
    timeRows(rounds, where);
#ifndef _WIN32
    try {
        timeCompare(rounds, where);
    } catch (const std::exception& error) {
        fail(error.what());
    }
#endif
    return 0;
}
