#pragma once

#include <QString>

// One command's arguments, checked for number and options by Cli.
struct CliRequest {
    QString first;  // LAYOUT (create, check), FOLDER (capture) or IN (convert)
    QString second; // FOLDER (create, check), LAYOUT (capture) or OUT (convert)
    bool allowOutside = false;
    QString format; // the value of --format; empty when not given
};
