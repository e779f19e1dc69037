/*
 * Turns the bytes of a listing into text, trying the surest sign of the encoding first.
 * decodeText() goes by a byte order mark, then by strict UTF-8, then by UTF-8 with some bad bytes,
 * and hands the rest to LegacyEncoding. decode() checks the resulting text whichever way it was
 * read, so NUL and unpaired surrogates are refused in one place. A refusal carries its line
 * number, whereas a doubtful reading is only told through the note.
 */
#include "ListingEncoding.h"

#include "FrenchText.h"
#include "LegacyEncoding.h"
#include "ListingLines.h"

#include <QList>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace ListingEncoding
{

namespace
{

// decodeText() takes the byte order mark off itself; left to its default, Qt's decoder would
// take off one more U+FEFF, the first character of the first name.
constexpr QStringDecoder::Flags decoding =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

} // namespace

std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, decoding);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

namespace
{

// Splitting at line feeds cuts no valid sequence, as that byte never occurs inside one. So bytes
// that fail as a whole fail on at least one line, and callers may count on a list that is not
// empty.
QList<int> linesNotUtf8(QByteArrayView bytes)
{
    QList<int> lines;
    for (qsizetype start = 0, line = 1; start <= bytes.size(); ++line) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype stop = end < 0 ? bytes.size() : end;
        if (!fromUtf8(bytes.sliced(start, stop - start)))
            lines << int(line);
        start = stop + 1;
    }
    return lines;
}

QString fromMarkedUtf8(QByteArrayView bytes)
{
    std::optional<QString> text = fromUtf8(bytes);
    if (!text)
        ListingLines::refuse(linesNotUtf8(bytes).constFirst(),
                             QStringLiteral("le texte s'annonce en UTF-8 mais ces octets n'en sont "
                                            "pas"));
    return *std::move(text);
}

QString fromUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding)
{
    // Clearing the lowest bit leaves out an odd last byte: of 7 bytes, 6 are decoded. The refusal
    // comes after decoding because its line number is counted in the text.
    QString text = QStringDecoder(encoding, decoding)(bytes.first(bytes.size() & ~qsizetype(1)));
    if (bytes.size() % 2 != 0)
        ListingLines::refuse(int(text.count(u'\n')) + 1,
                             QStringLiteral("le texte UTF-16 se termine par un octet isolé"));
    return text;
}

bool isLoneSurrogate(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text.at(i + 1).isLowSurrogate();
    return c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

void checkCharacters(const QString& text)
{
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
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

// UTF-8 shows in its sequences of two to four bytes, which other text seldom forms by chance; a
// text that has at least as many of them as bytes that are not UTF-8 is UTF-8 with a few bytes
// gone wrong (a name pasted from elsewhere, a cut), not text of another encoding.
bool isMostlyUtf8(QByteArrayView bytes, const QString& replaced)
{
    const qsizetype written = bytes.count("\xEF\xBF\xBD"); // U+FFFD in the text itself
    // A U+FFFD already present in the bytes is valid UTF-8, so it counts among the sequences and
    // not among the replacements.
    const qsizetype replacements = replaced.count(QChar::ReplacementCharacter) - written;
    const qsizetype sequences = std::count_if(replaced.begin(), replaced.end(),
                                              [](QChar c) { return c.unicode() >= 0x80; }) -
                                replacements;
    // Two well-formed « é » and one stray byte give 2 against 1, which is UTF-8; with stray bytes
    // alone there is no sequence, and the answer is no.
    return sequences > 0 && sequences >= replacements;
}

// « ligne 4 », « lignes 4 et 7 », « lignes 1, 2, … 10 et 5 autres ».
QString linesNamed(const QList<int>& lines)
{
    constexpr qsizetype named = 10;
    QStringList numbers;
    for (const int line : lines.first(std::min(named, lines.size())))
        numbers << FrenchText::number(line);
    if (lines.size() > named)
        numbers << QStringLiteral("%1 autres").arg(FrenchText::number(lines.size() - named));
    // The last item goes after « et »: for 12 lines that is « 2 autres », after ten numbers. An
    // empty list would leave nothing to take.
    const QString last = numbers.takeLast();
    return numbers.isEmpty() ? QStringLiteral("ligne ") + last
                             : QStringLiteral("lignes %1 et %2").arg(numbers.join(u", "), last);
}

QString decodeText(QByteArrayView bytes, QString& note)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return fromMarkedUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return fromUtf16(bytes.sliced(2), QStringDecoder::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return fromUtf16(bytes.sliced(2), QStringDecoder::Utf16BE);
    // Plain ASCII ends here too, without a note, since the legacy code pages would read it alike.
    if (std::optional<QString> text = fromUtf8(bytes))
        return *std::move(text);
    QString replaced = QStringDecoder(QStringDecoder::Utf8, decoding)(bytes);
    if (isMostlyUtf8(bytes, replaced)) {
        note = QStringLiteral("Liste lue en UTF-8 ; %1 : octets non UTF-8 remplacés par « %2 »")
                   .arg(linesNamed(linesNotUtf8(bytes)), QChar(QChar::ReplacementCharacter));
        return replaced;
    }
    LegacyEncoding::Reading reading = LegacyEncoding::read(bytes);
    note = QStringLiteral("Liste lue en %1").arg(reading.encoding);
    return std::move(reading.text);
}

} // namespace

QString decode(const QByteArray& bytes, QString* note)
{
    QString noted;
    QString text = decodeText(bytes, noted);
    // This runs before the caller's note is set, so a refusal leaves that note as it was.
    checkCharacters(text);
    if (note)
        *note = noted;
    return text;
}

} // namespace ListingEncoding
