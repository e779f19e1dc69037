// run_undo [ROUNDS] [FOLDER]: « Annuler la création » of a run of 100,000 entries through the
// window (offscreen, the undo on its worker thread, its progress ticking), timed from the press
// to its report, against `rm -r` of the same tree made by the same run, timed as a whole
// process; the two alternate first and second, each after a sync. Notes the longest time the
// window went without a paint during the undos.
#include "Fakes.h"
#include "PaintGaps.h"
#include "document/LayoutDocument.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"
#include "window/base/RunPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int rootCount = 10;
constexpr int subfolderCount = 9;
constexpr int innerCount = 10;
constexpr int filesPerFolder = 99;

void addFiles(FolderStructure& folder)
{
    for (int i = 0; i < filesPerFolder; ++i)
        folder.addFile("f" + std::to_string(i) + ".txt");
}

// 10 root folders of 9 subfolders of 10 folders: 1,000 folders of 99 files, 100,000 entries.
Folders hundredThousandEntries()
{
    Folders roots;
    for (int r = 0; r < rootCount; ++r) {
        auto root = std::make_unique<FolderStructure>("r" + std::to_string(r));
        for (int s = 0; s < subfolderCount; ++s) {
            FolderStructure& sub = root->addSubfolder("s" + std::to_string(s));
            for (int i = 0; i < innerCount; ++i)
                addFiles(sub.addSubfolder("i" + std::to_string(i)));
            addFiles(sub);
        }
        addFiles(*root);
        roots.push_back(std::move(root));
    }
    return roots;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The window with its layout of 100,000 entries, and what the benchmark does through it.
class UndoBench
{
public:
    UndoBench() : window_(fakes_.platform())
    {
        window_.show();
        page()->document().reset(hundredThousandEntries());
    }

    QuimbelHomePage* page() { return window_.homePage(); }

    // « Créer la Structure » into `folder`.
    bool create(const QString& folder)
    {
        fakes_.chooser.answers.push_back(folder);
        page()->selectDirectory();
        untilFinished([this] { page()->createStructure(); });
        return page()->runPanel()->text().startsWith(QStringLiteral("Structure créée"));
    }

    // « Annuler la création » of the last run: its time in ms, or -1 if it did not remove all.
    qint64 undo(PaintGaps& gaps)
    {
        QAbstractButton* undo = button(QStringLiteral("Annuler la création"));
        if (undo == nullptr)
            return -1;
        QElapsedTimer clock;
        clock.start();
        gaps.start();
        untilFinished([undo] { undo->click(); });
        const qint64 ms = clock.elapsed();
        gaps.stop();
        const QString report = page()->runPanel()->text();
        std::fprintf(stderr, "%s\n", qPrintable(report));
        return report == QStringLiteral("Création annulée : 100 000 éléments supprimés") ? ms : -1;
    }

private:
    void untilFinished(const std::function<void()>& action)
    {
        QEventLoop loop;
        QObject::connect(page(), &QuimbelHomePage::runFinished, &loop, &QEventLoop::quit);
        action();
        loop.exec();
    }

    QAbstractButton* button(const QString& text)
    {
        for (QAbstractButton* b : window_.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text)
                return b;
        return nullptr;
    }

    FakePlatform fakes_;
    QuimbelApp window_;
};

// `rm -r` of every root folder of the tree in `folder`: its time in ms, or -1 if it failed.
qint64 removeWithRm(const QString& folder)
{
    QStringList arguments{QStringLiteral("-r"), QStringLiteral("--")};
    for (int r = 0; r < rootCount; ++r)
        arguments << folder + QStringLiteral("/r") + QString::number(r);
    QProcess rm;
    QElapsedTimer clock;
    clock.start();
    rm.start(QStringLiteral("rm"), arguments);
    const bool done =
        rm.waitForFinished(-1) && rm.exitStatus() == QProcess::NormalExit && rm.exitCode() == 0;
    const qint64 ms = clock.elapsed();
    return done && QDir(folder).isEmpty() ? ms : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const QString under = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    if (argc > 3 || rounds < 1) {
        std::fputs("usage: run_undo [ROUNDS] [FOLDER]\n", stderr);
        return 2;
    }
    UndoBench bench;
    PaintGaps gaps(bench.page()->runPanel());
    std::vector<qint64> undoMs, rmMs;
    qint64 longestGap = 0;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir work(under + QStringLiteral("/run_undo-XXXXXX"));
        const QString byUndo = work.filePath(QStringLiteral("undo"));
        const QString byRm = work.filePath(QStringLiteral("rm"));
        // The undo is offered for the last run only.
        if (!bench.create(byRm) || !bench.create(byUndo)) {
            std::fputs("the run failed\n", stderr);
            return 1;
        }
        for (int turn = 0; turn < 2; ++turn) {
            ::sync();
            if ((round + turn) % 2 == 0)
                undoMs.push_back(bench.undo(gaps));
            else
                rmMs.push_back(removeWithRm(byRm));
        }
        if (undoMs.back() < 0 || rmMs.back() < 0) {
            std::fputs("the undo or rm -r left entries behind\n", stderr);
            return 1;
        }
        longestGap = std::max(longestGap, gaps.longestMs());
        std::fprintf(stderr, "round %d: undo %lld ms, rm -r %lld ms, longest paint gap %lld ms\n",
                     round + 1, static_cast<long long>(undoMs.back()),
                     static_cast<long long>(rmMs.back()), static_cast<long long>(gaps.longestMs()));
    }
    std::printf(
        "undo a run of 100,000 entries: %lld ms (rm -r %lld ms), longest paint gap %lld ms\n",
        static_cast<long long>(median(undoMs)), static_cast<long long>(median(rmMs)),
        static_cast<long long>(longestGap));
    return 0;
}
