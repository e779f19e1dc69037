/*
 * Describes a file's content in a short French phrase chosen by its kind. Text is measured in
 * lines and embedded bytes by their stored length, while a source is looked up on disk at each
 * call, so its phrase can change between calls.
 */
#include "ContentSummary.h"

#include "layout/base/ContentSource.h"
#include "layout/base/FrenchText.h"
#include "tree/FileContent.h"

#include <QFileInfo>
#include <algorithm>

namespace
{

qint64 lineCount(const std::string& text)
{
    const auto breaks = qint64(std::count(text.begin(), text.end(), '\n'));
    // A last line without a line break still counts: "a\nb" and "a\nb\n" both give 2, and empty
    // text gives 0.
    return breaks + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

} // namespace

QString ContentSummary::size(qint64 bytes)
{
    if (bytes < 1024)
        return FrenchText::count(bytes, QStringLiteral("octet"), QStringLiteral("octets"));
    // Adding 512 rounds to the nearest unit: 1,535 bytes give 1 Ko, 1,536 give 2 Ko.
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 Ko").arg((bytes + 512) / 1024);
    // QString::number() writes a point whatever the locale, hence the replacement: 2,621,440 bytes
    // give « 2,5 Mo ».
    return QStringLiteral("%1 Mo").arg(
        QString::number(double(bytes) / (1024 * 1024), 'f', 1).replace(u'.', u','));
}

QString ContentSummary::of(const FileContent& content)
{
    const QString filled = content.fill ? QStringLiteral(", remplie") : QString();
    switch (content.kind) {
    case FileContent::Kind::text:
        return QStringLiteral("Texte, %1, rempli")
            .arg(FrenchText::count(lineCount(content.data), QStringLiteral("ligne"),
                                   QStringLiteral("lignes")));
    case FileContent::Kind::bytes:
        return QStringLiteral("Copie intégrée, %1%2")
            .arg(size(qint64(content.data.size())), filled);
    case FileContent::Kind::source:
        break;
    }
    const QFileInfo source(ContentSource::pathOf(content));
    return QStringLiteral("Copie de %1, %2%3")
        .arg(source.fileName(),
             source.isFile() ? size(source.size()) : QStringLiteral("introuvable"), filled);
}
