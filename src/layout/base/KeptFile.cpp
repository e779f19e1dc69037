/*
 * Replaces a file in one step. write() refuses a target that is no regular file, has QSaveFile
 * open a temporary file, sends the bytes to its descriptor, syncs them, and lets commit() rename
 * the result over the target. Failures go through fail(), which throws OutputError. The system
 * error is captured right after the call that failed, before other calls can overwrite it.
 */
#include "KeptFile.h"

#include "FailureReason.h"
#include "OutputError.h"
#include "tree/DiskEntry.h"
#include "tree/SystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace
{

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw OutputError(QStringLiteral("Échec de l'enregistrement : %1 (%2)")
                          .arg(QDir::toNativeSeparators(path), reason));
}

QString reasonOf(const std::error_code& error)
{
    if (error == std::errc::no_such_file_or_directory)
        return QStringLiteral("dossier introuvable");
    return failureReason(error);
}

// QSaveFile refuses some targets itself, before any system call.
QString openFailure(const QSaveFile& file, const std::error_code& error)
{
    const QFileInfo target(file.fileName());
    if (!QFileInfo(target.absolutePath()).isDir())
        return QStringLiteral("dossier introuvable");
    // Only a failed system call leaves a meaningful `error`; for QSaveFile's own refusals the
    // reason is worked out from the target.
    if (file.error() == QFileDevice::OpenError)
        return reasonOf(error);
    if (target.isDir())
        return QStringLiteral("c'est un dossier");
    return QStringLiteral("le fichier existant est protégé en écriture");
}

// The new file replaces the target by a rename, which would put a regular file where a pipe or a
// device stands: only a regular file, or a link to one, is ever replaced.
void refuseOtherThanFile(const QString& path)
{
    const DiskEntry entry = diskEntryThrough(path.toStdString());
    if (entry == DiskEntry::directory)
        fail(path, QStringLiteral("c'est un dossier"));
    if (entry == DiskEntry::pipe || entry == DiskEntry::special)
        fail(path, obstacleReason(entry, false));
}

#ifdef _WIN32

std::error_code writeAndSync(int descriptor, QByteArrayView bytes)
{
    // The handle is borrowed from the descriptor, which the QSaveFile in write() still owns, so it
    // must not be closed here.
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    for (qsizetype done = 0; done < bytes.size();) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so the bytes go in pieces of at most 1 MiB.
        const DWORD wanted = DWORD(qMin<qsizetype>(bytes.size() - done, 1 << 20));
        if (!WriteFile(file, bytes.data() + done, wanted, &written, nullptr))
            return lastSystemError();
        done += written;
    }
    return FlushFileBuffers(file) ? std::error_code() : lastSystemError();
}

#else

std::error_code writeAndSync(int descriptor, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            ::write(descriptor, bytes.data() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno != EINTR)
            return lastSystemError();
        // An interrupted write returns -1 and counts as 0, so the same bytes are offered again; a
        // short write moves on by what was taken.
        done += qMax<ssize_t>(written, 0);
    }
    return ::fsync(descriptor) == 0 ? std::error_code() : lastSystemError();
}

#endif

} // namespace

namespace KeptFile
{

void write(const QString& path, QByteArrayView bytes)
{
    refuseOtherThanFile(path);
    QSaveFile file(path);
    // The bytes go straight to the descriptor, past QSaveFile's own write functions, hence no
    // buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const std::error_code error = lastSystemError();
        fail(path, openFailure(file, error));
    }
    // On failure the temporary file goes with `file`, and the target is never touched.
    if (const std::error_code error = writeAndSync(file.handle(), bytes))
        fail(path, reasonOf(error));
    if (!file.commit()) {
        const std::error_code error = lastSystemError();
        fail(path, reasonOf(error));
    }
}

} // namespace KeptFile
