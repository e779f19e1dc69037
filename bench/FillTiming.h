#pragma once

#include <QString>

// The summary line of filling in a layout of 100,000 names that all carry variables and checking
// it, against checking the same names written plainly: « fill 100,000 names: X ms (plain check
// Y ms) », each the median processor time of `rounds`, the two alternating, against a missing
// chosen directory (every item new: the check's cheapest case, where filling in weighs the most).
QString fillTiming(int rounds);
