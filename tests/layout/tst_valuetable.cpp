/*
 * Tests how delimited text becomes a ValueTable: which separator is picked, how quotes, line ends
 * and encodings are read, and which input is refused. Bytes or text go through
 * ValueTable::fromBytes or fromText, and the result is compared by its separator, its header and
 * its rows flattened to strings. Those strings carry the line where each row starts in the source,
 * header included, so a slip in line counting fails a test just as a wrong cell does. Refusals are
 * compared by their full message.
 */
#include "layout/base/InputError.h"
#include "layout/base/Limits.h"
#include "layout/filling/ValueTable.h"

#include <QStringEncoder>
#include <QTest>

namespace
{

// Each row as « line:cell|cell ».
QStringList rowsOf(const ValueTable& table)
{
    QStringList rows;
    for (const TableRow& row : table.rows()) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i)
            cells << row.cell(i).toString();
        rows << QStringLiteral("%1:%2").arg(row.line()).arg(cells.join(u'|'));
    }
    return rows;
}

// The byte order mark comes first because each call starts a fresh encoder.
QByteArray encoded(const QString& text, QStringEncoder::Encoding encoding)
{
    return QStringEncoder(encoding, QStringEncoder::Flag::WriteBom)(text);
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row;
// the column names there must match the QFETCH names and types.
class ValueTableTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTables_data();
    void readsTables();
    void readsEncodings_data();
    void readsEncodings();
    void readsPastedCells();
    void refusesBadTables_data();
    void refusesBadTables();
    void readsRowsUpToTheLimit();
    void stopsBetweenRows();
};

void ValueTableTest::readsTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("rows");

    const QStringList clientType = {u"Client"_qs, u"Type"_qs};
    QTest::newRow("semicolon") << QByteArray("Client;Type\nDupont;Photo\nMartin;Son\n")
                               << QChar(u';') << clientType
                               << QStringList{u"2:Dupont|Photo"_qs, u"3:Martin|Son"_qs};
    QTest::newRow("comma, CRLF") << QByteArray("Client,Type\r\nDupont,Photo\r\n") << QChar(u',')
                                 << clientType << QStringList{u"2:Dupont|Photo"_qs};
    QTest::newRow("tab, no last line end")
        << QByteArray("Client\tType\nDupont\tPhoto") << QChar(u'\t') << clientType
        << QStringList{u"2:Dupont|Photo"_qs};
    // Split at semicolons the header has three fields, at commas only two, so the comma stays
    // inside the third name.
    QTest::newRow("most fields wins")
        << QByteArray("Client;Type;Note, brève\nDupont;Photo;x\n") << QChar(u';')
        << QStringList{u"Client"_qs, u"Type"_qs, u"Note, brève"_qs}
        << QStringList{u"2:Dupont|Photo|x"_qs};
    // No candidate splits the header, so each gives one field. With the tab chosen, the comma and
    // semicolon of the next line stay in its single cell.
    QTest::newRow("one column: a tie goes to the tab")
        << QByteArray("Client\nDupont, Jean; fils\n") << QChar(u'\t') << QStringList{u"Client"_qs}
        << QStringList{u"2:Dupont, Jean; fils"_qs};
    // Counting the quoted semicolons would give three fields against two for the comma, and the
    // wrong separator would win.
    QTest::newRow("a separator in quotes does not count")
        << QByteArray("\"Client;Type;Note\",Ville\nDupont,Paris\n") << QChar(u',')
        << QStringList{u"Client;Type;Note"_qs, u"Ville"_qs} << QStringList{u"2:Dupont|Paris"_qs};
    QTest::newRow("quoted separators and doubled quotes")
        << QByteArray("Client;Note\n\"Du;pont\";\"dit \"\"oui\"\"\"\n") << QChar(u';')
        << QStringList{u"Client"_qs, u"Note"_qs} << QStringList{u"2:Du;pont|dit \"oui\""_qs};
    QTest::newRow("line breaks in quotes keep the line count")
        << QByteArray("A;B\r\n\"x\r\ny\";z\r\nw;\"v\n\nu\"\r\nt;s\r\n") << QChar(u';')
        << QStringList{u"A"_qs, u"B"_qs}
        << QStringList{u"2:x\ny|z"_qs, u"4:w|v\n\nu"_qs, u"7:t|s"_qs};
    QTest::newRow("blank lines and empty rows are left out")
        << QByteArray("A;B\n\n;\n x ;y\n  \n\n") << QChar(u';') << QStringList{u"A"_qs, u"B"_qs}
        << QStringList{u"4: x |y"_qs};
    QTest::newRow("short rows, a wider range's empty cells")
        << QByteArray("A;B;C;;\nx\nx;y;z;;;\n") << QChar(u';')
        << QStringList{u"A"_qs, u"B"_qs, u"C"_qs} << QStringList{u"2:x"_qs, u"3:x|y|z"_qs};
    QTest::newRow("old Mac line ends")
        << QByteArray("A;B\rx;y\rz;w") << QChar(u';') << QStringList{u"A"_qs, u"B"_qs}
        << QStringList{u"2:x|y"_qs, u"3:z|w"_qs};
}

void ValueTableTest::readsTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QChar, separator);
    QFETCH(QStringList, header);
    QFETCH(QStringList, rows);
    const ValueTable table = ValueTable::fromBytes(bytes);
    QCOMPARE(table.separator(), separator);
    QCOMPARE(table.header(), header);
    QCOMPARE(rowsOf(table), rows);
}

void ValueTableTest::readsEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QString text = u"Société;Ville\nL’été « x »;Sète €\n"_qs;
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with its mark") << encoded(text, QStringEncoder::Utf8);
    QTest::newRow("UTF-16 LE") << encoded(text, QStringEncoder::Utf16LE);
    QTest::newRow("UTF-16 BE") << encoded(text, QStringEncoder::Utf16BE);
    // Without a mark, bytes that are not valid UTF-8 are read as Windows-1252. \x92 and \x80 tell
    // it from Latin-1, where they are control codes and not ’ and €.
    QTest::newRow("Windows-1252") << QByteArray(
        "Soci\xE9t\xE9;Ville\nL\x92\xE9t\xE9 \xAB x \xBB;S\xE8te \x80\n");
}

void ValueTableTest::readsEncodings()
{
    QFETCH(QByteArray, bytes);
    const ValueTable table = ValueTable::fromBytes(bytes);
    // The parentheses keep the comma between the braces from splitting the macro's arguments.
    QCOMPARE(table.header(), (QStringList{u"Société"_qs, u"Ville"_qs}));
    QCOMPARE(rowsOf(table), QStringList{u"2:L’été « x »|Sète €"_qs});
}

// A spreadsheet's copy: cells between tabs, a cell holding a line break between quotes.
void ValueTableTest::readsPastedCells()
{
    const ValueTable table =
        ValueTable::fromText(u"Client\tAdresse\r\nDupont\t\"1 rue, Sète\n34200\"\r\n"_qs);
    QCOMPARE(table.separator(), QChar(u'\t'));
    QCOMPARE(rowsOf(table), QStringList{u"2:Dupont|1 rue, Sète\n34200"_qs});
}

void ValueTableTest::refusesBadTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QString noHeader = u"Table illisible, ligne 1 : l'en-tête ne nomme aucune colonne."_qs;
    QTest::newRow("empty") << QByteArray() << noHeader;
    QTest::newRow("blank header") << QByteArray(";;\nDupont;Photo\n") << noHeader;
    // The line reported is the one where the quote opens, not the end of the text where the search
    // gives up.
    QTest::newRow("quote never closed")
        << QByteArray("A;B\nx;y\nx;\"y\nz;w\n")
        << u"Table illisible, ligne 3 : un guillemet ouvert n'est jamais fermé."_qs;
    QTest::newRow("more values than columns")
        << QByteArray("A;B\nx;y\n\"p\nq\";r;s\n")
        << u"Table illisible, ligne 3 : 3 valeurs pour 2 colonnes."_qs;
    // The mark rules out the fallback to Windows-1252 that the same bytes would get without it.
    QTest::newRow("UTF-8 mark on other bytes")
        << QByteArray("\xEF\xBB\xBFSoci\xE9t\xE9\n")
        << u"Table illisible, ligne 1 : le texte s'annonce en UTF-8 mais n'en est pas."_qs;
    QTest::newRow("too large") << QByteArray(Limits::maxInputBytes + 1, 'a')
                               << u"Table refusée : elle dépasse 64 Mio."_qs;
    QTest::newRow("one row past the limit")
        << "Client\n" + QByteArray("Dupont\n").repeated(Limits::maxTableRows + 1)
        << u"Table refusée : elle a plus de 100 000 lignes de valeurs (ligne 100002)."_qs;
}

void ValueTableTest::refusesBadTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        ValueTable::fromBytes(bytes);
        QFAIL("the table was read");
    } catch (const InputError& error) {
        QCOMPARE(error.message(), message);
    }
}

void ValueTableTest::readsRowsUpToTheLimit()
{
    const ValueTable table = ValueTable::fromBytes(
        "Client;Ville\n" + QByteArray("Dupont;Sète\n\n").repeated(Limits::maxTableRows));
    QCOMPARE(qint64(table.rows().size()), Limits::maxTableRows);
    QCOMPARE(table.rows().back().line(), 2 * int(Limits::maxTableRows));
    QCOMPARE(table.rows().back().cell(1), u"Sète");
}

// Reading is told of each row as it goes, and stops at the row it is told to.
void ValueTableTest::stopsBetweenRows()
{
    // The callback gets the running count of rows, from 1. Returning false at 3 ends the reading
    // without an error, and the third row is kept.
    QList<qint64> told;
    const ValueTable table =
        ValueTable::fromText("Client\n" + QString("Dupont\n").repeated(1000), [&told](qint64 rows) {
            told << rows;
            return rows < 3;
        });
    QCOMPARE(told, (QList<qint64>{1, 2, 3}));
    QCOMPARE(rowsOf(table), (QStringList{"2:Dupont", "3:Dupont", "4:Dupont"}));
}

QTEST_GUILESS_MAIN(ValueTableTest)
#include "tst_valuetable.moc"
