#pragma once

// Timing a step against `find` over the same folders (bench/capture, bench/many): wall time
// and processor time, medians of several rounds. POSIX only, as find is.
#include <string>
#include <sys/resource.h>
#include <vector>

struct Timing {
    double wall;      // ms
    double processor; // ms
};

// The processor time, user and system, of a getrusage() or wait4() answer.
double milliseconds(const rusage& usage);
double median(const std::vector<Timing>& timings, double Timing::*field);
// `find DIR > /dev/null`, the whole process, from spawn to exit, as a shell would time it.
// Throws std::runtime_error when find fails.
Timing runFind(const std::string& dir);
