/*
 * Captures a folder into a one-root tree and writes it as a layout to the requested output. The
 * report and the refusals come after the write, so a write that throws leaves both unsaid.
 */
#include "Commands.h"
#include "Console.h"
#include "LayoutOutput.h"
#include "layout/files/FolderCapture.h"

#include <atomic>

namespace Commands
{

ExitStatus capture(const CliRequest& request)
{
    const auto format = LayoutOutput::formatFor(request.second, request.format);
    const std::atomic<bool> neverCancelled{false};
    std::optional<CaptureResult> result = FolderCapture::capture(
        request.first, {}, neverCancelled,
        request.withContents ? FolderCapture::Contents::kept : FolderCapture::Contents::none);
    Folders roots;
    roots.push_back(std::move(result->root));
    LayoutOutput::write(request.second, format, roots);
    // Standard output may be holding the layout itself.
    const auto report = request.second == u"-" ? Console::err : Console::out;
    report(result->message(QStringLiteral("capturés")));
    for (const QString& refusal : result->refusals())
        Console::err(refusal);
    // Refusals are listed on standard error but do not change the status.
    return ExitStatus::done;
}

} // namespace Commands
