#pragma once

#include <QString>

// Prints « compare 200 folders x 100 entries: X ms (find Y ms) »: the medians of ROUNDS
// comparisons of 200 project folders with their layout, each subfolder, and of `find` over the
// same folders, made in a fresh temporary folder under `where`. POSIX only, as find is. Throws
// std::runtime_error when a step fails or the comparison finds other than the differences made.
void timeCompare(int rounds, const QString& where);
