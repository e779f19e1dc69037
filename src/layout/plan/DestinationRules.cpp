/*
 * Checks the names and paths of a planned tree against the limits of where it will land, and words
 * each objection in French. The constructor works out how much of a path OneDrive leaves out of
 * its count; judge() then splits an item's name at "/", passes each component through the name
 * checks and measures the whole path once. Findings pile up in one list, in the order of the
 * checks, and a blocking one does not stop those after it. Judging an item changes no state, so
 * items can be judged in any order.
 */
#include "DestinationRules.h"

#include <QDir>
#include <array>

namespace
{

// Past this, a synchronised folder slows down.
constexpr qsizetype syncedItems = 100'000;
// Compared with the path less uncounted_, so it starts at OneDrive's root; the two limits below
// are compared with the full path.
constexpr qsizetype oneDrivePath = 400;
// Windows' MAX_PATH of 260 counts the terminating null, which leaves 259 characters: a path of 259
// passes and one of 260 is warned about.
constexpr qsizetype explorerPath = 259;
constexpr qsizetype officePath = 218;

// Only the part before the first dot decides, in any case and without its trailing spaces: "nul
// .tar.gz" gives "nul " and then "nul", which is reserved. A name that starts with a dot has an
// empty stem and passes.
bool isReservedName(QStringView component)
{
    // Without a dot indexOf() gives -1, and left() then keeps the whole component.
    QStringView stem = component.left(component.indexOf(u'.'));
    while (stem.endsWith(u' '))
        stem.chop(1);
    static const std::array<QString, 4> devices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                                   QStringLiteral("AUX"), QStringLiteral("NUL")};
    for (const QString& device : devices)
        if (stem.compare(device, Qt::CaseInsensitive) == 0)
            return true;
    // The size is tested first, so stem[3] exists when it is read. "COM1" and "lpt0" match; "COM"
    // and "COM10" do not.
    return stem.size() == 4 &&
           (stem.left(3).compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0 ||
            stem.left(3).compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0) &&
           stem[3] >= u'0' && stem[3] <= u'9';
}

// A backslash separates folders on Windows, so only elsewhere can it stand in a name.
QChar refusedCharacter(QStringView component, bool onWindows)
{
    // Returns the first refused character in the order of the name, so a name with several gets
    // one finding.
    const QStringView refused = onWindows ? QStringView(u"\"*:<>?|") : QStringView(u"\"*:<>?|\\");
    for (const QChar c : component)
        if (refused.contains(c))
            return c;
    // A null QChar means that nothing was refused; the caller tests for it with isNull().
    return {};
}

// Goes by the end of the name alone, in any case. ".xls" does not cover "a.xlsx", which is why
// each longer suffix has its own entry.
bool isOfficeFile(QStringView name)
{
    static const std::array<QString, 10> suffixes = {
        QStringLiteral(".xlsx"), QStringLiteral(".xlsm"), QStringLiteral(".xlsb"),
        QStringLiteral(".xls"),  QStringLiteral(".docx"), QStringLiteral(".docm"),
        QStringLiteral(".doc"),  QStringLiteral(".pptx"), QStringLiteral(".pptm"),
        QStringLiteral(".ppt")};
    for (const QString& suffix : suffixes)
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    return false;
}

// A finding that leaves the item's status alone: Checker::tellDestination() adds it to the item's
// destinationReasons.
DestinationFinding warning(QString reason)
{
    return {false, std::move(reason)};
}

// A finding that blocks: Checker::tellDestination() joins the refusals into the item's verdict,
// unless the parent is blocked already.
DestinationFinding refusal(QString reason)
{
    return {true, std::move(reason)};
}

} // namespace

DestinationRules::DestinationRules(Destination destination, const QString& chosenDirectory,
                                   bool onWindows)
    : destination_(std::move(destination)), onWindows_(onWindows)
{
    // Read from the member because the parameter has been moved from by now.
    const QString& root = destination_.root;
    // Brought to forward slashes without doubled or trailing ones before it is compared, so the
    // root has to be written that way too.
    const QString chosen = QDir::cleanPath(QDir::fromNativeSeparators(chosenDirectory));
    // The extra 1 is the "/" after the root. With the root "C:/OneDrive" (11 characters)
    // uncounted_ is 12, and "C:/OneDrive/a/b.txt" (19) counts as the 7 of "a/b.txt". With no root,
    // or a folder elsewhere, it stays 0 and the full path counts.
    if (!root.isEmpty() && chosen.startsWith(root, Qt::CaseInsensitive))
        uncounted_ = root.size() + 1;
}

QList<DestinationFinding> DestinationRules::judge(const DestinationItem& item) const
{
    QList<DestinationFinding> findings;
    if (!isActive())
        return findings;
    // "." and ".." are steps in the path, not names to create; unskipped, they would be refused
    // for ending with a dot.
    for (const QStringView component : item.name.tokenize(u'/'))
        if (component != u"." && component != u"..")
            judgeComponent(component, findings);
    // Checker takes its own CaseCollision mark off an item it judges here, so this warning is what
    // still tells the user of the clash.
    if (item.caseClash)
        findings << warning(QStringLiteral("même nom qu'un élément voisin, à la casse près : "
                                           "un seul des deux sur %1")
                                .arg(destination_.word()));
    // Only the first component counts, and only where it is a folder: a folder "Forms" or a file
    // "forms/a.txt" is warned about, a plain file "forms" is not.
    if (destination_.kind == DestinationKind::OneDrive && item.inChosenFolder &&
        (item.folder || item.name.contains(u'/')) &&
        item.name.left(item.name.indexOf(u'/'))
                .compare(QLatin1String("forms"), Qt::CaseInsensitive) == 0)
        findings << warning(QStringLiteral("dossier « forms » : SharePoint le refuse à la racine "
                                           "d'une bibliothèque"));
    judgeLengths(item, findings);
    return findings;
}

// The checks are independent, so one component can give several refusals: on a destination other
// than Fat, "nul." is both a reserved name and a name ending with a dot.
void DestinationRules::judgeComponent(QStringView component,
                                      QList<DestinationFinding>& findings) const
{
    // Doubled, leading or trailing slashes give empty components, which name nothing.
    if (component.isEmpty())
        return;
    // arg() with both values fills them in one pass, so a "%2" inside the component stays as it
    // is.
    if (destination_.kind != DestinationKind::Fat && isReservedName(component))
        findings << refusal(QStringLiteral("« %1 » est un nom réservé de Windows, refusé par %2")
                                .arg(component, destination_.word()));
    if (const QChar c = refusedCharacter(component, onWindows_); !c.isNull())
        findings << refusal(QStringLiteral("le caractère « %1 » est refusé par %2")
                                .arg(c)
                                .arg(destination_.word()));
    if (component.endsWith(u' '))
        findings << refusal(
            QStringLiteral("nom terminé par une espace : refusé par %1").arg(destination_.word()));
    else if (component.endsWith(u'.'))
        findings << refusal(
            QStringLiteral("nom terminé par un point : refusé par %1").arg(destination_.word()));
    if (destination_.kind == DestinationKind::OneDrive)
        judgeOneDriveName(component, findings);
}

// What the sync client leaves behind, though the disk under it takes it.
void DestinationRules::judgeOneDriveName(QStringView component,
                                         QList<DestinationFinding>& findings) const
{
    // Ending shared by the name warnings below. They are separate tests, so a name such as
    // "~$_vti_" gets two of them.
    const QString unsynced = QStringLiteral(" : OneDrive ne le synchronisera pas");
    // Compared with the whole component: ".lock" is warned about, "a.lock" is not.
    if (component.compare(QLatin1String(".lock"), Qt::CaseInsensitive) == 0 ||
        component.compare(QLatin1String("desktop.ini"), Qt::CaseInsensitive) == 0)
        findings << warning(QStringLiteral("« %1 »").arg(component) + unsynced);
    if (component.startsWith(u"~$"))
        findings << warning(QStringLiteral("nom commençant par « ~$ »") + unsynced);
    if (component.contains(u"_vti_", Qt::CaseInsensitive))
        findings << warning(QStringLiteral("nom contenant « _vti_ »") + unsynced);
    if (component.startsWith(u' '))
        findings << warning(QStringLiteral("nom commençant par une espace") + unsynced);
}

// Each limit is tested on its own: with uncounted_ at 12, an .xlsx file at a path of 450
// characters gets all three warnings, since 438 is over 400 and 450 is over both 259 and 218.
void DestinationRules::judgeLengths(const DestinationItem& item,
                                    QList<DestinationFinding>& findings) const
{
    const qsizetype length = item.path.size();
    if (destination_.kind == DestinationKind::OneDrive && length - uncounted_ > oneDrivePath)
        findings << warning(
            QStringLiteral("chemin de %1 caractères : OneDrive en accepte %2 au plus")
                .arg(length - uncounted_)
                .arg(oneDrivePath));
    if (length > explorerPath)
        findings << warning(
            QStringLiteral("chemin de %1 caractères : l'Explorateur ne pourra pas l'ouvrir")
                .arg(length));
    if (!item.folder && length > officePath && isOfficeFile(item.name))
        findings << warning(
            QStringLiteral("chemin de %1 caractères : Excel/Word refuse ce chemin").arg(length));
}

// Depends on the kind of destination and the number of items alone, so it needs no call to
// judge(). Kinds other than Fat and OneDrive get an empty list.
QStringList DestinationRules::notes(qsizetype itemCount) const
{
    QStringList notes;
    if (destination_.kind == DestinationKind::Fat)
        notes << QStringLiteral("les droits et les dates de création ne sont pas conservés");
    // Exactly 100,000 items give no note. The text spells the number out, so it has to change
    // together with syncedItems.
    if (destination_.kind == DestinationKind::OneDrive && itemCount > syncedItems)
        notes << QStringLiteral("plus de 100 000 éléments dans un dossier synchronisé : "
                                "la synchronisation de OneDrive ralentira");
    return notes;
}
