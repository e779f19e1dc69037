#include "Console.h"

#include "layout/EscapedText.h"
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace
{

#ifdef Q_OS_WIN

// The handle, when the stream is a console rather than a file or a pipe.
HANDLE consoleOf(FILE* stream)
{
    const HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Older consoles fail on large writes, hence the chunks.
void writeConsole(HANDLE console, const QString& text)
{
    constexpr qsizetype chunk = 8192;
    for (qsizetype start = 0; start < text.size(); start += chunk) {
        const QStringView part = QStringView(text).mid(start, chunk);
        DWORD written = 0;
        WriteConsoleW(console, part.utf16(), DWORD(part.size()), &written, nullptr);
    }
}

#endif

void writeUtf8(FILE* stream, const QByteArray& utf8)
{
#ifdef Q_OS_WIN
    if (const HANDLE console = consoleOf(stream)) {
        writeConsole(console, QString::fromUtf8(utf8));
        return;
    }
#endif
    std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stream);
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
#endif
}

void out(const QString& line)
{
    writeUtf8(stdout, (EscapedText::of(line) + u'\n').toUtf8());
}

void err(const QString& line)
{
    std::fflush(stdout); // what came before stays before in a shared terminal
    writeUtf8(stderr, (EscapedText::of(line) + u'\n').toUtf8());
}

void outData(const QByteArray& utf8)
{
    writeUtf8(stdout, utf8);
}

QByteArray readInput(qint64 maxBytes)
{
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
    return bytes;
}

} // namespace Console
