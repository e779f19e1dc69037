#include "layout/base/EscapedText.h"

#include <QTest>

// What a terminal would act on is written out; everything else shows as it is.
class TestEscapedText : public QObject
{
    Q_OBJECT

private slots:
    void escapesWhatATerminalObeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("carriage return and erase")
            << QStringLiteral(u"a\r\x1b[2Kb") << QStringLiteral(u"a\\r\\x1B[2Kb");
        // NUL is added as a QChar between two pieces of text. In the expected string \x00 is
        // followed by the plain letter d, so the escape has exactly two digits.
        QTest::newRow("line break, tab, NUL, DEL")
            << QString(QStringLiteral(u"a\nb\tc") + QChar(0) + QStringLiteral(u"d\x7f"))
            << QStringLiteral(u"a\\nb\\tc\\x00d\\x7F");
        QTest::newRow("C1 controls")
            << QStringLiteral(u"a\u0085b\u009b") << QStringLiteral(u"a\\u0085b\\u009B");
        QTest::newRow("overrides, isolates, line and paragraph separators")
            << QStringLiteral(u"\u202Ex\u2066y\u2069\u2028\u2029\u202A")
            << QStringLiteral(u"\\u202Ex\\u2066y\\u2069\\u2028\\u2029\\u202A");
        QTest::newRow("half of a UTF-16 pair, alone or reversed")
            << QString(QStringLiteral(u"a") + QChar(0xD800) + QStringLiteral(u"b") + QChar(0xDC00) +
                       QChar(0xD800))
            << QStringLiteral(u"a\\uD800b\\uDC00\\uD800");
        QTest::newRow("kept: accents, emoji, backslashes, U+FEFF, marks of direction")
            << QStringLiteral(u"\uFEFFÉté 🎒 C:\\dossier \u200F")
            << QStringLiteral(u"\uFEFFÉté 🎒 C:\\dossier \u200F");
    }

    void escapesWhatATerminalObeys()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(EscapedText::of(text), shown);
    }

    void bytesThatAreNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // The literal is cut after \xFF because d is a hexadecimal digit: in one piece, the
        // compiler would read \xFFd.
        QTest::newRow("one bad byte") << QByteArray("bad\xFF"
                                                    "dir")
                                      << QStringLiteral(u"bad\\xFFdir");
        QTest::newRow("two names once alike")
            << QByteArray("x\xFE.txt x\xFD.txt") << QStringLiteral(u"x\\xFE.txt x\\xFD.txt");
        QTest::newRow("cut sequence at the end")
            << QByteArray("été\xC3") << QStringLiteral(u"été\\xC3");
        // C0 AF is a two-byte form of "/", and ED A0 80 would decode to U+D800. UTF-8 forbids
        // both, so every byte is written out on its own.
        QTest::newRow("overlong form and encoded surrogate")
            << QByteArray("\xC0\xAF \xED\xA0\x80") << QStringLiteral(u"\\xC0\\xAF \\xED\\xA0\\x80");
        QTest::newRow("controls among them")
            << QByteArray("\x1B[2K\xFF\r") << QStringLiteral(u"\\x1B[2K\\xFF\\r");
        // EF BB BF is U+FEFF in UTF-8; it must come out as a character, not be dropped as a byte
        // order mark.
        QTest::newRow("UTF-8 throughout, U+FEFF first") << QByteArray("\xEF\xBB\xBF"
                                                                      "été 日本")
                                                        << QStringLiteral(u"\uFEFFété 日本");
    }

    void bytesThatAreNotUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(EscapedText::ofBytes(bytes), shown);
    }
};

QTEST_GUILESS_MAIN(TestEscapedText)
#include "tst_escapedtext.moc"
