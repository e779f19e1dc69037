/*
 * Turns the bytes of a file into text and back. Decoding tries the readings in a fixed order
 * (UTF-8 with its mark, UTF-16 with its mark, plain UTF-8, then Windows-1252) and remembers the
 * one that fitted; encoding follows that choice for whatever text it is given. Windows-1252 comes
 * last because it accepts any bytes, and it is the one encoding here that can refuse a character
 * on the way back.
 */
#include "ContentText.h"

#include "layout/base/LegacyEncoding.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace
{

const QByteArray utf8Mark("\xEF\xBB\xBF");
const QByteArray littleEndianMark("\xFF\xFE");
const QByteArray bigEndianMark("\xFE\xFF");

// Stateless makes a sequence cut off at the end an error rather than something to resume later.
// ConvertInitialBom keeps a mark found at the start as a character: the file's own mark is cut off
// before the call, and a second one must survive the way back.
std::optional<QString> decoded(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless |
                                         QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Windows-1252 reads every byte, into a distinct character: the way back is that reading
// turned round.
const QHash<char16_t, char>& windows1252Bytes()
{
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> made;
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            made.insert(LegacyEncoding::fromWindows1252(QByteArrayView(&c, 1)).at(0).unicode(), c);
        }
        return made;
    }();
    return bytes;
}

std::optional<QByteArray> toWindows1252(const QString& text, QString& unwritable)
{
    const QHash<char16_t, char>& bytes = windows1252Bytes();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto found = bytes.constFind(text.at(i).unicode());
        if (found == bytes.cend()) {
            // A character beyond the first 65536 takes two UTF-16 units, neither of them in the
            // table. Both are reported, so that a message can show the whole character.
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
            unwritable = text.mid(i, pair ? 2 : 1);
            return std::nullopt;
        }
        out += *found;
    }
    return out;
}

} // namespace

std::optional<ContentText> ContentText::decode(const QByteArray& bytes)
{
    // When what follows the mark is no UTF-8, the plain UTF-8 attempt below fails on the same
    // bytes, and the mark ends up as three Windows-1252 characters.
    if (bytes.startsWith(utf8Mark))
        if (auto text = decoded(QStringDecoder::Utf8, QByteArrayView(bytes).sliced(3)))
            return ContentText(*text, Encoding::utf8WithMark);
    for (const auto& [mark, encoding, decoder] :
         {std::tuple{littleEndianMark, Encoding::utf16LittleEndian, QStringDecoder::Utf16LE},
          std::tuple{bigEndianMark, Encoding::utf16BigEndian, QStringDecoder::Utf16BE}}) {
        if (!bytes.startsWith(mark))
            continue;
        const QByteArrayView rest = QByteArrayView(bytes).sliced(2);
        // UTF-16 units take two bytes, so FF FE 41 00 42, with three bytes after the mark, gives
        // nothing.
        auto text = rest.size() % 2 == 0 ? decoded(decoder, rest) : std::nullopt;
        if (!text)
            return std::nullopt;
        return ContentText(*text, encoding);
    }
    if (auto text = decoded(QStringDecoder::Utf8, bytes))
        return ContentText(*text, Encoding::utf8);
    return ContentText(LegacyEncoding::fromWindows1252(bytes), Encoding::windows1252);
}

std::optional<QByteArray> ContentText::encode(const QString& text, QString& unwritable) const
{
    switch (encoding_) {
    case Encoding::utf8:
        return text.toUtf8();
    case Encoding::utf8WithMark:
        return utf8Mark + text.toUtf8();
    case Encoding::utf16LittleEndian:
        // QStringEncoder writes no mark unless asked to, so it is put in front by hand.
        return littleEndianMark + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text));
    case Encoding::utf16BigEndian:
        return bigEndianMark + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(text));
    case Encoding::windows1252:
        break;
    }
    return toWindows1252(text, unwritable);
}

QString ContentText::encodingName() const
{
    switch (encoding_) {
    case Encoding::utf8:
    case Encoding::utf8WithMark:
        return QStringLiteral("UTF-8");
    case Encoding::utf16LittleEndian:
    case Encoding::utf16BigEndian:
        return QStringLiteral("UTF-16");
    case Encoding::windows1252:
        break;
    }
    return QStringLiteral("Windows-1252");
}
