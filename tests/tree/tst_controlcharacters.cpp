/*
 * Table-driven check of hasControlCharacter on UTF-8 bytes: each row pairs a name with the
 * expected answer, and one test function runs once per row and compares.
 */
#include "tree/ControlCharacters.h"

#include <QTest>

class TestControlCharacters : public QObject
{
    Q_OBJECT

private slots:
    void findsControlCharactersOnly_data();
    void findsControlCharactersOnly();
};

// U+0000 to U+001F, U+007F and U+0080 to U+009F are control characters; the bytes of other
// characters, even those that share a first byte with them, are not.
void TestControlCharacters::findsControlCharactersOnly_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("control");
    QTest::newRow("plain name") << QByteArray("Rapport 2027.txt") << false;
    QTest::newRow("empty name") << QByteArray() << false;
    // Some later bytes here fall in 80 to 9F, such as 82 in € (E2 82 AC), so a check that looks at
    // single bytes would wrongly report a control character.
    QTest::newRow("accents and CJK") << QByteArray("Répertoire € 日本") << false;
    // The explicit length keeps the NUL: without it the array would end there and be an empty
    // name, which expects false.
    QTest::newRow("NUL at the start") << QByteArray("\0a", 2) << true;
    QTest::newRow("newline at the end") << QByteArray("a\n") << true;
    QTest::newRow("unit separator U+001F") << QByteArray("a\x1fz") << true;
    QTest::newRow("space U+0020") << QByteArray("a b") << false;
    QTest::newRow("DEL U+007F") << QByteArray("a\x7f") << true;
    QTest::newRow("U+0080") << QByteArray("a\xc2\x80") << true;
    QTest::newRow("U+009F") << QByteArray("a\xc2\x9f") << true;
    QTest::newRow("no-break space U+00A0") << QByteArray("a\xc2\xa0") << false;
    // No second byte follows C2, so nothing completes a control character.
    QTest::newRow("lone first byte C2 at the end") << QByteArray("a\xc2") << false;
    QTest::newRow("C2 then an ASCII letter") << QByteArray("\xc2z") << false;
}

void TestControlCharacters::findsControlCharactersOnly()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, control);
    QCOMPARE(hasControlCharacter(std::string_view(name.constData(), std::size_t(name.size()))),
             control);
}

QTEST_GUILESS_MAIN(TestControlCharacters)
#include "tst_controlcharacters.moc"
