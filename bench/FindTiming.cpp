/*
 * Spawns find, waits for it to end and pairs the elapsed wall time with the processor time that
 * wait4 reports for that child. One helper turns resource usage into milliseconds; another takes
 * the median of one chosen field over the collected rounds.
 */
#include "FindTiming.h"

#include <QElapsedTimer>
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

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
    // An even count averages the two middle values: with four, those at indexes 1 and 2.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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
    // wait4 runs only once the spawn has succeeded; a find killed by a signal or leaving with a
    // nonzero status fails too.
    const bool ran = posix_spawnp(&pid, "find", &actions, nullptr, argv, environ) == 0 &&
                     wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    const Timing timing{double(timer.nsecsElapsed()) / 1e6, milliseconds(usage)};
    posix_spawn_file_actions_destroy(&actions);
    if (!ran)
        throw std::runtime_error("find " + dir + " failed");
    return timing;
}
