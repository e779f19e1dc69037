/*
 * Compares the line that NamePreview::line returns for a name with the exact French text expected.
 * The rows cover single names, repeats with their first and last copy and their count, and tokens
 * that must stay as written. The date is fixed at 4 August 2027, so results do not depend on the
 * day the tests run. A second pair of slots adds the keywords that a repeat higher up has bound.
 */
#include "layout/filling/NamePreview.h"

#include <QTest>

// What the editor tells of a name with variables: its final name on a given day, or the first
// and last of a repeat's, with what a name alone cannot fill in kept as written.
class NamePreviewTest : public QObject
{
    Q_OBJECT

private slots:
    void tellsTheFinalName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("date keywords") << "{année} - {Mois nom} - Photos"
                                       << "Nom final : 2027 - Août - Photos";
        QTest::newRow("date format") << "{date=JJ-MM-AAAA}"
                                     << "Nom final : 04-08-2027";
        QTest::newRow("plain name") << "Photos"
                                    << "Nom final : Photos";
        // The zero padding of the bounds carries over to the copies: 01, not 1.
        QTest::newRow("repeat, first and last") << "Lot {01..12}.txt"
                                                << "Noms finaux : Lot 01.txt … Lot 12.txt (×12)";
        // The months wrap round the year: 09 to 12 is 4 and 01 to 06 is 6, so 10 copies. {Mois
        // nom} follows the repeat here, not the date.
        QTest::newRow("bound repeat over months")
            << "{mois=09..06} - {Mois nom}"
            << "Noms finaux : 09 - Septembre … 06 - Juin (×10)";
        QTest::newRow("two repeats, the first turning slowest")
            << "{Photos;Vidéos} {1..3}"
            << "Noms finaux : Photos 1 … Vidéos 3 (×6)";
        // 9999 × 9999 = 99 980 001; only the first and last names are needed, with the product.
        QTest::newRow("as many copies as a run refuses, told at once")
            << "{1..9999}-{1..9999}"
            << "Noms finaux : 1-1 … 9999-9999 (×99980001)";
        // 2^63 is one more than the largest signed 64-bit number, so the count stays at that
        // maximum and « ou plus » is added.
        QTest::newRow("63 two-way repeats: the count stops, never negative")
            << QString("{1..2}").repeated(63)
            << "Noms finaux : " + QString("1").repeated(63) + " … " + QString("2").repeated(63) +
                   " (×9223372036854775807 ou plus)";
        // Twenty repeats give 2^20 = 1 048 576 copies, still counted exactly. The names are not
        // filled in: each repeat is shown narrowed to its first value, then to its last, as in
        // {a=1;1} and {a=2;2}.
        QTest::newRow("two-way repeats that bind, too many to fill in")
            << "{a=1..2}{b=1..2}{c=1..2}{d=1..2}{e=1..2}{f=1..2}{g=1..2}{h=1..2}{i=1..2}{j=1..2}"
               "{k=1..2}{l=1..2}{m=1..2}{n=1..2}{o=1..2}{p=1..2}{q=1..2}{r=1..2}{s=1..2}{t=1..2}"
            << "Noms finaux : {a=1;1}{b=1;1}{c=1;1}{d=1;1}{e=1;1}{f=1;1}{g=1;1}{h=1;1}{i=1;1}"
               "{j=1;1}{k=1;1}{l=1;1}{m=1;1}{n=1;1}{o=1;1}{p=1;1}{q=1;1}{r=1;1}{s=1;1}{t=1;1} … "
               "{a=2;2}{b=2;2}{c=2;2}{d=2;2}{e=2;2}{f=2;2}{g=2;2}{h=2;2}{i=2;2}{j=2;2}{k=2;2}"
               "{l=2;2}{m=2;2}{n=2;2}{o=2;2}{p=2;2}{q=2;2}{r=2;2}{s=2;2}{t=2;2} (×1048576)";
        QTest::newRow("input without a default kept as written")
            << "{saisie=Client} {année}"
            << "Nom final : {saisie=Client} 2027";
        QTest::newRow("defaults and first choice")
            << "{saisie=Client=Durand} {choix=Type=Photo;Vidéo}"
            << "Nom final : Durand Photo";
        QTest::newRow("folder above and disk kept as written")
            << "{Parent} {suivant=000}"
            << "Nom final : {Parent} {suivant=000}";
        // Doubled braces become single ones; an unknown token and a brace that is never closed
        // stay as typed.
        QTest::newRow("escapes, unknown and open braces")
            << "{{brouillon}} {inconnu} {jour"
            << "Nom final : {brouillon} {inconnu} {jour";
    }

    void tellsTheFinalName()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        QCOMPARE(NamePreview::line(name, QDate(2027, 8, 4)), line);
    }

    // Below a repeat, a token that takes the repeat's value differs from copy to copy.
    void keepsWhatARepeatAboveBinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("boundAbove");
        QTest::addColumn<QString>("line");
        // The fixed date would give « Août », which would be wrong for most copies, so the token
        // is kept.
        QTest::newRow("month name of the months above")
            << "Notes {Mois nom}.txt" << QStringList{"mois"} << "Nom final : Notes {Mois nom}.txt";
        // The name's own repeat wins over the one above, so the month names can be filled in
        // again.
        QTest::newRow("bound again by the name itself")
            << "{mois=01..02} {Mois nom}" << QStringList{"mois"}
            << "Noms finaux : 01 Janvier … 02 Février (×2)";
        // The bound keyword is given as « annee », without its accent, and still holds back
        // {année}.
        QTest::newRow("one keyword bound above, another not")
            << "{année} {mois}" << QStringList{"annee"} << "Nom final : {année} 08";
    }

    void keepsWhatARepeatAboveBinds()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, boundAbove);
        QFETCH(QString, line);
        QCOMPARE(NamePreview::line(name, QDate(2027, 8, 4), boundAbove), line);
    }
};

QTEST_GUILESS_MAIN(NamePreviewTest)
#include "tst_namepreview.moc"
