#pragma once

// What quimbel-cli tells the calling script.
enum class ExitStatus {
    done = 0,
    failed = 1,   // the creation, the check or the writing of the output failed
    badUsage = 2, // bad arguments or unreadable input: nothing was created
};
