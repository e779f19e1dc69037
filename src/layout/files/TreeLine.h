#pragma once

#include <QStringView>
#include <optional>

// One line of a `tree` output, taken apart. A line is a run of 4-character columns, one per
// level above the entry ("│   ", "|   " or four spaces; GNU tree 2.x writes "│" followed by two
// no-break spaces and a space), then, for an entry that has one, its connector, then its text.
// GNU tree draws "├── ", "└── ", "|-- ", "`-- "; Windows tree draws "├───", "└───", "+---",
// "\---" and lists a folder's files with no connector at all.
namespace TreeLine
{
enum class Connector { None, Gnu, Windows };

struct Parts {
    int columns = 0;
    Connector connector = Connector::None;
    QStringView text; // what follows the columns and the connector
};

Parts split(QStringView line);

// Nothing but spaces and the vertical bars of the drawing: Windows tree closes each block of
// files with such a line, and both trees may end with empty ones.
bool isDrawingOnly(QStringView line);

// The listed folder as Windows tree gives it: "C:.", "C:\USERS\MARIE\PROJET", "\\SERVEUR\PART".
bool isWindowsPath(QStringView line);

// GNU tree's closing count: "4 directories, 5 files", "1 directory, 1 file", or
// "3 directories" with -d. GNU tree writes it in English whatever the language of the system;
// tree 2 counts the listed folder among the directories when it holds anything, tree 1 never.
struct GnuCount {
    qint64 directories = 0;
    std::optional<qint64> files; // none with -d
};
std::optional<GnuCount> gnuSummary(QStringView line);
bool isGnuSummary(QStringView line);

// The name under which the listed folder of the first line becomes a root: its last path
// component. Empty when the listing does not name the folder (".", "..", "C:.", "/", "C:\"):
// then the entries themselves become the roots.
QStringView listedFolderName(QStringView pathLine);
} // namespace TreeLine
