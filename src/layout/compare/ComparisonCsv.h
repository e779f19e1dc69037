#pragma once

#include "ComparisonReport.h"

#include <QByteArray>
#include <QString>

// A comparison report as a spreadsheet opens it in France: UTF-8 with a byte order mark (or the
// accents come out wrong), fields separated by « ; », a header line, one line per difference
// (arbre;chemin;différence;nom sur le disque), lines ending in CRLF. A field holding « ; », a
// quote or a line break is quoted, its quotes doubled. A field that starts with « = », « + »,
// « - », « @ », a tab or a carriage return, which a spreadsheet would run as a formula, starts
// with « ' » instead.
namespace ComparisonCsv
{
QByteArray of(const ComparisonReport& report);
// Written with KeptFile: throws OutputError.
void write(const ComparisonReport& report, const QString& path);
} // namespace ComparisonCsv
