/*
 * Replaces the characters that could disturb a terminal or a report line with visible escapes.
 * ofBytes first separates valid UTF-8 from stray bytes, then passes the valid stretches through
 * of, so both entry points escape characters alike.
 */
#include "EscapedText.h"

#include "tree/ControlCharacters.h"

#include <QStringDecoder>

namespace EscapedText
{

namespace
{

bool reordersLine(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 ||
           c == 0x2029;
}

QString hex(uint value, int digits)
{
    // Pads with zeros to at least `digits`: 10 on two digits gives "0A".
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

void appendEscaped(QString& out, char32_t c)
{
    switch (c) {
    case '\n':
        out += QLatin1String("\\n");
        return;
    case '\r':
        out += QLatin1String("\\r");
        return;
    case '\t':
        out += QLatin1String("\\t");
        return;
    default:
        out += c < 0x80 ? QLatin1String("\\x") + hex(c, 2) : QLatin1String("\\u") + hex(c, 4);
    }
}

// The length of the UTF-8 sequence at the start of `bytes`, or 0 when there is none.
qsizetype sequenceLength(QByteArrayView bytes)
{
    // The lead byte only suggests a length; isValidUtf8 decides. E2 82 AC gives 3, while E2 82 at
    // the end of the bytes gives 0. A continuation byte such as 82 is tried as a lead of 2 and
    // refused.
    const auto lead = static_cast<unsigned char>(bytes.front());
    const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return length <= bytes.size() && bytes.first(length).isValidUtf8() ? length : 0;
}

} // namespace

QString of(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A complete pair is one character and is copied whole; a half reaching the next test is
        // alone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate() || isControlCharacter(c.unicode()) ||
                   reordersLine(c.unicode())) {
            appendEscaped(out, c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}

QString ofBytes(QByteArrayView bytes)
{
    QString out;
    qsizetype text = 0; // where the UTF-8 not yet shown begins
    const auto showText = [&](qsizetype end) {
        // A name that begins with U+FEFF keeps it, as every other character.
        const QString decoded =
            QStringDecoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom)(bytes.sliced(text, end - text));
        out += of(decoded);
    };
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = sequenceLength(bytes.sliced(i));
        if (length > 0) {
            i += length;
            continue;
        }
        // Shows the valid text waiting before the bad byte, then restarts after it. For 61 FF 62,
        // "a" is shown at index 1, FF is escaped, and "b" is shown after the loop.
        showText(i);
        out += QLatin1String("\\x") + hex(static_cast<unsigned char>(bytes[i]), 2);
        text = ++i;
    }
    showText(bytes.size());
    return out;
}

} // namespace EscapedText
