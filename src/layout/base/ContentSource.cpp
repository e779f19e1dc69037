/*
 * Turns a content's source into a real path, then reads it or checks that it can be copied. Both
 * read and problemOf go through located, which resolves the path and words a refusal in French, so
 * the two report the same reasons. A failure is told through the empty result and the text in
 * `problem`, not by an exception.
 */
#include "ContentSource.h"

#include "FailureReason.h"
#include "InputError.h"
#include "InputFile.h"
#include "Limits.h"
#include "tree/CreationError.h"
#include "tree/FileContent.h"
#include "tree/SourcePath.h"

#include <QDir>
#include <QFileInfo>

namespace
{

QString fromPath(const std::filesystem::path& path)
{
    // UTF-8 is asked for explicitly because a path's plain string() depends on the platform's
    // encoding.
    const std::u8string text = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(text.data()), qsizetype(text.size()));
}

// The source's file, or nothing with why in `problem`.
std::optional<QString> located(const FileContent& content, QString& problem)
{
    try {
        return fromPath(SourcePath::resolve(content, {}));
    } catch (const std::filesystem::filesystem_error& error) {
        // Leaving the folder and a missing source have their own wording; other errors take theirs
        // from failureReason. Exceptions of other types pass through.
        if (error.code() == CreationError::sourceOutside)
            problem = QStringLiteral("la source sort du dossier du modèle (%1)")
                          .arg(QString::fromStdString(content.source));
        else if (error.code() == std::errc::no_such_file_or_directory)
            problem = QStringLiteral("source introuvable : %1").arg(ContentSource::pathOf(content));
        else
            problem = QStringLiteral("source illisible : %1 — %2")
                          .arg(ContentSource::pathOf(content), failureReason(error.code()));
    }
    return std::nullopt;
}

} // namespace

QString ContentSource::pathOf(const FileContent& content)
{
    return QDir::toNativeSeparators(QString::fromStdString(content.folder) + u'/' +
                                    QString::fromStdString(content.source));
}

std::optional<QByteArray> ContentSource::read(const FileContent& content, QString& problem)
{
    const std::optional<QString> path = located(content, problem);
    if (!path)
        return std::nullopt;
    try {
        // The size limit bounds what is held in memory, since the source is read whole.
        return InputFile::read(*path, Limits::maxContentBytes);
    } catch (const InputError& error) {
        problem = error.message();
    }
    return std::nullopt;
}

QString ContentSource::problemOf(const FileContent& content)
{
    QString problem;
    const std::optional<QString> path = located(content, problem);
    // Resolving can succeed on a directory, so the kind of entry is checked separately.
    if (path && !QFileInfo(*path).isFile())
        problem = QStringLiteral("la source n'est pas un fichier : %1").arg(pathOf(content));
    return problem;
}
