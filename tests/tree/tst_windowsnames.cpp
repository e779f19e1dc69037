/*
 * Checks a predicate that tells whether Windows would keep a name as written, using a table of
 * names and expected answers. The rows go from accepted names to forbidden characters, trailing
 * dots and spaces, reserved device names with their near misses, and paths where one component
 * decides. Nothing touches the disk.
 */
#include "tree/WindowsNames.h"

#include <QTest>
#include <string>

// The predicate is pure, so the names Windows would change are checked on every platform.
class TestWindowsNames : public QObject
{
    Q_OBJECT

private slots:
    void isPortableWindowsName_data();
    void isPortableWindowsName();
};

void TestWindowsNames::isPortableWindowsName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("portable");

    QTest::newRow("plain") << QByteArray("Nouveau Dossier") << true;
    QTest::newRow("accents and CJK") << QByteArray("Répertoire é € 日本.txt") << true;
    QTest::newRow("leading dot") << QByteArray(".hidden") << true;
    // Empty names and empty components pass: they add nothing to a path, so there is nothing for
    // Windows to alter.
    QTest::newRow("empty") << QByteArray("") << true;
    QTest::newRow("empty components") << QByteArray("a//b\\\\c") << true;
    QTest::newRow("trailing separator") << QByteArray("a/") << true;
    QTest::newRow("dot and dot-dot navigate") << QByteArray("./a/../b") << true;

    QTest::newRow("colon: data stream") << QByteArray("notes.txt:secret") << false;
    // Each character is placed between two letters, as in a<b, so that its position cannot be the
    // reason for the refusal.
    for (const char* c : {"<", ">", "\"", "|", "?", "*"})
        QTest::addRow("forbidden %s", c) << QByteArray("a") + c + "b" << false;
    QTest::newRow("control character") << QByteArray("tab\there") << false;
    QTest::newRow("unit separator") << QByteArray("a\x1f") << false;

    QTest::newRow("trailing dot") << QByteArray("rapport.") << false;
    QTest::newRow("trailing space") << QByteArray("rapport ") << false;
    // Unlike "." and "..", three dots do not navigate, so the trailing-dot rule applies.
    QTest::newRow("only dots") << QByteArray("...") << false;

    QTest::newRow("CON") << QByteArray("CON") << false;
    QTest::newRow("lower-case nul") << QByteArray("nul") << false;
    // What counts is the part before the first dot, in any case: nul.txt gives nul, Aux.tar.gz
    // gives Aux, and "con .txt" gives con once its trailing space is dropped.
    QTest::newRow("device with extension") << QByteArray("nul.txt") << false;
    QTest::newRow("device with two extensions") << QByteArray("Aux.tar.gz") << false;
    QTest::newRow("device, space before extension") << QByteArray("con .txt") << false;
    QTest::newRow("PRN") << QByteArray("prn") << false;
    QTest::newRow("COM1") << QByteArray("COM1") << false;
    QTest::newRow("com9.log") << QByteArray("com9.log") << false;
    QTest::newRow("LPT5") << QByteArray("Lpt5") << false;
    QTest::newRow("COM0") << QByteArray("COM0") << false;
    QTest::newRow("lpt0.txt") << QByteArray("lpt0.txt") << false;
    // Superscript one, two and three count as port digits. In UTF-8 they take two bytes, so a
    // check of one byte after COM would miss them.
    QTest::newRow("COM superscript one") << QByteArray("COM\u00b9") << false;
    QTest::newRow("COM superscript two") << QByteArray("com\u00b2.log") << false;
    QTest::newRow("COM superscript three") << QByteArray("COM\u00b3") << false;
    QTest::newRow("LPT superscript one") << QByteArray("LPT\u00b9") << false;
    QTest::newRow("CONIN$") << QByteArray("CONIN$") << false;
    QTest::newRow("conout$.txt") << QByteArray("conout$.txt") << false;
    QTest::newRow("COM superscript four is a name") << QByteArray("COM\u2074") << true;
    QTest::newRow("CONIN is a name") << QByteArray("CONIN") << true;
    // A device name takes exactly one digit, so a second one makes it ordinary.
    QTest::newRow("COM10 is a name") << QByteArray("COM10") << true;
    QTest::newRow("longer word") << QByteArray("console.txt") << true;
    QTest::newRow("device as extension") << QByteArray("notes.con") << true;

    // Both separators split the name, and one bad component, first or last, refuses the whole.
    QTest::newRow("bad component after slash") << QByteArray("ok/nul") << false;
    QTest::newRow("bad component after backslash") << QByteArray("ok\\a:b") << false;
    QTest::newRow("bad component before separator") << QByteArray("fin./ok") << false;
}

void TestWindowsNames::isPortableWindowsName()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, portable);

    // The leading :: is needed because the slot of the same name hides the global function inside
    // this class.
    QCOMPARE(::isPortableWindowsName(std::string(name.constData(), name.size())), portable);
}

QTEST_GUILESS_MAIN(TestWindowsNames)
#include "tst_windowsnames.moc"
