#pragma once

#include "layout/base/ItemKey.h"

#include <QFlags>
#include <QString>
#include <QStringList>

enum class PlanStatus {
    New,     // the run makes it
    Present, // already there, of the right kind: the run leaves it as it is
    Blocked, // the run would stop here
};

// What the run does not stop at, but the user should know of.
enum class PlanWarning {
    WindowsName = 0x01,   // Windows would refuse or change the name (a block on Windows itself)
    LongPath = 0x02,      // more than 260 characters, beyond what many Windows programs open
    CaseCollision = 0x04, // a sibling differs only by case: one entry on Windows and macOS
    // A sibling has the very same name. Only a warning: a folder given twice is made once and
    // holds the contents of both, a file given twice is made once; nothing fails, but it is
    // seldom what was meant. (A folder and a file of one name do collide: the file is Blocked.)
    Duplicate = 0x08,
    Outside = 0x10, // the entry leaves the chosen directory
    // A folder named "" or "." is the folder it is in: the run makes nothing for it, and what
    // it holds lands in that folder.
    EmptyName = 0x20,
    // Braces that hold no variable: the name is made with them, as written.
    UnknownVariable = 0x40,
    // The destination (OneDrive, a network share, a USB key) or a program that opens the tree
    // there will refuse it: its reasons are in destinationReasons.
    Destination = 0x80,
};
Q_DECLARE_FLAGS(PlanWarnings, PlanWarning)
Q_DECLARE_OPERATORS_FOR_FLAGS(PlanWarnings)

// One folder or file of a layout, as the run would meet it.
struct PlanItem {
    ItemKey key;
    QString path; // as the run forms it: the chosen directory, then "/" and each name
    PlanStatus status = PlanStatus::New;
    PlanWarnings warnings;
    QString reason; // French, why the status: « existe déjà », « un tube nommé occupe cette place »
    QStringList unknownTokens; // as written, for UnknownVariable: « {clinet} »
    // A file with a content: Present, it is « gardé tel quel », and worth telling.
    bool withContent = false;
    // For Destination: « nom commençant par « ~$ » : OneDrive ne le synchronisera pas »
    QStringList destinationReasons;
};
