/*
 * Tells what sort of place a folder is, from the facts a VolumeProbe gives or from a word the user
 * chose, and puts the answer in French. resolve() tries the word first and falls back on detect(),
 * which looks for synchronisation, then a remote drive, then a FAT file system, and takes what
 * remains as local. The helpers compare paths as text, once cleaned() has given them one form.
 * line() and word() read only the finished Destination.
 */
#include "Destination.h"

#include "VolumeProbe.h"

#include <QDir>

namespace
{

// Windows gives OneDrive's folders with backslashes; the check is given its folder either way.
QString cleaned(QString path)
{
    // Works on its own copy. An empty path stays empty, which keeps an unknown root unknown.
    return QDir::cleanPath(path.replace(u'\\', u'/'));
}

// Windows' folders ignore case, so OneDrive's do too.
bool isWithin(const QString& folder, const QString& base)
{
    // An empty base is an unknown folder. Without this test the prefix below would be « / », which
    // every absolute Unix path starts with.
    if (base.isEmpty())
        return false;
    const QString top = cleaned(base);
    // Only the base is cleaned here; `folder` must come cleaned. The added slash keeps «
    // C:/OneDrive2 » out of « C:/OneDrive », and a base such as « D:/ » already ends with one.
    return folder.compare(top, Qt::CaseInsensitive) == 0 ||
           folder.startsWith(top.endsWith(u'/') ? top : top + u'/', Qt::CaseInsensitive);
}

// Marks the result as synced, which chosen() leaves false for the same kind.
Destination oneDrive(QString detail, QString root)
{
    return {DestinationKind::OneDrive, {}, std::move(detail), cleaned(root), true};
}

// OneDrive for work keeps its files in « OneDrive - Contoso » and the SharePoint libraries it
// synchronises in « Contoso/<site> - <library> », both in the user's profile.
std::optional<Destination> sharePointLibrary(const QString& folder, const VolumeFacts& facts)
{
    const QString prefix = QStringLiteral("OneDrive - ");
    // The last part of the path: « C:/Users/a/OneDrive - Org » gives « OneDrive - Org », and the
    // organisation is then « Org ».
    const QString business = cleaned(facts.oneDriveCommercial).section(u'/', -1);
    if (facts.profile.isEmpty() || !business.startsWith(prefix))
        return std::nullopt;
    const QString organisation = business.mid(prefix.size());
    const QString libraries = cleaned(facts.profile) + u'/' + organisation;
    // The organisation's folder itself is not a library: at least one character must follow its
    // slash.
    if (!isWithin(folder, libraries) || folder.size() <= libraries.size() + 1)
        return std::nullopt;
    // The first folder below the organisation's: for « C:/Users/a/Org/Ventes - Docs/2024 » it is «
    // Ventes - Docs », and the root stops there.
    const QString library = folder.mid(libraries.size() + 1).section(u'/', 0, 0);
    return oneDrive(QStringLiteral("SharePoint %1").arg(organisation), libraries + u'/' + library);
}

// The roots that carry a detail come before the plain one, so a folder within both keeps «
// Entreprise » or « Personnel ». The cloudFile fact comes last since it gives neither detail nor
// root.
std::optional<Destination> synchronised(const QString& folder, const VolumeFacts& facts)
{
    if (isWithin(folder, facts.oneDriveCommercial))
        return oneDrive(QStringLiteral("Entreprise"), facts.oneDriveCommercial);
    if (isWithin(folder, facts.oneDriveConsumer))
        return oneDrive(QStringLiteral("Personnel"), facts.oneDriveConsumer);
    if (isWithin(folder, facts.oneDrive))
        return oneDrive({}, facts.oneDrive);
    if (auto library = sharePointLibrary(folder, facts))
        return library;
    if (facts.cloudFile)
        return oneDrive({}, {});
    return std::nullopt;
}

bool isFatFamily(const QString& fileSystem)
{
    // « exFAT » does not start with « FAT », hence its own comparison.
    return fileSystem.startsWith(QStringLiteral("FAT"), Qt::CaseInsensitive) ||
           fileSystem.compare(QStringLiteral("exFAT"), Qt::CaseInsensitive) == 0;
}

} // namespace

Destination Destination::detect(const QString& folder, const VolumeProbe& probe)
{
    const VolumeFacts facts = probe.factsOf(folder);
    // Tested before the drive and the file system, so a synchronised folder is OneDrive even on a
    // remote or FAT volume.
    if (auto synced = synchronised(cleaned(folder), facts))
        return *synced;
    if (facts.drive == VolumeFacts::Drive::Remote)
        return {DestinationKind::Network, facts.fileSystem, facts.share, {}, false};
    if (isFatFamily(facts.fileSystem))
        return {DestinationKind::Fat, facts.fileSystem, {}, {}, false};
    return {DestinationKind::Local, facts.fileSystem, {}, {}, false};
}

// The match is exact, case included. Only the kind is filled in: the file system, detail and root
// stay unknown.
std::optional<Destination> Destination::chosen(const QString& word)
{
    static const std::pair<QString, DestinationKind> kinds[] = {
        {QStringLiteral("local"), DestinationKind::Local},
        {QStringLiteral("onedrive"), DestinationKind::OneDrive},
        {QStringLiteral("reseau"), DestinationKind::Network},
        {QStringLiteral("fat"), DestinationKind::Fat},
    };
    for (const auto& [name, kind] : kinds)
        if (word == name)
            return Destination{kind, {}, {}, {}, false};
    return std::nullopt;
}

bool Destination::isChoiceWord(const QString& word)
{
    // chosen() gives nothing for « auto » as for an unknown word, so « auto » is tested apart.
    return word == QStringLiteral("auto") || chosen(word);
}

Destination Destination::resolve(const QString& word, const QString& folder,
                                 const VolumeProbe& probe)
{
    // A chosen kind wins without the probe being asked. An unknown word is treated as « auto », so
    // isChoiceWord() is the way to refuse it beforehand.
    if (auto destination = chosen(word))
        return *destination;
    return detect(folder, probe);
}

QString Destination::line() const
{
    const auto withFileSystem = [this](const QString& text) {
        return fileSystem.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, fileSystem);
    };
    QString text;
    switch (kind) {
    case DestinationKind::Local:
        text = withFileSystem(QStringLiteral("disque local"));
        break;
    case DestinationKind::OneDrive:
        text = QStringLiteral("OneDrive");
        if (!detail.isEmpty())
            text += QStringLiteral(" — ") + detail;
        // Absent when the user chose OneDrive, since nothing was found on the disk.
        if (synced)
            text += QStringLiteral(" (synchronisé)");
        break;
    case DestinationKind::Network:
        // The share's name, when known, takes the place of the file system.
        text = detail.isEmpty() ? withFileSystem(QStringLiteral("partage réseau"))
                                : QStringLiteral("partage réseau ") + detail;
        break;
    case DestinationKind::Fat:
        // A key chosen by word has no known file system, so both possibilities are named.
        text = fileSystem.isEmpty() ? QStringLiteral("clé USB (FAT32 ou exFAT)")
                                    : withFileSystem(QStringLiteral("clé USB"));
        break;
    }
    return QStringLiteral("Destination : ") + text;
}

QString Destination::word() const
{
    // Without a default case, a compiler can warn when a new kind is not handled here.
    switch (kind) {
    case DestinationKind::Local:
        break;
    case DestinationKind::OneDrive:
        return QStringLiteral("OneDrive");
    case DestinationKind::Network:
        return QStringLiteral("le partage réseau");
    case DestinationKind::Fat:
        return QStringLiteral("la clé USB");
    }
    return {};
}
