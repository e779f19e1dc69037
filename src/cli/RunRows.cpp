/*
 * Fills a layout once per row of a table and hands back all the trees as one run, or none of them.
 * A single row in error stops the whole run, after the problems of every row have been told.
 */
#include "RunRows.h"

#include "Console.h"
#include "RunValues.h"
#include "layout/base/InputError.h"
#include "layout/base/Limits.h"

#include <QDir>

namespace
{

QString shown(const QString& path)
{
    return path == u"-" ? QStringLiteral("l'entrée standard") : QDir::toNativeSeparators(path);
}

ValueTable tableOf(const CliRequest& request)
{
    const QString& path = request.table;
    if (path != u"-")
        return ValueTable::fromFile(path, shown(path));
    try {
        // Asks for one byte past the limit, so that an input over it does not look like one that
        // just fits.
        return ValueTable::fromBytes(Console::readInput(Limits::maxInputBytes + 1));
    } catch (const InputError& error) {
        // Bytes carry no name, so the input is named here.
        throw InputError(shown(path) + QStringLiteral(" — ") + error.message());
    }
}

} // namespace

namespace RunRows
{

ManyTreesRun filled(const Folders& roots, const CliRequest& request)
{
    ManyTrees trees = ManyTrees::fill(roots, tableOf(request), RunValues::values(roots, request));
    if (!trees.ignoredColumns().isEmpty())
        Console::err(trees.ignoredColumnsLine());
    if (trees.totals().rowsInError == 0)
        return trees.takeRun();
    for (const RowTrees& row : trees.rows())
        for (const QString& problem : row.problems)
            Console::err(QStringLiteral("ligne %1 : %2").arg(row.line).arg(problem));
    throw InputError(QStringLiteral("Rien n'a été créé."));
}

} // namespace RunRows
