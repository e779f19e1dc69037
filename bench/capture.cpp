// capture DIR [ROUNDS]: times FolderCapture::capture of DIR against `find DIR > /dev/null`,
// alternating the two ROUNDS times (default 15) after one warm-up run of each, and prints the
// medians of wall and processor time and their ratios. Both read a warm cache: the warm-up
// brings DIR into it. Processor time (user + system) is the figure to read on a loaded machine.
#include "FindTiming.h"
#include "layout/files/FolderCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

CaptureResult runCapture(const QString& dir, Timing& timing)
{
    const std::atomic<bool> cancelled{false};
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer timer;
    timer.start();
    std::optional<CaptureResult> result = FolderCapture::capture(dir, {}, cancelled);
    timing.wall = double(timer.nsecsElapsed()) / 1e6;
    getrusage(RUSAGE_SELF, &after);
    timing.processor = milliseconds(after) - milliseconds(before);
    return std::move(*result);
}

QString number(double value, int decimals = 0)
{
    return QLocale(QLocale::English).toString(value, 'f', decimals);
}

void print(const CaptureResult& result, const std::vector<Timing>& captures,
           const std::vector<Timing>& finds)
{
    const double entries = double(result.folders - 1 + result.files + result.folderLinks);
    const double wall = median(captures, &Timing::wall), findWall = median(finds, &Timing::wall);
    const double processor = median(captures, &Timing::processor);
    const double findProcessor = median(finds, &Timing::processor);
    std::printf("%s\n", qPrintable(result.message()));
    std::printf("capture of %s entries: median %s ms; find: median %s ms; ratio %.2f (target <= "
                "2), %zu rounds\n",
                qPrintable(number(entries)), qPrintable(number(wall, 1)),
                qPrintable(number(findWall, 1)), wall / findWall, captures.size());
    std::printf("processor time (user + system): capture %s ms; find %s ms; ratio %.2f\n",
                qPrintable(number(processor, 1)), qPrintable(number(findProcessor, 1)),
                processor / findProcessor);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: capture DIR [ROUNDS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const QString path = QString::fromLocal8Bit(dir);
    const int rounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 15;
    try {
        Timing warmUp{};
        const CaptureResult result = runCapture(path, warmUp);
        runFind(dir);
        std::vector<Timing> captures(static_cast<size_t>(rounds)), finds;
        for (Timing& capture : captures) {
            runCapture(path, capture);
            finds.push_back(runFind(dir));
        }
        print(result, captures, finds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "capture: %s\n", error.what());
        return 1;
    }
    return 0;
}
