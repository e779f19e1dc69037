/*
 * Takes single lines of tree output apart by their characters alone, keeping no state between
 * lines. split() strips whole columns, then one connector, and leaves the rest as text; the other
 * functions recognise bare drawing, Windows paths and the closing count, or draw a root name from
 * the path line. Returned views point into the caller's text, which must outlive them.
 */
#include "TreeLine.h"

#include <QRegularExpression>
#include <algorithm>

namespace TreeLine
{

namespace
{

constexpr char16_t noBreakSpace = 0x00A0;

bool isSpace(QChar c)
{
    return c == u' ' || c == noBreakSpace;
}

bool isBar(QChar c)
{
    return c == u'│' || c == u'|';
}

bool isDriveLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// "C:" and the like, in front of a Windows path or of the last component of one ("C:.").
bool startsWithDrive(QStringView text)
{
    return text.size() >= 2 && isDriveLetter(text[0]) && text[1] == u':';
}

// Reads four characters unchecked, so the caller must make sure they are there.
bool isColumn(QStringView four)
{
    return (isBar(four[0]) || isSpace(four[0])) && isSpace(four[1]) && isSpace(four[2]) &&
           isSpace(four[3]);
}

// The fourth character separates the two styles: a space after "├──" means GNU, another dash means
// Windows.
Connector connectorOf(QStringView four)
{
    const QStringView head = four.first(3);
    if ((head == u"├──" || head == u"└──" || head == u"|--" || head == u"`--") && isSpace(four[3]))
        return Connector::Gnu;
    if (four == u"├───" || four == u"└───" || four == u"+---" || four == u"\\---")
        return Connector::Windows;
    return Connector::None;
}

const QRegularExpression& summaryPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d+) director(?:y|ies)(?:, (\\d+) files?)?$"));
    return pattern;
}

} // namespace

// "│   ├── a.txt" gives one column, a GNU connector and "a.txt"; "│   a.txt" gives one column, no
// connector and the same text.
Parts split(QStringView line)
{
    Parts parts;
    qsizetype at = 0;
    for (; line.size() - at >= 4 && isColumn(line.sliced(at, 4)); at += 4)
        ++parts.columns;
    parts.text = line.sliced(at);
    if (parts.text.size() >= 4)
        parts.connector = connectorOf(parts.text.first(4));
    if (parts.connector != Connector::None)
        parts.text = parts.text.sliced(4);
    return parts;
}

// An empty line counts as bare drawing too.
bool isDrawingOnly(QStringView line)
{
    for (const QChar c : line)
        if (!isSpace(c) && !isBar(c) && c != u'\t')
            return false;
    return true;
}

bool isWindowsPath(QStringView line)
{
    if (line.startsWith(u"\\\\"))
        return true;
    // "C:\" and "C:." pass, while "C:notes" does not.
    return startsWithDrive(line) && line.size() >= 3 && (line[2] == u'\\' || line[2] == u'.');
}

std::optional<GnuCount> gnuSummary(QStringView line)
{
    const QRegularExpressionMatch match = summaryPattern().match(line);
    if (!match.hasMatch())
        return std::nullopt;
    GnuCount count{match.captured(1).toLongLong(), std::nullopt};
    // The second group is missing for "3 directories", which leaves files unset rather than zero.
    if (match.hasCaptured(2))
        count.files = match.captured(2).toLongLong();
    return count;
}

bool isGnuSummary(QStringView line)
{
    return summaryPattern().match(line).hasMatch();
}

QStringView listedFolderName(QStringView pathLine)
{
    QStringView path = pathLine;
    while (path.endsWith(u'/') || path.endsWith(u'\\'))
        path.chop(1);
    // Without a separator both searches give -1, so the slice below starts at 0 and keeps the
    // whole path.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QStringView name = path.sliced(separator + 1);
    // "C:\" has become "C:" by now and ends up empty; "C:." becomes ".", which the next check
    // turns into no name.
    if (startsWithDrive(name))
        name = name.sliced(2);
    if (name == u"." || name == u"..")
        return {};
    return name;
}

} // namespace TreeLine
