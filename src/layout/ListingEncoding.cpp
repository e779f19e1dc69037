/*
 * Turns the raw bytes of a listing into text, choosing the encoding from the bytes alone. A byte
 * order mark settles it; without one, strict UTF-8 is tried first and code page 850 takes the
 * rest. The decoded text then goes through one check for characters that no name can hold,
 * whichever way it was read.
 */
#include "ListingEncoding.h"

#include "ListingLines.h"

#include <QStringDecoder>
#include <array>
#include <optional>

namespace ListingEncoding
{

namespace
{

// Code page 850 from 0x80 up; below, it is ASCII. Qt knows this code page only through ICU,
// which the Windows build does not have.
constexpr std::array<char16_t, 128> codePage850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Cannot fail, since each of the 256 byte values has a character: 0x82 is entry 2 of the table,
// "é".
QString fromCodePage850(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte < 0x80 ? QChar(byte) : QChar(codePage850[byte - 0x80]);
    }
    return text;
}

// decodeText() takes the byte order mark off itself; left to its default, Qt's decoder would
// take off one more U+FEFF, the first character of the first name.
constexpr QStringDecoder::Flags decoding =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

// Null when the bytes are not UTF-8 (an overlong form, a surrogate, a cut sequence…).
std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, decoding);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

int firstLineNotUtf8(QByteArrayView bytes)
{
    // Expects bytes that fail as a whole; that is what ends the loop. Cutting at line feeds is
    // sound because 0x0A is not part of a longer UTF-8 sequence, so a bad sequence shows up within
    // its own line.
    int line = 1;
    for (qsizetype start = 0;; ++line) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype stop = end < 0 ? bytes.size() : end;
        if (!fromUtf8(bytes.sliced(start, stop - start)))
            return line;
        start = stop + 1;
    }
}

QString fromMarkedUtf8(QByteArrayView bytes)
{
    std::optional<QString> text = fromUtf8(bytes);
    // refuse() must not return, as the text is dereferenced right after.
    if (!text)
        ListingLines::refuse(firstLineNotUtf8(bytes),
                             QStringLiteral("le texte s'annonce en UTF-8 mais ces octets n'en sont "
                                            "pas"));
    return *std::move(text);
}

QString fromUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding)
{
    // Decodes whole pairs only: of 7 bytes, 6 are read. The line feeds in that text then give the
    // line where the odd byte stands.
    QString text = QStringDecoder(encoding, decoding)(bytes.first(bytes.size() & ~qsizetype(1)));
    if (bytes.size() % 2 != 0)
        ListingLines::refuse(int(text.count(u'\n')) + 1,
                             QStringLiteral("le texte UTF-16 se termine par un octet isolé"));
    return text;
}

bool isLoneSurrogate(const QString& text, qsizetype i)
{
    // Both halves of a proper pair pass: the high one sees a low one after it, the low one a high
    // one before it. The bounds are tested first, so a half at either end of the text counts as
    // alone.
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text.at(i + 1).isLowSurrogate();
    return c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

void checkCharacters(const QString& text)
{
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // UTF-16 without a mark usually ends up here: "a" is then the bytes 61 00, which are valid
        // UTF-8 and decode to a letter and a NUL.
        if (text.at(i) == u'\n')
            ++line;
        else if (text.at(i).isNull())
            ListingLines::refuse(line, QStringLiteral("le texte contient un caractère nul (est-ce "
                                                      "de l'UTF-16 sans marque d'ordre ?)"));
        else if (isLoneSurrogate(text, i))
            ListingLines::refuse(line, QStringLiteral("le texte contient une moitié de caractère "
                                                      "UTF-16"));
    }
}

QString decodeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return fromMarkedUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return fromUtf16(bytes.sliced(2), QStringDecoder::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return fromUtf16(bytes.sliced(2), QStringDecoder::Utf16BE);
    // Must come before code page 850, which accepts any bytes and would turn the UTF-8 "é" (C3 A9)
    // into "├®". A single invalid sequence sends the whole text to 850, not just its line.
    if (std::optional<QString> text = fromUtf8(bytes))
        return *std::move(text);
    return fromCodePage850(bytes);
}

} // namespace

QString decode(const QByteArray& bytes)
{
    QString text = decodeText(bytes);
    checkCharacters(text);
    return text;
}

} // namespace ListingEncoding
