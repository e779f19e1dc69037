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
        QTest::newRow("repeat, first and last") << "Lot {01..12}.txt"
                                                << "Noms finaux : Lot 01.txt … Lot 12.txt (×12)";
        QTest::newRow("bound repeat over months")
            << "{mois=09..06} - {Mois nom}"
            << "Noms finaux : 09 - Septembre … 06 - Juin (×10)";
        QTest::newRow("two repeats, the first turning slowest")
            << "{Photos;Vidéos} {1..3}"
            << "Noms finaux : Photos 1 … Vidéos 3 (×6)";
        QTest::newRow("as many copies as a run refuses, told at once")
            << "{1..9999}-{1..9999}"
            << "Noms finaux : 1-1 … 9999-9999 (×99980001)";
        QTest::newRow("input without a default kept as written")
            << "{saisie=Client} {année}"
            << "Nom final : {saisie=Client} 2027";
        QTest::newRow("defaults and first choice")
            << "{saisie=Client=Durand} {choix=Type=Photo;Vidéo}"
            << "Nom final : Durand Photo";
        QTest::newRow("folder above and disk kept as written")
            << "{Parent} {suivant=000}"
            << "Nom final : {Parent} {suivant=000}";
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
        QTest::newRow("month name of the months above")
            << "Notes {Mois nom}.txt" << QStringList{"mois"} << "Nom final : Notes {Mois nom}.txt";
        QTest::newRow("bound again by the name itself")
            << "{mois=01..02} {Mois nom}" << QStringList{"mois"}
            << "Noms finaux : 01 Janvier … 02 Février (×2)";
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
