#include "Console.h"

#include "layout/base/EscapedText.h"
#include "layout/base/FailureReason.h"
#include "layout/base/InputError.h"
#include "layout/base/OutputError.h"
#include "tree/SystemError.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#endif

namespace
{

// The first failure to write standard output; later lines are not tried.
std::error_code outputFailure;
bool inputClosed = false;

QString reasonOf(const std::error_code& error)
{
    if (error == std::errc::bad_file_descriptor || error == std::errc::broken_pipe)
        return QStringLiteral("elle est fermée");
    return failureReason(error);
}

#ifdef Q_OS_UNIX

// A standard stream that the caller closed leaves its number free, and the next file opened
// would take it: standard output would then land in that file. /dev/null holds the number
// instead, and the stream counts as closed.
bool holdIfClosed(int descriptor, int flags)
{
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
        return false;
    return open("/dev/null", flags | O_CLOEXEC) == descriptor;
}

#endif

#ifdef Q_OS_WIN

// The handle, when the stream is a console rather than a file or a pipe.
HANDLE consoleOf(FILE* stream)
{
    const HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Older consoles fail on large writes, hence the chunks.
bool writeConsole(HANDLE console, const QString& text)
{
    constexpr qsizetype chunk = 8192;
    for (qsizetype start = 0; start < text.size(); start += chunk) {
        const QStringView part = QStringView(text).mid(start, chunk);
        DWORD written = 0;
        if (!WriteConsoleW(console, part.utf16(), DWORD(part.size()), &written, nullptr))
            return false;
    }
    return true;
}

#endif

// Whether all was written or buffered.
bool writeUtf8(FILE* stream, const QByteArray& utf8)
{
#ifdef Q_OS_WIN
    if (const HANDLE console = consoleOf(stream))
        return writeConsole(console, QString::fromUtf8(utf8));
#endif
    return std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stream) ==
           std::size_t(utf8.size());
}

void writeOut(const QByteArray& utf8)
{
    if (!outputFailure && !writeUtf8(stdout, utf8))
        outputFailure = lastSystemError();
}

} // namespace

namespace Console
{

void setUp()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#else
    inputClosed = holdIfClosed(STDIN_FILENO, O_RDONLY);
    if (holdIfClosed(STDOUT_FILENO, O_WRONLY))
        outputFailure = std::make_error_code(std::errc::bad_file_descriptor);
    holdIfClosed(STDERR_FILENO, O_WRONLY);
#endif
}

void out(const QString& line)
{
    writeOut((EscapedText::of(line) + u'\n').toUtf8());
}

void outFields(const QStringList& fields)
{
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString& field : fields)
        escaped.append(EscapedText::of(field));
    writeOut((escaped.join(u'\t') + u'\n').toUtf8());
}

void err(const QString& line)
{
    // What came before stays before in a shared terminal.
    if (!outputFailure && std::fflush(stdout) != 0)
        outputFailure = lastSystemError();
    writeUtf8(stderr, (EscapedText::of(line) + u'\n').toUtf8());
}

void outData(const QByteArray& utf8)
{
    writeOut(utf8);
    finishOutput();
}

void finishOutput()
{
    if (!outputFailure && std::fflush(stdout) != 0)
        outputFailure = lastSystemError();
    if (outputFailure)
        throw OutputError(QStringLiteral("Échec de l'écriture sur la sortie standard : %1")
                              .arg(reasonOf(outputFailure)));
}

QByteArray readInput(qint64 maxBytes)
{
    const auto refuse = [](const std::error_code& error) {
        const QString reason =
            error == std::errc::bad_file_descriptor ? reasonOf(error) : readFailureReason(error);
        return InputError(QStringLiteral("Impossible de lire l'entrée standard : %1").arg(reason));
    };
    if (inputClosed)
        throw refuse(std::make_error_code(std::errc::bad_file_descriptor));
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        const std::size_t wanted =
            std::size_t(qMin<qint64>(sizeof buffer, maxBytes - bytes.size()));
        const std::size_t read = std::fread(buffer, 1, wanted, stdin);
        bytes.append(buffer, qsizetype(read));
        if (read < wanted)
            break;
    }
    if (std::ferror(stdin))
        throw refuse(lastSystemError());
    return bytes;
}

} // namespace Console
