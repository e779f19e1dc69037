#include "ValueTable.h"

#include "layout/base/FrenchText.h"
#include "layout/base/InputError.h"
#include "layout/base/InputFile.h"
#include "layout/base/LegacyEncoding.h"
#include "layout/base/Limits.h"
#include "layout/base/ListingEncoding.h"

#include <QStringDecoder>
#include <array>
#include <optional>

namespace
{

[[noreturn]] void refuse(int line, const QString& what)
{
    throw InputError(QStringLiteral("Table illisible, ligne %1 : %2.").arg(line).arg(what));
}

// A byte order mark, when there is one, is taken off here; Qt's decoder must not take off another.
constexpr QStringDecoder::Flags decoding =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

QString textOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (std::optional<QString> text =
                ListingEncoding::fromUtf8(QByteArrayView(bytes).sliced(3)))
            return *text;
        refuse(1, QStringLiteral("le texte s'annonce en UTF-8 mais n'en est pas"));
    }
    for (const auto& [mark, encoding] :
         {std::pair{"\xFF\xFE", QStringDecoder::Utf16LE}, {"\xFE\xFF", QStringDecoder::Utf16BE}})
        if (bytes.startsWith(mark))
            return QStringDecoder(encoding, decoding)(
                QByteArrayView(bytes).sliced(2, (bytes.size() - 2) & ~qsizetype(1)));
    if (std::optional<QString> text = ListingEncoding::fromUtf8(bytes))
        return *text;
    return LegacyEncoding::fromWindows1252(bytes);
}

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Reads the text record by record, keeping count of its lines.
class Reader
{
public:
    Reader(const QString& text, QChar separator) : text_(text), separator_(separator) {}

    bool atEnd() const { return at_ >= text_.size(); }
    int line() const { return line_; }

    QStringList record()
    {
        QStringList cells;
        for (;;) {
            cells << cell();
            if (atEnd())
                return cells;
            const QChar c = text_.at(at_++);
            if (c == separator_)
                continue;
            endLine(c);
            return cells;
        }
    }

private:
    QString cell()
    {
        QString text;
        if (!atEnd() && text_.at(at_) == u'"')
            quoted(text);
        while (!atEnd() && text_.at(at_) != separator_ && !isLineEnd(text_.at(at_)))
            text += text_.at(at_++);
        return text;
    }

    void quoted(QString& text)
    {
        const int start = line_;
        for (++at_; !atEnd(); ++at_) {
            const QChar c = text_.at(at_);
            if (c == u'"' && (at_ + 1 == text_.size() || text_.at(at_ + 1) != u'"')) {
                ++at_;
                return;
            }
            if (c == u'"')
                ++at_;
            if (c == u'\r' && at_ + 1 < text_.size() && text_.at(at_ + 1) == u'\n')
                continue; // the LF that follows ends the line
            if (isLineEnd(c))
                ++line_;
            text += c == u'\r' ? QChar(u'\n') : c;
        }
        refuse(start, QStringLiteral("un guillemet ouvert n'est jamais fermé"));
    }

    // `c`, just read, ends a line: a CR followed by LF ends one line, not two.
    void endLine(QChar c)
    {
        if (c == u'\r' && !atEnd() && text_.at(at_) == u'\n')
            ++at_;
        ++line_;
    }

    const QString& text_;
    const QChar separator_;
    qsizetype at_ = 0;
    int line_ = 1;
};

qsizetype fieldsOutsideQuotes(const QString& text, QChar separator)
{
    qsizetype fields = 1;
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == u'"')
            inQuotes = !inQuotes;
        else if (!inQuotes && isLineEnd(c))
            break;
        else if (!inQuotes && c == separator)
            ++fields;
    }
    return fields;
}

QChar separatorOf(const QString& text)
{
    constexpr std::array<char16_t, 3> candidates = {u'\t', u';', u','};
    QChar best = candidates[0];
    qsizetype most = 0;
    for (const char16_t candidate : candidates)
        if (const qsizetype fields = fieldsOutsideQuotes(text, candidate); fields > most) {
            most = fields;
            best = candidate;
        }
    return best;
}

bool isBlank(const QStringList& cells)
{
    return std::all_of(cells.begin(), cells.end(),
                       [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

// Empty cells past the header's columns are what a spreadsheet leaves of a wider range.
void dropEmptyTail(QStringList& cells, qsizetype columns, int line)
{
    while (cells.size() > columns && cells.constLast().trimmed().isEmpty())
        cells.removeLast();
    if (cells.size() > columns)
        refuse(line, QStringLiteral("%1 pour %2")
                         .arg(FrenchText::count(cells.size(), QStringLiteral("valeur"),
                                                QStringLiteral("valeurs")),
                              FrenchText::count(columns, QStringLiteral("colonne"),
                                                QStringLiteral("colonnes"))));
}

} // namespace

ValueTable ValueTable::fromBytes(const QByteArray& bytes)
{
    if (bytes.size() > Limits::maxInputBytes)
        throw InputError(QStringLiteral("Table refusée : elle dépasse %1 Mio.")
                             .arg(Limits::maxInputBytes >> 20));
    return fromText(textOf(bytes));
}

ValueTable ValueTable::fromFile(const QString& path, const QString& shownAs)
{
    // The reader names a file it cannot open itself.
    const QByteArray bytes = InputFile::read(path, Limits::maxInputBytes);
    try {
        return fromBytes(bytes);
    } catch (const InputError& error) {
        throw InputError(shownAs + QStringLiteral(" — ") + error.message());
    }
}

ValueTable ValueTable::fromText(const QString& text)
{
    if (text.size() > Limits::maxInputBytes)
        throw InputError(QStringLiteral("Table refusée : elle dépasse %1 Mio.")
                             .arg(Limits::maxInputBytes >> 20));
    ValueTable table;
    table.separator_ = separatorOf(text);
    Reader reader(text, table.separator_);
    table.header_ = reader.atEnd() ? QStringList() : reader.record();
    while (!table.header_.isEmpty() && table.header_.constLast().trimmed().isEmpty())
        table.header_.removeLast();
    if (table.header_.isEmpty())
        refuse(1, QStringLiteral("l'en-tête ne nomme aucune colonne"));
    while (!reader.atEnd()) {
        const int line = reader.line();
        QStringList cells = reader.record();
        if (isBlank(cells))
            continue;
        dropEmptyTail(cells, table.header_.size(), line);
        table.rows_.push_back({line, std::move(cells)});
    }
    return table;
}
