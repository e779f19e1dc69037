/*
 * Checks that failureReason() turns an error code into the expected French reason, whichever of
 * three categories the code belongs to. Each row holds a category name, a number and the reason;
 * the test rebuilds a std::error_code from the first two and compares the texts. The category
 * matters as much as the number, since the same number can mean different errors in different
 * categories.
 */
#include "layout/base/FailureReason.h"
#include "tree/CreationError.h"

#include <QTest>

class TestFailureReason : public QObject
{
    Q_OBJECT

private slots:
    void explainsEachCode_data();
    void explainsEachCode();
};

// A code from the run (category "creation"), from errno ("generic") or from the system
// ("system"). Nothing is left in the C library's English.
void TestFailureReason::explainsEachCode_data()
{
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    // The enumerator goes into the row as a plain int, since one column serves both CreationError
    // and std::errc. The reason is UTF-8 in the source, so it is decoded with fromUtf8() to keep
    // its accents.
    const auto creation = [](const char* tag, CreationError error, const char* reason) {
        QTest::newRow(tag) << QByteArray("creation") << int(error) << QString::fromUtf8(reason);
    };
    // A std::errc enumerator has the value of the errno constant of the same meaning, so the
    // number is right on each platform without being written here.
    const auto generic = [](const char* tag, std::errc error, const char* reason) {
        QTest::newRow(tag) << QByteArray("generic") << int(error) << QString::fromUtf8(reason);
    };
    generic("EACCES", std::errc::permission_denied, "accès refusé");
    // EPERM shares its reason with EACCES. Other reasons are shared across categories: EEXIST and
    // fileInTheWay give the same text, as do EISDIR and folderInTheWay.
    generic("EPERM", std::errc::operation_not_permitted, "accès refusé");
    generic("ENOSPC", std::errc::no_space_on_device, "disque plein");
    generic("EEXIST", std::errc::file_exists, "un fichier porte déjà ce nom");
    generic("EISDIR", std::errc::is_a_directory, "un dossier porte déjà ce nom");
    generic("ENOENT", std::errc::no_such_file_or_directory,
            "dossier parent introuvable (déplacé ou supprimé pendant la création)");
    generic("ENOTDIR", std::errc::not_a_directory, "un élément du chemin n'est pas un dossier");
    generic("EROFS", std::errc::read_only_file_system, "système de fichiers en lecture seule");
    generic("ENAMETOOLONG", std::errc::filename_too_long, "chemin trop long");
    generic("ELOOP", std::errc::too_many_symbolic_link_levels,
            "trop de liens symboliques dans le chemin");
    generic("EINVAL", std::errc::invalid_argument, "nom refusé par le système de fichiers");
    generic("EIO", std::errc::io_error, "erreur de lecture ou d'écriture sur le disque");
    generic("EFBIG", std::errc::file_too_large, "fichier trop grand pour ce système de fichiers");
    generic("EBUSY", std::errc::device_or_resource_busy,
            "ressource occupée par un autre programme");
    generic("EMFILE", std::errc::too_many_files_open, "trop de fichiers ouverts");
    // A code without a reason still has to give its number. The expected text is built from the
    // same constant because its value depends on the platform: on Linux it is 88, which gives
    // "erreur du système n° 88".
    QTest::newRow("ENOTSOCK: no reason of its own, its number")
        << QByteArray("generic") << int(std::errc::not_a_socket)
        << QStringLiteral("erreur du système n° %1").arg(int(std::errc::not_a_socket));
    creation("control character", CreationError::controlCharacterInName,
             "nom contenant un caractère de contrôle");
    creation("Windows name", CreationError::nameWindowsWouldChange, "nom refusé par Windows");
    creation("file in the way", CreationError::fileInTheWay, "un fichier porte déjà ce nom");
    creation("folder in the way", CreationError::folderInTheWay, "un dossier porte déjà ce nom");
    creation("link in the way", CreationError::linkInTheWay,
             "un lien symbolique occupe cette place");
    creation("pipe in the way", CreationError::pipeInTheWay, "un tube nommé occupe cette place");
    creation("device in the way", CreationError::otherInTheWay,
             "un fichier spécial occupe cette place");
#ifdef _WIN32
    // The limit is 255 on both sides but the unit differs. A name of 200 "é" has 200 characters
    // but takes 400 bytes in UTF-8, so the message has to say which unit is counted.
    creation("name too long", CreationError::nameTooLong, "nom trop long (plus de 255 caractères)");
#else
    creation("name too long", CreationError::nameTooLong, "nom trop long (plus de 255 octets)");
#endif
    creation("empty file name", CreationError::emptyFileName, "nom de fichier vide");
    creation("folder replaced", CreationError::folderReplaced,
             "dossier déplacé ou remplacé pendant la création");
    creation("chosen folder linked to nothing", CreationError::danglingLink,
             "lien symbolique vers un emplacement introuvable");
#ifndef _WIN32
    // On POSIX systems the system category uses errno numbers, so EACCES keeps its meaning there.
    // On Windows that category holds Win32 error codes, where the same number is another error.
    QTest::newRow("EACCES from the system")
        << QByteArray("system") << int(EACCES) << QStringLiteral("accès refusé");
#endif
}

void TestFailureReason::explainsEachCode()
{
    QFETCH(QByteArray, category);
    QFETCH(int, value);
    QFETCH(QString, expected);
    // Only "creation" and "system" are tested for; any other spelling falls through to the generic
    // category, so a new row must spell its category exactly.
    const std::error_code code(value, category == "creation" ? creationCategory()
                                      : category == "system" ? std::system_category()
                                                             : std::generic_category());
    QCOMPARE(failureReason(code), expected);
}

QTEST_GUILESS_MAIN(TestFailureReason)
#include "tst_failurereason.moc"
