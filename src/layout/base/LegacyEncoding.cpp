#include "LegacyEncoding.h"

#include <array>

namespace LegacyEncoding
{

namespace
{

// Both code pages are ASCII below 0x80. Qt knows them only through ICU, which the Windows build
// does not have.
using UpperHalf = std::array<char16_t, 128>;

constexpr UpperHalf codePage850 = {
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

// Latin-1 from 0xA0 up; the five bytes it leaves undefined read as the C1 controls of the same
// value, as Windows reads them.
constexpr UpperHalf windows1252 = [] {
    UpperHalf table{};
    constexpr std::array<char16_t, 32> low = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = i < low.size() ? low[i] : char16_t(0x80 + i);
    return table;
}();

QString decode(QByteArrayView bytes, const UpperHalf& upperHalf)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte < 0x80 ? QChar(char16_t(byte)) : QChar(upperHalf[byte - 0x80]);
    }
    return text;
}

// What tree draws before a name: ─ │ ├ └.
bool isTreeDrawing(QChar c)
{
    return c == u'\u2500' || c == u'\u2502' || c == u'\u251C' || c == u'\u2514';
}

bool isDrawing(QChar c)
{
    return c.unicode() >= 0x2500 && c.unicode() <= 0x25A0;
}

bool isFrequentLetter(QChar c)
{
    static const QString letters = QStringLiteral("àâäçéèêëîïôöùûüÿœñßÀÂÄÉÈÊËÎÏÔÖÙÛÜŸŒÑ");
    return letters.contains(c);
}

// Punctuation that word processors and French keyboards put in names.
bool isTypographic(QChar c)
{
    static const QString marks = QStringLiteral("«»‘’“”–—€°\u00A0");
    return marks.contains(c);
}

// How unlikely a character beyond ASCII is in a listing, between `before` and `after`:
// frequent accented letters cost nothing and rarer letters 1, a capital inside a lowercase word
// (« ÚtÚ ») 1 more; punctuation of names nothing, unless it sits inside a word (« H“tel »); the
// drawing of tree nothing before a name and 2 anywhere else, as other drawing and controls;
// any other symbol 1.
int unlikelihood(QChar c, QChar before, QChar after, bool beforeName)
{
    if (isDrawing(c))
        return beforeName && isTreeDrawing(c) ? 0 : 2;
    if (c.isLetter()) {
        const bool capitalInsideWord =
            c.isUpper() && before.isLetter() && (before.isLower() || after.isLower());
        return (isFrequentLetter(c) ? 0 : 1) + (capitalInsideWord ? 1 : 0);
    }
    if (isTypographic(c))
        return c != u'’' && before.isLetter() && after.isLetter() ? 1 : 0;
    return c.category() == QChar::Other_Control ? 2 : 1;
}

int unlikelihood(QStringView text)
{
    int total = 0;
    bool beforeName = true; // in the spaces and drawing that begin a line
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        beforeName = c == u'\n' || (beforeName && (c == u' ' || isTreeDrawing(c)));
        if (c.unicode() < 0x80)
            continue;
        total += unlikelihood(c, i > 0 ? text[i - 1] : QChar(),
                              i + 1 < text.size() ? text[i + 1] : QChar(), beforeName);
    }
    return total;
}

} // namespace

Reading read(QByteArrayView bytes)
{
    Reading dos{decode(bytes, codePage850), QStringLiteral("page de code 850")};
    Reading windows{decode(bytes, windows1252), QStringLiteral("Windows-1252")};
    return unlikelihood(windows.text) < unlikelihood(dos.text) ? std::move(windows)
                                                               : std::move(dos);
}

QString fromWindows1252(QByteArrayView bytes)
{
    return decode(bytes, windows1252);
}

} // namespace LegacyEncoding
