/*
 * Words the differences a comparison found and counts them by kind. Each tree counts its own as
 * they are added, the report sums those counts, and the summary is built from counts alone,
 * without reading the lists again.
 */
#include "ComparisonReport.h"

#include "layout/base/FrenchText.h"

#include <QStringList>
#include <numeric>

QString Difference::label(Kind kind)
{
    switch (kind) {
    case Kind::missing:
        return QStringLiteral("manquant");
    case Kind::extra:
        return QStringLiteral("en trop");
    case Kind::fileInsteadOfFolder:
        return QStringLiteral("fichier au lieu d'un dossier");
    case Kind::folderInsteadOfFile:
        return QStringLiteral("dossier au lieu d'un fichier");
    case Kind::nameDiffers:
        return QStringLiteral("nom différent (casse ou accents)");
    case Kind::unreadable:
        return QStringLiteral("dossier illisible");
    case Kind::unmatchedRoot:
        return QStringLiteral("ne correspond à aucun dossier du modèle");
    case Kind::unfillable:
        return QStringLiteral("nom impossible à compléter");
    }
    return {};
}

void DifferenceCounts::add(const DifferenceCounts& other)
{
    for (std::size_t i = 0; i < byKind.size(); ++i)
        byKind[i] += other.byKind[i];
}

qsizetype DifferenceCounts::total() const
{
    // The typed zero makes the sum run in qsizetype; a plain 0 would add in int.
    return std::accumulate(byKind.begin(), byKind.end(), qsizetype(0));
}

QString DifferenceCounts::summary() const
{
    if (total() == 0)
        return QStringLiteral("aucune différence");
    QStringList parts;
    // Turning the index back into a kind needs kinds numbered from 0 without gaps, and kindCount
    // equal to their number. The parts come in the order of the enumeration.
    for (int i = 0; i < Difference::kindCount; ++i)
        if (byKind[std::size_t(i)] > 0)
            parts << FrenchText::number(byKind[std::size_t(i)]) + u' ' +
                         Difference::label(Difference::Kind(i));
    return FrenchText::count(total(), QStringLiteral("différence"), QStringLiteral("différences")) +
           QStringLiteral(" : ") + parts.join(QStringLiteral(", "));
}

void TreeComparison::add(Difference difference)
{
    // List and counts change together here: a difference pushed straight into the list would be
    // missed by totals() and matches().
    counts.add(difference.kind);
    differences.push_back(std::move(difference));
}

DifferenceCounts ComparisonReport::totals() const
{
    DifferenceCounts totals;
    for (const TreeComparison& tree : trees)
        totals.add(tree.counts);
    return totals;
}
