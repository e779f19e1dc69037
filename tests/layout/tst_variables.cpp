/*
 * Checks how folder and file names holding tokens in braces, such as {année} or {1..3}, become
 * final names, and what is reported when a token or a value is wrong. A test builds a small tree,
 * passes it with a set of values to FilledLayout::fill, then compares the resulting names, notes
 * and errors. Three tests are driven by tables that Qt Test takes from the slot of the same name
 * ending in _data. Others cover repeats bound to a name, parent names, questions, the form's
 * fields, and the link from generated copies back to the written items. The tests share no state
 * beyond a fixed run date.
 */
#include "../support/TestFiles.h"
#include "layout/base/FailureReason.h"
#include "layout/base/FoldedText.h"
#include "layout/filling/FilledLayout.h"
#include "layout/filling/FormFields.h"
#include "layout/plan/Plan.h"
#include "tree/CreationError.h"
#include "tree/TreeWalk.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{

// A Wednesday in ISO week 31 and the third quarter, before the school year turns on 1 September.
// The expected names below depend on these facts, so changing the date means changing many rows.
const QDate runDate(2027, 8, 4);

// "Label=value" pairs, the labels folded as the form keys them.
FillValues valuesOf(const QStringList& pairs, QDate date = runDate, QString directory = {})
{
    FillValues values;
    values.date = date;
    values.chosenDirectory = std::move(directory);
    for (const QString& pair : pairs) {
        // Only the first '=' separates, so "Client=a=b" would give the value "a=b". Each pair
        // needs an '=', and spaces after it stay in the value, which the "empty final name" row
        // relies on.
        const qsizetype at = pair.indexOf(u'=');
        values.values.insert(FoldedText::fold(pair.left(at)), pair.mid(at + 1));
    }
    return values;
}

// Fills a tree of one root folder without children. The written tree is local and is gone on
// return, so callers may look only at the filled result; tests that compare against written items
// keep their own roots.
FilledLayout fillOne(const QString& name, const FillValues& values)
{
    Folders roots;
    roots.push_back(std::make_unique<FolderStructure>(name.toStdString()));
    return FilledLayout::fill(roots, values);
}

QStringList rootNames(const FilledLayout& filled)
{
    QStringList names;
    for (const auto& root : filled.roots())
        names << QString::fromStdString(root->name);
    return names;
}

QStringList pathsOf(const FilledLayout& filled)
{
    return testfiles::pathsOf(filled.roots());
}

// Gives `count` month names starting at the 1-based month `first`, going past December into
// January, with a capital first letter when `capital` is set.
QStringList monthsFrom(int first, int count, bool capital)
{
    static const QStringList names = {u"janvier"_qs, u"février"_qs,  u"mars"_qs,
                                      u"avril"_qs,   u"mai"_qs,      u"juin"_qs,
                                      u"juillet"_qs, u"août"_qs,     u"septembre"_qs,
                                      u"octobre"_qs, u"novembre"_qs, u"décembre"_qs};
    QStringList list;
    for (int i = 0; i < count; ++i) {
        // With first = 9, i = 0 gives index 8, septembre; i = 4 gives 12 % 12 = 0, janvier; i = 9
        // gives 17 % 12 = 5, juin.
        QString name = names[(first - 1 + i) % 12];
        if (capital)
            name[0] = name[0].toUpper();
        list << name;
    }
    return list;
}

} // namespace

class VariablesTest : public QObject
{
    Q_OBJECT

private slots:
    void substitutions_data();
    void substitutions();
    void boundRepeatBelow();
    void problems_data();
    void problems();
    void nextNumber_data();
    void nextNumber();
    void parentNames();
    void questions();
    void formFields();
    void sourcesOfCopies();
    void planOfTheWrittenItems();
    void repeatsPastTheLimit();
};

// Each row is a name, the run's date, the "Label=value" pairs and the root names expected in
// order. A name with a repeat expects several roots. Rows here must fill without any note, so
// names that leave an error or an unknown token belong in problems_data().
void VariablesTest::substitutions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("expected");

    const QDate d = runDate;
    const QStringList none;
    QTest::newRow("day, month, year")
        << u"{année}-{mois}-{jour}"_qs << d << none << QStringList{u"2027-08-04"_qs};
    QTest::newRow("names") << u"{mois nom} {jour nom}"_qs << d << none
                           << QStringList{u"août mercredi"_qs};
    QTest::newRow("capitalised names")
        << u"{Mois nom} {Jour nom}"_qs << d << none << QStringList{u"Août Mercredi"_qs};
    QTest::newRow("week and quarter")
        << u"S{semaine} {trimestre}"_qs << d << none << QStringList{u"S31 T3"_qs};
    // 1 January 2026 is a Thursday, so that year has 53 ISO weeks and its last day falls in the
    // 53rd.
    QTest::newRow("week 53") << u"{semaine}"_qs << QDate(2026, 12, 31) << none
                             << QStringList{u"53"_qs};
    // 1 January 2027 is a Friday and belongs to the ISO week that began on 28 December 2026.
    // {année} still gives the calendar year, not the year that owns the week.
    QTest::newRow("1 January in last year's week")
        << u"{année} S{semaine}"_qs << QDate(2027, 1, 1) << none << QStringList{u"2027 S53"_qs};
    // 31 December 2029 is a Monday, and its week holds the first Thursday of 2030, so it is week
    // 1. The number is padded to two digits.
    QTest::newRow("first week") << u"{semaine}"_qs << QDate(2029, 12, 31) << none
                                << QStringList{u"01"_qs};
    // JJJJ gives the weekday's name and MMMM the month's, while JJ gives the day as two digits.
    QTest::newRow("29 February") << u"{date=JJJJ JJ MMMM AAAA}"_qs << QDate(2028, 2, 29) << none
                                 << QStringList{u"mardi 29 février 2028"_qs};
    QTest::newRow("year 1 on four digits") << u"{date=AAAA-MM-JJ} {année}"_qs << QDate(1, 3, 5)
                                           << none << QStringList{u"0001-03-05 0001"_qs};
    // This row and the next stand on either side of the change: 31 August 2027 still belongs to
    // 2026-2027, and the following day starts 2027-2028.
    QTest::newRow("school year, 31 August")
        << u"{année scolaire}"_qs << QDate(2027, 8, 31) << none << QStringList{u"2026-2027"_qs};
    QTest::newRow("school year, 1 September")
        << u"{année scolaire}"_qs << QDate(2027, 9, 1) << none << QStringList{u"2027-2028"_qs};
    QTest::newRow("date format, other characters kept")
        << u"{date=AAAA-MM-JJ (AA)}"_qs << d << none << QStringList{u"2027-08-04 (27)"_qs};
    QTest::newRow("case and accents folded")
        << u"{ANNEE} {Année} {annee}"_qs << d << none << QStringList{u"2027 2027 2027"_qs};
    QTest::newRow("spaces inside braces")
        << u"{ mois  nom }"_qs << d << none << QStringList{u"août"_qs};
    // The value is given under "client" and the token asks for "Client": they meet because both
    // labels are folded.
    QTest::newRow("input") << u"Client {saisie=Client}"_qs << d << QStringList{u"client=Dupont"_qs}
                           << QStringList{u"Client Dupont"_qs};
    QTest::newRow("input with ':'")
        << u"{saisie:Client}"_qs << d << QStringList{u"Client=Dupont"_qs}
        << QStringList{u"Dupont"_qs};
    // A second separator introduces a default. It stands in for the missing value, so no error is
    // left, unlike the "missing value" row of problems_data().
    QTest::newRow("input default")
        << u"{saisie=Client=Inconnu}"_qs << d << none << QStringList{u"Inconnu"_qs};
    QTest::newRow("input given over default")
        << u"{saisie:Client:Inconnu}"_qs << d << QStringList{u"Client=Martin"_qs}
        << QStringList{u"Martin"_qs};
    // Without an answer, a choice takes its first item.
    QTest::newRow("choice default")
        << u"{choix=Type=Photo;Vidéo;Son}"_qs << d << none << QStringList{u"Photo"_qs};
    QTest::newRow("choice given") << u"{choix:Type:Photo;Vidéo;Son}"_qs << d
                                  << QStringList{u"type=Son"_qs} << QStringList{u"Son"_qs};
    QTest::newRow("numbers") << u"{1..3}"_qs << d << none << QStringList{u"1"_qs, u"2"_qs, u"3"_qs};
    QTest::newRow("no padding without a leading zero")
        << u"{8..10}"_qs << d << none << QStringList{u"8"_qs, u"9"_qs, u"10"_qs};
    QTest::newRow("padded from the first bound")
        << u"{08..10}"_qs << d << none << QStringList{u"08"_qs, u"09"_qs, u"10"_qs};
    // A leading zero in either bound turns padding on, and the width comes from the longer bound:
    // "010" has three characters, so 8 becomes 008.
    QTest::newRow("padded to the wider bound")
        << u"{8..010}"_qs << d << none << QStringList{u"008"_qs, u"009"_qs, u"010"_qs};
    QTest::newRow("counting down")
        << u"{3..1}"_qs << d << none << QStringList{u"3"_qs, u"2"_qs, u"1"_qs};
    QTest::newRow("months of a year")
        << u"{janvier..décembre}"_qs << d << none << monthsFrom(1, 12, false);
    // The capital of the first bound carries over to all the names, even though the second bound
    // is in lower case. September to June runs through the new year and gives 10 months.
    QTest::newRow("months over the new year")
        << u"{Septembre..juin}"_qs << d << none << monthsFrom(9, 10, true);
    QTest::newRow("list") << u"{Photos;Vidéos;Sons}"_qs << d << none
                          << QStringList{u"Photos"_qs, u"Vidéos"_qs, u"Sons"_qs};
    // The first repeat is the outer one: A goes through 1 and 2 before B starts.
    QTest::newRow("two repeats multiply")
        << u"{A;B}-{1..2}"_qs << d << none
        << QStringList{u"A-1"_qs, u"A-2"_qs, u"B-1"_qs, u"B-2"_qs};
    // {Type} reads the value that the repeat is currently on and is no second repeat, so two items
    // give two names and not four.
    QTest::newRow("bound list") << u"{type=Photos;Vidéos} ({Type})"_qs << d << none
                                << QStringList{u"Photos (Photos)"_qs, u"Vidéos (Vidéos)"_qs};
    // Doubled braces stand for single literal ones, so {{année}} keeps the word instead of
    // substituting the year.
    QTest::newRow("escapes") << u"{{année}} }}{{"_qs << d << none << QStringList{u"{année} }{"_qs};
    QTest::newRow("a single closing brace") << u"a}b"_qs << d << none << QStringList{u"a}b"_qs};
}

void VariablesTest::substitutions()
{
    QFETCH(QString, name);
    QFETCH(QDate, date);
    QFETCH(QStringList, values);
    QFETCH(QStringList, expected);

    const FilledLayout filled = fillOne(name, valuesOf(values, date));

    // This comparison comes before the access to roots()[0] below: it returns from the test on a
    // mismatch, and each row expects at least one name, so the root exists by then.
    QCOMPARE(rootNames(filled), expected);
    QVERIFY(filled.canRun());
    // A null note means that the name has neither an error nor an unknown token.
    QVERIFY(filled.noteOf(ItemKey::ofFolder(*filled.roots()[0])) == nullptr);
}

void VariablesTest::boundRepeatBelow()
{
    // In these outlines '+' marks a folder, '-' a file, and two more spaces of indent go one level
    // deeper.
    const Folders roots = testfiles::outlineTree({
        u"+Année {année scolaire}"_qs,
        u"  +{mois=09..06} - {Mois nom}"_qs,
        u"    -Relevé {mois}-{année}.txt"_qs,
        u"  +{n=1..2}"_qs,
        u"    +Groupe {n}"_qs,
        u"      -{mois nom}.txt"_qs,
    });

    const QStringList paths = pathsOf(FilledLayout::fill(roots, valuesOf({})));

    // One root, ten months with a folder and a file each, and two numbers with a folder, a group
    // folder and a file each: 27 paths. A parent comes right before its contents, so month k,
    // counted from 0, has its folder at 1 + 2k and its file one later: December is k = 3, at 7.
    QCOMPARE(paths.size(), 1 + 2 * 10 + 2 * 3);
    QCOMPARE(paths[0], u"Année 2026-2027/"_qs);
    QCOMPARE(paths[1], u"Année 2026-2027/09 - Septembre/"_qs);
    // {mois} takes the bound month, but {année} stays the year of the run date: the September file
    // says 2027 although the school year in the root's name starts in 2026.
    QCOMPARE(paths[2], u"Année 2026-2027/09 - Septembre/Relevé 09-2027.txt"_qs);
    QCOMPARE(paths[7], u"Année 2026-2027/12 - Décembre/"_qs);
    QCOMPARE(paths[9], u"Année 2026-2027/01 - Janvier/"_qs);
    QCOMPARE(paths[20], u"Année 2026-2027/06 - Juin/Relevé 06-2027.txt"_qs);
    // Outside the repeat that binds it, « {mois nom} » is the run's month again.
    QCOMPARE(paths.mid(21, 3),
             (QStringList{u"Année 2026-2027/1/"_qs, u"Année 2026-2027/1/Groupe 1/"_qs,
                          u"Année 2026-2027/1/Groupe 1/août.txt"_qs}));
    QCOMPARE(paths.last(), u"Année 2026-2027/2/Groupe 2/août.txt"_qs);
}

// A row with an error text must stop the run, while a row with only unknown tokens must still be
// allowed to run. In both cases the text that could not be substituted stays in the final name as
// written.
void VariablesTest::problems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("finalName");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("unknown");

    const QStringList none;
    QTest::newRow("unknown word") << u"Notes {brouillon}"_qs << none << u"Notes {brouillon}"_qs
                                  << QString() << QStringList{u"{brouillon}"_qs};
    // The unknown token does not stop the others in the same name: {année} is still substituted.
    QTest::newRow("typo") << u"{clinet} {année}"_qs << none << u"{clinet} 2027"_qs << QString()
                          << QStringList{u"{clinet}"_qs};
    QTest::newRow("unclosed brace")
        << u"Projet {saisie=Client"_qs << none << u"Projet {saisie=Client"_qs << QString()
        << QStringList{u"{saisie=Client"_qs};
    QTest::newRow("empty braces") << u"a{}b"_qs << none << u"a{}b"_qs << QString()
                                  << QStringList{u"{}"_qs};
    QTest::newRow("not a range") << u"{a..b}"_qs << none << u"{a..b}"_qs << QString()
                                 << QStringList{u"{a..b}"_qs};
    QTest::newRow("empty date format")
        << u"{date=}"_qs << none << u"{date=}"_qs << u"{date=} : format de date vide"_qs << none;
    QTest::newRow("empty label") << u"{saisie=}"_qs << none << u"{saisie=}"_qs
                                 << u"{saisie=} : libellé vide"_qs << none;
    QTest::newRow("input without a label")
        << u"{saisie}"_qs << none << u"{saisie}"_qs
        << u"{saisie} : « saisie » attend une valeur après « = »"_qs << none;
    QTest::newRow("choice without items")
        << u"{choix=Type}"_qs << none << u"{choix=Type}"_qs
        << u"{choix=Type} : aucun choix après « Type »"_qs << none;
    QTest::newRow("month out of range") << u"{mois=13..2}"_qs << none << u"{mois=13..2}"_qs
                                        << u"{mois=13..2} : les mois vont de 1 à 12"_qs << none;
    QTest::newRow("month list of no months") << u"{mois=a;b}"_qs << none << u"{mois=a;b}"_qs
                                             << u"{mois=a;b} : « a » n'est pas un mois"_qs << none;
    QTest::newRow("next with a bad width")
        << u"{suivant=abc}"_qs << none << u"{suivant=abc}"_qs
        << u"{suivant=abc} : « suivant » attend des zéros, comme {suivant=000}"_qs << none;
    QTest::newRow("keyword with a stray value") << u"{année=x}"_qs << none << u"{année=x}"_qs
                                                << u"{année=x} : valeur inattendue"_qs << none;
    QTest::newRow("too many values") << u"{1..20000}"_qs << none << u"{1..20000}"_qs
                                     << u"{1..20000} : plus de 10000 valeurs"_qs << none;
    QTest::newRow("missing value")
        << u"Client {saisie=Client}"_qs << none << u"Client {saisie=Client}"_qs
        << u"valeur manquante : Client"_qs << none;
    // The value is still put into the name, so the user can see what went wrong. Only a slash that
    // comes from a value is an error; one written in the name itself is accepted, as the
    // "Dossier/" row below shows.
    QTest::newRow("a slash from a value")
        << u"{saisie=Client}"_qs << QStringList{u"Client=a/b"_qs} << u"a/b"_qs
        << u"la valeur de « Client » contient « / »"_qs << none;
    QTest::newRow("a backslash from a value")
        << u"x {saisie=Client}"_qs << QStringList{u"Client=a\\b"_qs} << u"x a\\b"_qs
        << u"la valeur de « Client » contient « \\ »"_qs << none;
    // Both values are a single space. The final name is two spaces long, yet it counts as empty.
    QTest::newRow("empty final name")
        << u"{saisie=Client}{saisie=Suite}"_qs << QStringList{u"Client= "_qs, u"Suite= "_qs}
        << u"  "_qs << u"nom vide"_qs << none;
    // ".." would climb to the parent folder and has a message of its own, while "." in the next
    // rows is reported as an empty name.
    QTest::newRow("becomes ..") << u"{saisie=Client}"_qs << QStringList{u"Client=.."_qs} << u".."_qs
                                << u"le nom sort de son dossier"_qs << none;
    QTest::newRow("becomes .") << u"{saisie=Client}"_qs << QStringList{u"Client=."_qs} << u"."_qs
                               << u"nom vide"_qs << none;
    QTest::newRow(". below a folder")
        << u"Dossier/{saisie=Client}"_qs << QStringList{u"Client=."_qs} << u"Dossier/."_qs
        << u"nom vide"_qs << none;
    // 252 letters and the 4 bytes of ".txt" make 256, one more than the limit.
    QTest::newRow("over 255 bytes")
        << u"{saisie=Client}.txt"_qs << QStringList{u"Client="_qs + QString(252, u'a')}
        << QString(252, u'a') + u".txt"_qs << failureReason(CreationError::nameTooLong) << none;
    QTest::newRow("Windows device name") << u"{saisie=Client}"_qs << QStringList{u"Client=CON"_qs}
                                         << u"CON"_qs << u"nom refusé par Windows"_qs << none;
    QTest::newRow("trailing dot") << u"{saisie=Client}."_qs << QStringList{u"Client=a"_qs}
                                  << u"a."_qs << u"nom refusé par Windows"_qs << none;
}

void VariablesTest::problems()
{
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    QFETCH(QString, finalName);
    QFETCH(QString, error);
    QFETCH(QStringList, unknown);

    const FilledLayout filled = fillOne(name, valuesOf(values));

    QCOMPARE(rootNames(filled), QStringList{finalName});
    // Notes are looked up by the filled copy, not by the written folder.
    const FillNote* note = filled.noteOf(ItemKey::ofFolder(*filled.roots()[0]));
    QVERIFY(note);
    QCOMPARE(note->error ? note->error->text() : QString(), error);
    QCOMPARE(note->unknownTokens, unknown);
    // Only an error blocks the run; an unknown token alone leaves canRun() true.
    QCOMPARE(filled.canRun(), error.isEmpty());
    if (!error.isEmpty()) {
        // With a single root there is exactly one error, and its path is the final name, since the
        // root has no parent to put before it.
        QCOMPARE(filled.errors().size(), std::size_t(1));
        QCOMPARE(filled.errors()[0].path, finalName);
        QCOMPARE(filled.errors()[0].reason(), error);
    }
}

void VariablesTest::nextNumber_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // Entries ending in '/' become folders on disk and the others empty files. "Devis 050",
    // "Facture 01a" and "Facture 099 bis" are there to be left out when the name is just "Facture
    // " and a number.
    const QStringList invoices = {u"Facture 001/"_qs,   u"Facture 042/"_qs, u"Facture 7/"_qs,
                                  u"Devis 050/"_qs,     u"Facture 01a/"_qs, u"Facture 099 bis/"_qs,
                                  u"facture 040.pdf"_qs};
    // The highest matching number is 42, so the next is 043. The free numbers between 7 and 42 are
    // not reused.
    QTest::newRow("highest plus one, gaps kept")
        << invoices << u"Facture {suivant=000}"_qs << u"Facture 043"_qs;
    QTest::newRow("no minimum width") << invoices << u"Facture {suivant}"_qs << u"Facture 43"_qs;
    // Text after the token must match too: only "Facture 099 bis" fits here, and 99 + 1 = 100.
    QTest::newRow("text after the number")
        << invoices << u"Facture {suivant=000} bis"_qs << u"Facture 100 bis"_qs;
    // With no matching entry the count starts at 1, padded to the two zeros given.
    QTest::newRow("none yet") << invoices << u"Avoir {suivant=00}"_qs << u"Avoir 01"_qs;
    QTest::newRow("empty folder") << QStringList() << u"{suivant}"_qs << u"1"_qs;
    // {année} is substituted before the disk is searched, so "2027-003" matches and leads to 004.
    QTest::newRow("after other tokens")
        << QStringList{u"2027-003/"_qs} << u"{année}-{suivant=000}"_qs << u"2027-004"_qs;
}

void VariablesTest::nextNumber()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString& entry : onDisk)
        QVERIFY(entry.endsWith(u'/') ? QDir(dir.path()).mkpath(entry)
                                     : testfiles::writeFile(dir.filePath(entry), {}));

    // The temporary folder is passed as the chosen directory, which is where {suivant} looks for
    // existing numbers.
    const FilledLayout filled = fillOne(name, valuesOf({}, runDate, dir.path()));

    QCOMPARE(rootNames(filled), QStringList{expected});
}

void VariablesTest::parentNames()
{
    QTemporaryDir dir;
    // This folder is never created: {parent} in a root needs only the last part of the chosen
    // directory's path.
    const QString chosen = dir.filePath(u"Clients 2027"_qs);
    const Folders roots = testfiles::outlineTree({
        u"+{parent} - {saisie=Client}"_qs,
        u"  +Factures de {parent}"_qs,
        u"    -{parent}.txt"_qs,
        u"  +a/b"_qs,
        u"    +{parent}"_qs,
    });

    // {parent} takes the parent's final name, not its written one, so names build up level by
    // level: the file repeats "Factures de Clients 2027 - Dupont". Below "a/b", which stands for
    // two folders, the parent is the last part, "b".
    const QStringList paths =
        pathsOf(FilledLayout::fill(roots, valuesOf({u"Client=Dupont"_qs}, runDate, chosen)));

    QCOMPARE(paths,
             (QStringList{u"Clients 2027 - Dupont/"_qs,
                          u"Clients 2027 - Dupont/Factures de Clients 2027 - Dupont/"_qs,
                          u"Clients 2027 - Dupont/Factures de Clients 2027 - Dupont/"
                          u"Factures de Clients 2027 - Dupont.txt"_qs,
                          u"Clients 2027 - Dupont/a/b/"_qs, u"Clients 2027 - Dupont/a/b/b/"_qs}));
}

void VariablesTest::questions()
{
    Folders roots = testfiles::outlineTree({
        u"+Tournage"_qs,
        u"  +Vidéos"_qs,
        u"    -plan.txt"_qs,
        u"  +Photos"_qs,
        u"  +Sons"_qs,
    });
    // Questions are set directly on the folders, on Vidéos and Sons; Photos has none and is kept
    // whatever the answers.
    roots[0]->subfolders[0]->question = "Avec vidéos ?";
    roots[0]->subfolders[2]->question = "Avec son ?";
    FillValues values = valuesOf({});
    // Answers are keyed by the folded question, so this spelling still matches "Avec vidéos ?".
    // Answering no removes the folder together with plan.txt inside it.
    values.answers.insert(FoldedText::fold(u"avec VIDEOS ?"), false);

    const QStringList paths = pathsOf(FilledLayout::fill(roots, values));

    QCOMPARE(paths, (QStringList{u"Tournage/"_qs, u"Tournage/Photos/"_qs, u"Tournage/Sons/"_qs}));
    // A question without an answer counts as yes: all five items come back. Sons already showed
    // this above, as its question was never answered.
    values.answers.clear();
    QCOMPARE(pathsOf(FilledLayout::fill(roots, values)).size(), 5);
}

void VariablesTest::formFields()
{
    Folders roots = testfiles::outlineTree({
        u"+{saisie=Client} {1..3}"_qs,
        u"  +{choix=Type=Photo;Vidéo}"_qs,
        u"    -{Saisie=client}.txt"_qs,
        u"  +{mois=1..2} {mois nom}"_qs,
        u"  +Vidéos"_qs,
        u"+{saisie=Sujet=Mariage}"_qs,
    });
    roots[0]->subfolders[2]->question = "Avec vidéos ?";

    // Fields are gathered from the written tree before anything is filled, in the order in which
    // the tree is read.
    const FormFields asked = FormFields::of(roots);

    QStringList seen;
    for (const FormField& field : asked.fields)
        seen << QString::number(int(field.kind)) + u':' + field.label + u':' + field.fallback;
    // The leading number is the field's kind: 0 for an input, 1 for a choice, 2 for a folder's
    // question. {Saisie=client} adds no field, because its folded label equals that of "Client",
    // whose first spelling is kept. A choice's fallback is its first item.
    QCOMPARE(seen, (QStringList{u"0:Client:"_qs, u"1:Type:Photo"_qs, u"2:Avec vidéos ?:"_qs,
                                u"0:Sujet:Mariage"_qs}));
    // The months of a bound repeat are no date of the run.
    QVERIFY(!asked.usesDate);
    QVERIFY(asked.needsForm());
    // An unbound {mois} does read the run date, and so does a date token in a file name further
    // down. Repeats and {parent} ask nothing of the user.
    QVERIFY(FormFields::of(testfiles::outlineTree({u"+{mois}"_qs})).usesDate);
    QVERIFY(FormFields::of(testfiles::outlineTree({u"+a"_qs, u"  -{date=AA}"_qs})).usesDate);
    QVERIFY(
        !FormFields::of(testfiles::outlineTree({u"+{1..3}"_qs, u"  -{parent}"_qs})).needsForm());
}

void VariablesTest::sourcesOfCopies()
{
    const Folders roots = testfiles::outlineTree({
        u"+Projet"_qs,
        u"  +{1..3}"_qs,
        u"    -a.txt"_qs,
        u"    -{x;y}.txt"_qs,
    });
    // `roots` must outlive the comparisons below, which use the written folders to form the
    // expected keys.
    const FilledLayout filled = FilledLayout::fill(roots, valuesOf({}));

    const FolderStructure& project = *filled.roots()[0];
    QCOMPARE(filled.sourceOf(ItemKey::ofFolder(project)), ItemKey::ofFolder(*roots[0]));
    const FolderStructure& written = *roots[0]->subfolders[0];
    for (const auto& copy : project.subfolders) {
        QCOMPARE(filled.sourceOf(ItemKey::ofFolder(*copy)), ItemKey::ofFolder(written));
        // Checked before the keys below, so that index 2 exists. Files repeat as folders do:
        // {x;y}.txt is written file 1 and yields copies 1 and 2, which is why copy 2 leads back to
        // 1.
        QCOMPARE(copy->files, (std::vector<std::string>{"a.txt", "x.txt", "y.txt"}));
        QCOMPARE(filled.sourceOf(ItemKey::ofFile(*copy, 0)), ItemKey::ofFile(written, 0));
        QCOMPARE(filled.sourceOf(ItemKey::ofFile(*copy, 2)), ItemKey::ofFile(written, 1));
    }
}

// A check counts the copies, and marks each item as written with the worst of its copies.
void VariablesTest::planOfTheWrittenItems()
{
    QTemporaryDir dir;
    // On disk, 2 is already a folder, while 3 is a file and so stands in the way of the folder of
    // that name.
    QVERIFY(QDir(dir.path()).mkpath(u"Projet/2"_qs));
    QVERIFY(testfiles::writeFile(dir.filePath(u"Projet/3"_qs), "un fichier"));
    const Folders roots = testfiles::outlineTree({
        u"+Projet"_qs,
        u"  +{1..4}"_qs,
        u"  +{clinet}"_qs,
        u"  +{saisie=Client}"_qs,
    });
    FillValues values = valuesOf({u"Client=a/b"_qs});
    values.chosenDirectory = dir.path();

    // The filled layout is a temporary that ends with this statement. The plan is then searched
    // with keys of the written folders, which `roots` keeps alive.
    const Plan plan = Plan::check(FilledLayout::fill(roots, values), dir.path());

    const PlanTotals totals = plan.totals();
    QCOMPARE(totals.newItems, 3); // 1, 4 and {clinet}
    QCOMPARE(totals.present, 2);  // Projet and 2
    QCOMPARE(totals.blocked, 2);  // 3, a file, and a/b
    // The four copies are new, present, blocked and new. The written item {1..4} takes the worst,
    // so it shows the path and status of copy 3.
    const PlanItem* repeated = plan.find(ItemKey::ofFolder(*roots[0]->subfolders[0]));
    QVERIFY(repeated);
    QCOMPARE(repeated->path, dir.path() + u"/Projet/3"_qs);
    QCOMPARE(repeated->status, PlanStatus::Blocked);
    const PlanItem* unknown = plan.find(ItemKey::ofFolder(*roots[0]->subfolders[1]));
    QVERIFY(unknown);
    // An unknown token is only a warning: the folder is still to be created, under its literal
    // name.
    QCOMPARE(Plan::details(*unknown),
             u"sera créé ; {clinet} n'est pas une variable connue : le nom sera créé tel quel"_qs);
    const PlanItem* broken = plan.find(ItemKey::ofFolder(*roots[0]->subfolders[2]));
    QVERIFY(broken);
    QCOMPARE(broken->status, PlanStatus::Blocked);
    QCOMPARE(broken->reason, u"la valeur de « Client » contient « / »"_qs);
}

// Repeats that would multiply into too many items are refused before they are made.
void VariablesTest::repeatsPastTheLimit()
{
    // Each repeat stays within the limit of 10000 values on its own, but together they would make
    // 9999 × 9999 = 99,980,001 names.
    const FilledLayout filled = fillOne(u"{1..9999}-{1..9999}"_qs, valuesOf({}));

    QVERIFY(filled.isTooLarge());
    QVERIFY(!filled.canRun());
    // Nothing is kept of a layout that is too large, so roots()[0] must not be read here as the
    // other tests do.
    QVERIFY(filled.roots().empty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(VariablesTest)
#include "tst_variables.moc"
