/*
 * Words failures in French for the user. failureReason is the general entry: it tries the
 * program's own creation errors first, then the table of portable system conditions, and last a
 * message holding the system's text or number. The other functions reword the cases where the
 * general sentence would mislead, or supply phrases that creation errors share.
 */
#include "FailureReason.h"

#include "tree/CreationError.h"

namespace
{

// Gives an empty string for a value outside the enumeration, which failureReason takes as a sign
// to go on to its other sources. With no default case, a compiler can warn when a new enumerator
// has no reason.
QString creationReason(CreationError error)
{
    switch (error) {
    case CreationError::controlCharacterInName:
        return QStringLiteral("nom contenant un caractère de contrôle");
    case CreationError::nameWindowsWouldChange:
        return windowsNameRefusal();
    case CreationError::fileInTheWay:
        return QStringLiteral("un fichier porte déjà ce nom");
    case CreationError::folderInTheWay:
        return QStringLiteral("un dossier porte déjà ce nom");
    case CreationError::linkInTheWay:
        return obstacleReason(DiskEntry::link, false);
    case CreationError::pipeInTheWay:
        return obstacleReason(DiskEntry::pipe, false);
    case CreationError::otherInTheWay:
        return obstacleReason(DiskEntry::special, false);
    case CreationError::nameTooLong:
#ifdef Q_OS_WIN
        // The unit differs by platform, and the difference shows with accents: "é" is one
        // character but two bytes in UTF-8.
        return QStringLiteral("nom trop long (plus de 255 caractères)");
#else
        return QStringLiteral("nom trop long (plus de 255 octets)");
#endif
    case CreationError::emptyFileName:
        return QStringLiteral("nom de fichier vide");
    case CreationError::folderReplaced:
        return QStringLiteral("dossier déplacé ou remplacé pendant la création");
    case CreationError::danglingLink:
        return QStringLiteral("lien symbolique vers un emplacement introuvable");
    case CreationError::fileOnThePath:
        return obstacleReason(DiskEntry::fileOnPath, true);
    case CreationError::chosenFolderReplaced:
        return QStringLiteral("dossier déplacé ou remplacé");
    case CreationError::sourceOutside:
        return QStringLiteral("la source sort du dossier du modèle");
    case CreationError::sourceNotAFile:
        return QStringLiteral("la source n'est pas un fichier");
    }
    return {};
}

struct SystemReason {
    std::errc condition;
    // Decoded with fromUtf8, so the literals must be stored as UTF-8.
    const char* reason;
};

// Searched from the top, the first match winning. These are portable conditions, not raw codes, so
// one line can match the differing numbers that systems give the same failure. Two conditions may
// share a sentence, as both refusals of access do.
const SystemReason systemReasons[] = {
    {std::errc::permission_denied, "accès refusé"},
    {std::errc::operation_not_permitted, "accès refusé"},
    {std::errc::no_space_on_device, "disque plein"},
    {std::errc::file_exists, "un fichier porte déjà ce nom"},
    {std::errc::is_a_directory, "un dossier porte déjà ce nom"},
    {std::errc::no_such_file_or_directory,
     "dossier parent introuvable (déplacé ou supprimé pendant la création)"},
    {std::errc::not_a_directory, "un élément du chemin n'est pas un dossier"},
    {std::errc::read_only_file_system, "système de fichiers en lecture seule"},
    {std::errc::filename_too_long, "chemin trop long"},
    {std::errc::too_many_symbolic_link_levels, "trop de liens symboliques dans le chemin"},
    {std::errc::invalid_argument, "nom refusé par le système de fichiers"},
    {std::errc::io_error, "erreur de lecture ou d'écriture sur le disque"},
    {std::errc::file_too_large, "fichier trop grand pour ce système de fichiers"},
    {std::errc::too_many_files_open, "trop de fichiers ouverts"},
    {std::errc::too_many_files_open_in_system, "trop de fichiers ouverts"},
    {std::errc::device_or_resource_busy, "ressource occupée par un autre programme"},
    {std::errc::not_enough_memory, "mémoire insuffisante"},
    {std::errc::directory_not_empty, "le dossier n'est pas vide"},
    {std::errc::cross_device_link, "déplacement impossible d'un disque à l'autre"},
};

} // namespace

// Gives a non-empty text for any code, since the last return needs only the number.
QString failureReason(const std::error_code& error)
{
    // The category must be compared before the cast: the same number means something else in
    // another category.
    if (error.category() == creationCategory()) {
        const QString reason = creationReason(static_cast<CreationError>(error.value()));
        if (!reason.isEmpty())
            return reason;
    }
    for (const SystemReason& known : systemReasons)
        if (error == known.condition)
            return QString::fromUtf8(known.reason);
#ifdef Q_OS_WIN
    // Windows words its own errors in the language of the system.
    if (error.category() == std::system_category())
        return QStringLiteral("erreur du système : %1")
            .arg(QString::fromLocal8Bit(error.message().c_str()).trimmed());
#endif
    // The C library's messages are English: the number tells what happened to whoever looks.
    return QStringLiteral("erreur du système n° %1").arg(error.value());
}

// In the table, a directory error says that a folder already bears the name, which suits a
// creation. When reading, the folder is simply what was opened, so that case is worded apart.
QString readFailureReason(const std::error_code& error)
{
    if (error == std::errc::is_a_directory)
        return QStringLiteral("c'est un dossier");
    return failureReason(error);
}

// onThePath tells whether the entry stands in a leading folder's place or in the item's own. It
// changes the sentence for a file, link, pipe or special file; the other cases read the same
// either way. A link gives "un lien symbolique occupe cette place" with false, and "un lien
// symbolique se trouve sur le chemin" with true.
QString obstacleReason(DiskEntry found, bool onThePath)
{
    const QString where = onThePath ? QStringLiteral(" se trouve sur le chemin")
                                    : QStringLiteral(" occupe cette place");
    switch (found) {
    case DiskEntry::missing:
        return QStringLiteral("un dossier du chemin n'existe pas");
    case DiskEntry::directory:
        return QStringLiteral("un dossier occupe la place de ce fichier");
    case DiskEntry::file:
        return onThePath ? QStringLiteral("un fichier") + where
                         : QStringLiteral("un fichier occupe la place de ce dossier");
    case DiskEntry::fileOnPath:
        return QStringLiteral("un fichier se trouve sur le chemin");
    case DiskEntry::link:
        return QStringLiteral("un lien symbolique") + where;
    case DiskEntry::pipe:
        return QStringLiteral("un tube nommé") + where;
    case DiskEntry::special:
        return QStringLiteral("un fichier spécial") + where;
    case DiskEntry::tooLong:
        return QStringLiteral("nom trop long pour le système");
    case DiskEntry::inaccessible:
        break;
    }
    return QStringLiteral("emplacement inaccessible");
}

// Refused access is worded as a read-only folder, since here the folder itself could not be
// written to. For permission_denied on "/srv" the result is "dossier en lecture seule : /srv".
// Other failures keep their general wording, with the folder still added at the end.
QString writeRefusalReason(const std::error_code& error, const QString& folder)
{
    const QString what =
        error == std::errc::read_only_file_system
            ? QStringLiteral("système de fichiers en lecture seule")
        : error == std::errc::permission_denied || error == std::errc::operation_not_permitted
            ? QStringLiteral("dossier en lecture seule")
            : failureReason(error);
    return what + QStringLiteral(" : ") + folder;
}

// Also used by creationReason, so a change of wording here reaches the creation errors too.
QString windowsNameRefusal()
{
    return QStringLiteral("nom refusé par Windows");
}
