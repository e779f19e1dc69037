/*
 * Decides, file by file, what a capture with contents keeps. isLitter() judges by name alone;
 * read() loads the bytes or returns null, adding a line to the result when size or a read error is
 * the cause. Such a failure costs one file's contents, not the whole capture.
 */
#include "CapturedContent.h"

#include "CaptureResult.h"
#include "layout/base/InputError.h"
#include "layout/base/InputFile.h"
#include "layout/base/Limits.h"

#include <QDir>
#include <QFileInfo>

bool CapturedContent::isLitter(const std::string& name)
{
    const QString text = QString::fromStdString(name);
    return text.startsWith(QStringLiteral("~$")) ||
           text.compare(QStringLiteral("Thumbs.db"), Qt::CaseInsensitive) == 0 ||
           text.compare(QStringLiteral("desktop.ini"), Qt::CaseInsensitive) == 0 ||
           text == QStringLiteral(".DS_Store");
}

std::shared_ptr<const FileContent> CapturedContent::read(const QString& path, CaptureResult& result)
{
    const QFileInfo info(path);
    // The link test is needed beside isFile(), which follows links. These cases are ordinary, so
    // nothing is reported for them.
    if (info.isSymLink() || !info.isFile() || info.size() == 0)
        return nullptr;
    const QString shown = QDir::toNativeSeparators(path);
    // Checked before reading, so an oversized file is never loaded. The shift turns bytes into
    // Mio: 16,777,216 >> 20 is 16.
    if (info.size() > Limits::maxContentBytes) {
        result.emptied << QStringLiteral("%1 : plus de %2 Mio, gardé vide")
                              .arg(shown)
                              .arg(Limits::maxContentBytes >> 20);
        return nullptr;
    }
    try {
        auto content = std::make_shared<FileContent>();
        content->data = InputFile::read(path, Limits::maxContentBytes).toStdString();
        return content;
    } catch (const InputError& error) {
        result.emptied
            << QStringLiteral("%1 : illisible, gardé vide (%2)").arg(shown, error.message());
    }
    return nullptr;
}
