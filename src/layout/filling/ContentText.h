#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The text of a file whose variables are filled in, kept in the file's own encoding: UTF-8
// with or without its byte order mark, UTF-16 little or big endian with its mark, or
// Windows-1252 for bytes that are no UTF-8. The encoding is told by the bytes only, once the
// user has said the file is a text to fill. Line endings are characters of the text, so they
// come back as they were.
class ContentText
{
public:
    enum class Encoding { utf8, utf8WithMark, utf16LittleEndian, utf16BigEndian, windows1252 };

    // Nothing when the bytes say UTF-16 but do not hold it.
    static std::optional<ContentText> decode(const QByteArray& bytes);

    const QString& text() const { return text_; }
    // The bytes of `text` in this file's encoding, its mark first. A character the encoding
    // cannot hold leaves them unmade and is stored in `unwritable`.
    std::optional<QByteArray> encode(const QString& text, QString& unwritable) const;
    // « UTF-16 », « Windows-1252 »…, for messages.
    QString encodingName() const;

private:
    ContentText(QString text, Encoding encoding) : text_(std::move(text)), encoding_(encoding) {}

    QString text_;
    Encoding encoding_;
};
