// capture DIR [ROUNDS]: times FolderCapture::capture of DIR against `find DIR > /dev/null`,
// alternating the two ROUNDS times (default 15) after one warm-up run of each, and prints the
// medians of wall and processor time and their ratios. Both read a warm cache: the warm-up
// brings DIR into it. Processor time (user + system) is the figure to read on a loaded machine.
#include "layout/FolderCapture.h"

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

struct Timing {
    double wall;      // ms
    double processor; // ms
};

double milliseconds(const rusage& usage)
{
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double median(const std::vector<Timing>& timings, double Timing::*field)
{
    std::vector<double> values;
    for (const Timing& timing : timings)
        values.push_back(timing.*field);
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The whole process, from spawn to exit, as a shell would time it.
Timing runFind(const std::string& dir)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* const argv[] = {const_cast<char*>("find"), const_cast<char*>(dir.c_str()), nullptr};
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    const bool ran = posix_spawnp(&pid, "find", &actions, nullptr, argv, environ) == 0 &&
                     wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    const Timing timing{double(timer.nsecsElapsed()) / 1e6, milliseconds(usage)};
    posix_spawn_file_actions_destroy(&actions);
    if (!ran)
        throw std::runtime_error("find " + dir + " failed");
    return timing;
}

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
