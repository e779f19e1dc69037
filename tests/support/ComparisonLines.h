#pragma once

// Folders on disk and comparisons of them, as the comparison's tests write and read them.
#include "TestFiles.h"
#include "layout/compare/ComparisonReport.h"

#include <QDir>
#include <QStringList>
#include <QTest>

namespace testfiles
{

// Makes "a/" as a folder and "a/b" as a file holding its own path, below `root`.
inline void makeOnDisk(const QString& root, const QStringList& paths)
{
    for (const QString& path : paths) {
        if (path.endsWith(u'/'))
            QVERIFY(QDir().mkpath(root + u'/' + path));
        else
            QVERIFY(writeFile(root + u'/' + path, path.toUtf8()));
    }
}

// One line per difference, « tree | kind | path | name on disk ».
inline QStringList linesOf(const ComparisonReport& report)
{
    QStringList lines;
    for (const TreeComparison& tree : report.trees)
        for (const Difference& difference : tree.differences)
            lines << QStringList{tree.name, Difference::label(difference.kind), difference.path,
                                 difference.diskName}
                         .join(" | ");
    return lines;
}

} // namespace testfiles
