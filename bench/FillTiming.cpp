#include "FillTiming.h"

#include "layout/FilledLayout.h"
#include "layout/FoldedText.h"
#include "layout/Plan.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Every name carries a token: the date's, a value typed in the form, a date format.
void addItems(FolderStructure& folder, int levelsBelow)
{
    static const char* const files[] = {"fichier {n} {mois nom}.txt", "{saisie=Client} {n}.txt",
                                        "{date=AAAA-MM-JJ} {n}.txt", "{Jour nom} {n}.txt"};
    for (int i = 0; i < 8; ++i) {
        std::string name = files[i % 4];
        name.replace(name.find("{n}"), 3, std::to_string(i));
        folder.addFile(std::move(name));
    }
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

Folders copyOf(const Folders& roots)
{
    Folders copy;
    for (const auto& root : roots) {
        auto folder = std::make_unique<FolderStructure>(root->name);
        folder->subfolders = copyOf(root->subfolders);
        folder->files = root->files;
        copy.push_back(std::move(folder));
    }
    return copy;
}

template <typename Work> double timedMs(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    const std::size_t items = work();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (items != 99990) {
        std::fputs("variables: unexpected plan\n", stderr);
        std::exit(1);
    }
    return ms;
}

double fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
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
        .arg(qRound(fastest(filled)))
        .arg(qRound(fastest(checked)));
}
