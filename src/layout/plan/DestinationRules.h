#pragma once

#include "Destination.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One thing a destination has against an item, in French: « le caractère « : » est refusé par
// OneDrive ».
struct DestinationFinding {
    // The destination itself refuses it: the run would fail there. Otherwise a sync client or
    // another program will refuse it later, and it is a warning.
    bool blocks = false;
    QString reason;
};

// An item as the rules see it.
struct DestinationItem {
    QStringView name; // as the run makes it: one or more components joined by "/"
    QStringView path; // the chosen folder, then "/" and each name
    bool folder = false;
    bool inChosenFolder = false; // directly in the chosen folder
    bool caseClash = false;      // a sibling has the same name in other case
};

// The rules of where the tree lands, beyond those of the disk the check looks at: OneDrive's and
// SharePoint's names and lengths, a network share's and a USB key's, and the lengths that
// Windows' Explorer and Office open. Pure: names and paths in, reasons out, nothing renamed.
class DestinationRules
{
public:
    // `onWindows`: the check runs on Windows, where a backslash separates folders rather than
    // stands in a name.
    DestinationRules(Destination destination, const QString& chosenDirectory, bool onWindows);

    // Whether a rule can say anything at all: not on a local disk, whose rules (and long paths)
    // are the check's own. Every other destination is read by Windows, so the Explorer's and
    // Office's limits hold there too.
    bool isActive() const { return destination_.kind != DestinationKind::Local; }
    QList<DestinationFinding> judge(const DestinationItem& item) const;
    // What holds for the whole tree, once: on a USB key that rights and dates are lost, on
    // OneDrive that more than 100,000 items slow its sync.
    QStringList notes(qsizetype itemCount) const;

private:
    void judgeComponent(QStringView component, QList<DestinationFinding>& findings) const;
    void judgeOneDriveName(QStringView component, QList<DestinationFinding>& findings) const;
    void judgeLengths(const DestinationItem& item, QList<DestinationFinding>& findings) const;

    Destination destination_;
    bool onWindows_;
    qsizetype uncounted_ = 0; // characters of a path before OneDrive's root
};
