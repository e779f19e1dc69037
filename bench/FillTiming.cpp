#include "FillTiming.h"

#include "layout/base/FoldedText.h"
#include "layout/filling/FilledLayout.h"
#include "layout/plan/Plan.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{

// Every name carries a token: the date's, a value typed in the form, a date format.
void addItems(FolderStructure& folder, int levelsBelow)
{
    // Before and after the file's number.
    static const char* const files[][2] = {{"fichier ", " {mois nom}.txt"},
                                           {"{saisie=Client} ", ".txt"},
                                           {"{date=AAAA-MM-JJ} ", ".txt"},
                                           {"{Jour nom} ", ".txt"}};
    for (int i = 0; i < 8; ++i)
        folder.addFile(files[i % 4][0] + std::to_string(i) + files[i % 4][1]);
    if (levelsBelow > 0)
        for (int i = 0; i < 10; ++i)
            addItems(folder.addSubfolder("dossier " + std::to_string(i) + " {année}"),
                     levelsBelow - 1);
}

Folders tree()
{
    Folders roots;
    for (int i = 0; i < 10; ++i) {
        roots.push_back(
            std::make_unique<FolderStructure>("racine " + std::to_string(i) + " {saisie=Client}"));
        addItems(*roots.back(), 3);
    }
    return roots;
}

template <typename Work> double timedMs(Work&& work)
{
    // Processor time of the process, as check_plan reports beside wall time: a loaded machine
    // inflates it far less, and both sides run on this one thread.
    const std::clock_t start = std::clock();
    const std::size_t items = work();
    const double ms = 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
    if (items != 99990) {
        std::fputs("variables: unexpected plan\n", stderr);
        std::exit(1);
    }
    return ms;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

QString fillTiming(int rounds)
{
    const QTemporaryDir temp;
    const QString chosen = temp.path() + QStringLiteral("/absent");
    const Folders written = tree();
    FillValues values;
    values.date = QDate(2027, 8, 4);
    values.values.insert(FoldedText::fold(u"Client"), QStringLiteral("Dupont"));
    values.chosenDirectory = chosen;
    const Folders plain = copyOf(FilledLayout::fill(written, values).roots());

    // The two alternate, so that a change of load or of the heap's state weighs on both.
    std::vector<double> filled;
    std::vector<double> checked;
    for (int round = 0; round < rounds; ++round) {
        filled.push_back(timedMs([&] {
            return Plan::check(FilledLayout::fill(written, values), chosen).items().size();
        }));
        checked.push_back(timedMs([&] { return Plan::check(plain, chosen).items().size(); }));
    }
    return QStringLiteral("fill 100,000 names: %1 ms (plain check %2 ms)")
        .arg(qRound(median(filled)))
        .arg(qRound(median(checked)));
}
