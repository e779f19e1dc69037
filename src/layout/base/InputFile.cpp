/*
 * Reads one regular file whole into memory, or throws InputError with a French message.
 * readFile(), one version per platform, checks the path, opens it, checks what was opened, then
 * compares its size with the limit. Only then does readAll() pull in the bytes, through a lambda
 * that wraps the system call. A failure ends in one of the refuse functions, none of which
 * returns, and the open handle or descriptor is closed as the exception passes.
 */
#include "InputFile.h"

#include "FailureReason.h"
#include "InputError.h"
#include "tree/SystemError.h"

#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

constexpr qint64 chunk = 1 << 16;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void refuseOpening(const QString& path, const QString& reason)
{
    throw InputError(QStringLiteral("Impossible d'ouvrir %1 : %2").arg(shown(path), reason));
}

[[noreturn]] void refuseOpening(const QString& path, const std::error_code& error)
{
    if (error == std::errc::no_such_file_or_directory)
        refuseOpening(path, QStringLiteral("fichier introuvable"));
    refuseOpening(path, failureReason(error));
}

[[noreturn]] void refuseReading(const QString& path, const std::error_code& error)
{
    throw InputError(
        QStringLiteral("Impossible de lire %1 : %2").arg(shown(path), failureReason(error)));
}

[[noreturn]] void refuseSize(const QString& path, qint64 maxBytes)
{
    // The limit is shown in whole mebibytes: 67108864 gives 64.
    throw InputError(QStringLiteral("Impossible d'ouvrir %1 : le fichier dépasse %2 Mio.")
                         .arg(shown(path))
                         .arg(maxBytes >> 20));
}

QString notRegular(const QString& what)
{
    return QStringLiteral("ce n'est pas un fichier ordinaire mais %1").arg(what);
}

// Reads until the end, never more than one byte past `maxBytes`. `readSome(buffer, size)` gives
// the count read, 0 at the end, and throws when reading fails.
template <typename ReadSome>
QByteArray readAll(const QString& path, qint64 maxBytes, ReadSome&& readSome)
{
    QByteArray bytes;
    for (;;) {
        const qsizetype start = bytes.size();
        // Asking for one byte beyond the limit tells a file of exactly maxBytes from a longer one.
        // With a limit of 100000, the first request is for 65536 bytes and, if that is filled, the
        // second for 34465. The request never shrinks to zero, so a count of 0 can only mean the
        // end.
        bytes.resize(start + qMin(chunk, maxBytes + 1 - start));
        const qint64 read = readSome(bytes.data() + start, bytes.size() - start);
        bytes.resize(start + read);
        // The file may grow after its size was checked, so the limit is enforced again on what was
        // really read.
        if (bytes.size() > maxBytes)
            refuseSize(path, maxBytes);
        if (read == 0)
            return bytes;
    }
}

#ifdef _WIN32

// Closes the handle however the reading ends.
struct Handle {
    HANDLE value;
    ~Handle() { CloseHandle(value); }
};

// An empty string means a file on disk, the one kind accepted; any other result is the reason to
// refuse.
QString kindOf(HANDLE file)
{
    switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
        return {};
    case FILE_TYPE_PIPE:
        return notRegular(QStringLiteral("un tube"));
    case FILE_TYPE_CHAR:
        return notRegular(QStringLiteral("un périphérique"));
    default:
        return notRegular(QStringLiteral("un élément d'un type inconnu"));
    }
}

QByteArray readFile(const QString& path, qint64 maxBytes)
{
    const std::wstring name = shown(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        refuseOpening(path, lastSystemError());
    // Opened as below, a folder would fail with a mere access error, so it is told apart first.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        refuseOpening(path, QStringLiteral("c'est un dossier"));
    // Sharing all three ways lets the file be read while another program has it open for writing.
    const Handle file{CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.value == INVALID_HANDLE_VALUE)
        refuseOpening(path, lastSystemError());
    if (const QString kind = kindOf(file.value); !kind.isEmpty())
        refuseOpening(path, kind);
    LARGE_INTEGER size{};
    // Failing to get the size is no reason to refuse, as readAll() keeps the limit by itself.
    if (GetFileSizeEx(file.value, &size) && size.QuadPart > maxBytes)
        refuseSize(path, maxBytes);
    return readAll(path, maxBytes, [&](char* buffer, qint64 wanted) {
        DWORD read = 0;
        // At the end of a file ReadFile succeeds with a count of 0, which is what stops readAll().
        if (!ReadFile(file.value, buffer, DWORD(wanted), &read, nullptr))
            refuseReading(path, lastSystemError());
        return qint64(read);
    });
}

#else

struct Descriptor {
    int value;
    ~Descriptor() { ::close(value); }
};

QString kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("c'est un dossier");
    if (S_ISFIFO(mode))
        return notRegular(QStringLiteral("un tube nommé"));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return notRegular(QStringLiteral("un périphérique"));
    if (S_ISSOCK(mode))
        return notRegular(QStringLiteral("un socket"));
    return notRegular(QStringLiteral("un élément d'un type inconnu"));
}

// O_NONBLOCK: a named pipe swapped in after the check must not block the open; a regular file
// reads as it would without it.
QByteArray readFile(const QString& path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    // stat() follows links, so a link to a regular file is accepted and a broken one is reported
    // as not found.
    if (::stat(name.constData(), &info) != 0)
        refuseOpening(path, lastSystemError());
    if (const QString kind = kindOf(info.st_mode); !kind.isEmpty())
        refuseOpening(path, kind);
    const Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.value < 0)
        refuseOpening(path, lastSystemError());
    // This asks the descriptor, not the path, so the answer is about the very file that will be
    // read.
    if (::fstat(file.value, &info) != 0)
        refuseOpening(path, lastSystemError());
    if (const QString kind = kindOf(info.st_mode); !kind.isEmpty())
        refuseOpening(path, kind);
    if (info.st_size > maxBytes)
        refuseSize(path, maxBytes);
    return readAll(path, maxBytes, [&](char* buffer, qint64 wanted) {
        ssize_t read = 0;
        // A signal can interrupt a read before any byte arrives; that is no failure, so the call
        // is repeated.
        do
            read = ::read(file.value, buffer, std::size_t(wanted));
        while (read < 0 && errno == EINTR);
        if (read < 0)
            refuseReading(path, lastSystemError());
        return qint64(read);
    });
}

#endif

} // namespace

namespace InputFile
{

QByteArray read(const QString& path, qint64 maxBytes)
{
    return readFile(path, maxBytes);
}

} // namespace InputFile
