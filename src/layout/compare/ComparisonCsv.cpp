#include "ComparisonCsv.h"

#include "layout/base/KeptFile.h"

#include <QStringList>

namespace
{

// A spreadsheet takes a cell that starts with one of these for a formula, and runs it: a folder
// on the disk named « =HYPERLINK(…) » would. The quote makes the spreadsheet take it as text.
bool looksLikeAFormula(const QString& text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front());
}

QString field(QString text)
{
    if (looksLikeAFormula(text))
        text.prepend(u'\'');
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

void addLine(QString& csv, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        csv += (i > 0 ? QStringLiteral(";") : QString()) + field(fields[i]);
    csv += QStringLiteral("\r\n");
}

} // namespace

namespace ComparisonCsv
{

QByteArray of(const ComparisonReport& report)
{
    QString csv = QStringLiteral("\uFEFF");
    addLine(csv, {QStringLiteral("arbre"), QStringLiteral("chemin"), QStringLiteral("différence"),
                  QStringLiteral("nom sur le disque")});
    for (const TreeComparison& tree : report.trees)
        for (const Difference& difference : tree.differences)
            addLine(csv, {tree.name, difference.path, Difference::label(difference.kind),
                          difference.diskName});
    return csv.toUtf8();
}

void write(const ComparisonReport& report, const QString& path)
{
    KeptFile::write(path, of(report));
}

} // namespace ComparisonCsv
