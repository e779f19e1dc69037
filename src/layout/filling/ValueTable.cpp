#include "ValueTable.h"

#include "layout/base/FrenchText.h"
#include "layout/base/InputError.h"
#include "layout/base/InputFile.h"
#include "layout/base/LegacyEncoding.h"
#include "layout/base/Limits.h"
#include "layout/base/ListingEncoding.h"

#include <QStringDecoder>
#include <array>
#include <limits>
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

// Reads the text record by record, keeping count of its lines. A record's cells go end to end
// into one buffer, which the next record reuses. Cells past the columns are not kept: only
// where the last of them with text stands, for the message that refuses the row.
class Reader
{
public:
    Reader(const QString& text, QChar separator) : text_(text), separator_(separator) {}

    bool atEnd() const { return at_ >= text_.size(); }
    int line() const { return line_; }
    // Of the last record, the cells up to the last with text past its columns; 0 when none.
    qsizetype cellsPastColumns() const { return lastWithText_; }

    // The next record, its text held in no more memory than it takes, its first `columns` cells.
    TableRow record(qsizetype columns = std::numeric_limits<qsizetype>::max())
    {
        const int line = line_;
        buffer_.resize(0);
        ends_.clear();
        lastWithText_ = 0;
        for (qsizetype count = 1;; ++count) {
            const qsizetype start = buffer_.size();
            cell();
            if (count <= columns) {
                ends_.push_back(int(buffer_.size()));
            } else {
                if (!QStringView(buffer_).sliced(start).trimmed().isEmpty())
                    lastWithText_ = count;
                buffer_.truncate(start);
            }
            if (atEnd())
                break;
            const QChar c = text_.at(at_++);
            if (c == separator_)
                continue;
            endLine(c);
            break;
        }
        return TableRow(line, QString(buffer_.constData(), buffer_.size()),
                        std::vector<int>(ends_.begin(), ends_.end()));
    }

private:
    void cell()
    {
        if (!atEnd() && text_.at(at_) == u'"')
            quoted();
        const qsizetype start = at_;
        while (!atEnd() && text_.at(at_) != separator_ && !isLineEnd(text_.at(at_)))
            ++at_;
        buffer_ += QStringView(text_).sliced(start, at_ - start);
    }

    void quoted()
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
            buffer_ += c == u'\r' ? QChar(u'\n') : c;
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
    QString buffer_;
    std::vector<int> ends_;
    qsizetype lastWithText_ = 0;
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

// A blank line, or a line of separators alone.
bool isBlank(const TableRow& row)
{
    for (qsizetype i = 0; i < row.size(); ++i)
        if (!row.cell(i).trimmed().isEmpty())
            return false;
    return true;
}

// Empty cells past the header's columns are what a spreadsheet leaves of a wider range; a cell
// with text there is a value without a column.
void refuseWiderRow(int line, qsizetype cells, qsizetype columns)
{
    refuse(line,
           QStringLiteral("%1 pour %2")
               .arg(FrenchText::count(cells, QStringLiteral("valeur"), QStringLiteral("valeurs")),
                    FrenchText::count(columns, QStringLiteral("colonne"),
                                      QStringLiteral("colonnes"))));
}

QStringList headerOf(Reader& reader)
{
    QStringList header;
    if (reader.atEnd())
        return header;
    const TableRow row = reader.record();
    for (qsizetype i = 0; i < row.size(); ++i)
        header << row.cell(i).toString();
    while (!header.isEmpty() && header.constLast().trimmed().isEmpty())
        header.removeLast();
    return header;
}

[[noreturn]] void refuseSize()
{
    throw InputError(
        QStringLiteral("Table refusée : elle dépasse %1 Mio.").arg(Limits::maxInputBytes >> 20));
}

} // namespace

TableRow::TableRow(int line, QString text, std::vector<int> ends)
    : line_(line), text_(std::move(text)), ends_(std::move(ends))
{
}

QStringView TableRow::cell(qsizetype index) const
{
    if (index < 0 || index >= size())
        return {};
    const int start = index == 0 ? 0 : ends_[std::size_t(index - 1)];
    return QStringView(text_).sliced(start, ends_[std::size_t(index)] - start);
}

ValueTable ValueTable::fromBytes(const QByteArray& bytes, const GoOn& goOn)
{
    if (bytes.size() > Limits::maxInputBytes)
        refuseSize();
    return fromText(textOf(bytes), goOn);
}

ValueTable ValueTable::fromFile(const QString& path, const QString& shownAs, const GoOn& goOn)
{
    // The reader names a file it cannot open itself.
    const QByteArray bytes = InputFile::read(path, Limits::maxInputBytes);
    try {
        return fromBytes(bytes, goOn);
    } catch (const InputError& error) {
        throw InputError(shownAs + QStringLiteral(" — ") + error.message());
    }
}

ValueTable ValueTable::fromText(const QString& text, const GoOn& goOn)
{
    if (text.size() > Limits::maxInputBytes)
        refuseSize();
    ValueTable table;
    table.separator_ = separatorOf(text);
    Reader reader(text, table.separator_);
    table.header_ = headerOf(reader);
    if (table.header_.isEmpty())
        refuse(1, QStringLiteral("l'en-tête ne nomme aucune colonne"));
    while (!reader.atEnd()) {
        TableRow row = reader.record(table.header_.size());
        if (reader.cellsPastColumns() > 0)
            refuseWiderRow(row.line(), reader.cellsPastColumns(), table.header_.size());
        if (isBlank(row))
            continue;
        if (qint64(table.rows_.size()) == Limits::maxTableRows)
            throw InputError(QStringLiteral("Table refusée : elle a plus de %1 lignes de valeurs "
                                            "(ligne %2).")
                                 .arg(FrenchText::number(Limits::maxTableRows))
                                 .arg(row.line()));
        table.rows_.push_back(std::move(row));
        if (goOn && !goOn(qint64(table.rows_.size())))
            break;
    }
    return table;
}
