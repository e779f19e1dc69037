/*
 * Fills a folder layout from a CSV table, one tree per row, and compares the result with expected
 * paths or French messages. The tests share one layout, built by clientLayout, except the one on
 * plain roots, which makes its own. treesOf parses the text and fills the layout. outcomesOf then
 * flattens the rows into strings, taking the roots out of the trees as it does so, so a test that
 * also needs the ignored columns or the totals reads them first.
 */
#include "../support/TestFiles.h"
#include "layout/base/FoldedText.h"
#include "layout/base/InputError.h"
#include "layout/filling/ManyTrees.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// A client's folder named after a row, with an optional folder and a label that has a default.
Folders clientLayout()
{
    Folders roots = testfiles::outlineTree({
        u"+{saisie=Client} {choix=Type=Photo;Vidéo}"_qs,
        u"  +{saisie=Ville=Paris}"_qs,
        u"  +Vidéos"_qs,
        u"  -notes.txt"_qs,
    });
    // The index counts subfolders in outline order: 0 is the town, 1 is Vidéos. A folder added
    // above Vidéos would move the question to another one.
    roots[0]->subfolders[1]->question = "Avec vidéos ?";
    return roots;
}

// Pairs are written « label=value » and split at the first equals sign, so a value may hold
// others.
FillValues baseValues(const QStringList& pairs = {}, const QString& directory = {})
{
    FillValues values;
    // A fixed date keeps results from depending on the day the tests run.
    values.date = QDate(2027, 8, 4);
    values.chosenDirectory = directory;
    for (const QString& pair : pairs) {
        const qsizetype at = pair.indexOf(u'=');
        // Keys are folded, so « client=Durand » reaches the label « Client ».
        values.values.insert(FoldedText::fold(pair.left(at)), pair.mid(at + 1));
    }
    return values;
}

// An InputError raised for a bad table goes through to the test.
ManyTrees treesOf(const QString& csv, const FillValues& base = baseValues())
{
    return ManyTrees::fill(clientLayout(), ValueTable::fromText(csv), base);
}

// Each row as « line: paths » or « line: problems ».
QStringList outcomesOf(ManyTrees& trees)
{
    QStringList outcomes;
    // There is a slot for rows in error too, so that rowOfRoot can be used directly as an index.
    std::vector<QStringList> paths(trees.rows().size());
    ManyTreesRun run = trees.takeRun(true);
    for (std::size_t i = 0; i < run.roots.size(); ++i) {
        Folders one;
        // pathsOf takes a list, so the root is moved into a list of one. That leaves run.roots[i]
        // moved from.
        one.push_back(std::move(run.roots[i]));
        paths[run.rowOfRoot[i]] << testfiles::pathsOf(one);
    }
    for (std::size_t i = 0; i < trees.rows().size(); ++i) {
        const RowTrees& row = trees.rows()[i];
        // The text goes in last, so a percent sign in a path is not taken for a place to fill.
        // Lines count the header as 1, so the first row is told as 2.
        outcomes << QStringLiteral("%1: %2").arg(row.line).arg(
            (row.inError() ? row.problems : paths[i]).join(u", "));
    }
    return outcomes;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot ending in _data with the one of the
// same name. A new table must keep that suffix.
class ManyTreesTest : public QObject
{
    Q_OBJECT

private slots:
    void fillsOneTreePerRow_data();
    void fillsOneTreePerRow();
    void readsAnswers_data();
    void readsAnswers();
    void runsTheRowsKeptInOrder();
    void leavesAsidePlainRootsAndTellsExistingOnes();
    void refusesTwoColumnsForOneLabel();
    void aControlCharacterInACellIsToldInFrench();
    void namesAFewIgnoredColumnsAndCountsTheRest_data();
    void namesAFewIgnoredColumnsAndCountsTheRest();
    void stopsBetweenRows();
};

void ManyTreesTest::fillsOneTreePerRow_data()
{
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QStringList>("ignored");

    // Paths are expected parent first, in outline order, with a slash after folders.
    const QString dupont = u"Dupont Vidéo/, Dupont Vidéo/Sète/, Dupont Vidéo/Vidéos/, "
                           "Dupont Vidéo/notes.txt"_qs;
    QTest::newRow("header in other case and accents")
        << u"CLIENT;type;VILLE;avec videos ?\nDupont;Vidéo;Sète;oui\n"_qs << QStringList()
        << QStringList{u"2: "_qs + dupont} << QStringList();
    // A column that is present wins even when its cell is empty: Lyon and Vidéo are passed over
    // for the layout's Paris and Photo.
    QTest::newRow("empty cells take the defaults, whatever --valeur says")
        << u"Client,Type,Ville\nMartin,,\n"_qs << QStringList{u"Ville=Lyon"_qs, u"Type=Vidéo"_qs}
        << QStringList{u"2: Martin Photo/, Martin Photo/Paris/, Martin Photo/Vidéos/, "
                       "Martin Photo/notes.txt"_qs}
        << QStringList();
    // Son is not among the choices listed for Type, yet it is taken as it stands.
    QTest::newRow("a label without a column takes the base value")
        << u"Type\nSon\n"_qs << QStringList{u"client=Durand"_qs}
        << QStringList{u"2: Durand Son/, Durand Son/Paris/, Durand Son/Vidéos/, "
                       "Durand Son/notes.txt"_qs}
        << QStringList();
    QTest::newRow("missing column: a missing value on each row")
        << u"Type\nSon\nPhoto\n"_qs << QStringList()
        << QStringList{u"2: valeur manquante : Client"_qs, u"3: valeur manquante : Client"_qs}
        << QStringList();
    // Durand does not fill the gap, since the Client column exists; with no default either, the
    // row is in error.
    QTest::newRow("empty cell without default")
        << u"Client;Type\n;Son\n"_qs << QStringList{u"Client=Durand"_qs}
        << QStringList{u"2: valeur manquante : Client"_qs} << QStringList();
    // A column with an empty heading is told by its position, counted from 1.
    QTest::newRow("extra columns are left aside")
        << u"Client;Remarque;;Type\nDupont;à rappeler;x;Photo\n"_qs << QStringList()
        << QStringList{u"2: Dupont Photo/, Dupont Photo/Paris/, Dupont Photo/Vidéos/, "
                       "Dupont Photo/notes.txt"_qs}
        << QStringList{u"Remarque"_qs, u"colonne 3"_qs};
    // The first row keeps the folder and the later one is in error, quoted in its own spelling.
    QTest::newRow("two rows, one folder, as Windows compares names")
        << u"Client;Type\nDupont;Son\nMartin;Son\ndupont;SON\n"_qs << QStringList()
        << QStringList{u"2: Dupont Son/, Dupont Son/Paris/, Dupont Son/Vidéos/, "
                       "Dupont Son/notes.txt"_qs,
                       u"3: Martin Son/, Martin Son/Paris/, Martin Son/Vidéos/, "
                       "Martin Son/notes.txt"_qs,
                       u"4: même dossier que la ligne 2 : dupont SON"_qs}
        << QStringList();
    // The slash would turn one folder name into two levels, so the row is refused and the label at
    // fault named.
    QTest::newRow("a name that cannot be made")
        << u"Client;Ville\nDupont;Paris/Nord\n"_qs << QStringList()
        << QStringList{u"2: nom impossible : Dupont Photo/Paris/Nord — la valeur de « Ville » "
                       "contient « / »"_qs}
        << QStringList();
}

void ManyTreesTest::fillsOneTreePerRow()
{
    QFETCH(QString, csv);
    QFETCH(QStringList, base);
    QFETCH(QStringList, outcomes);
    QFETCH(QStringList, ignored);
    ManyTrees trees = treesOf(csv, baseValues(base));
    QCOMPARE(trees.ignoredColumns(), ignored);
    QCOMPARE(outcomesOf(trees), outcomes);
}

void ManyTreesTest::readsAnswers_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("outcome");

    const QString with = u"2: A Photo/, A Photo/Paris/, A Photo/Vidéos/, A Photo/notes.txt"_qs;
    const QString without = u"2: A Photo/, A Photo/Paris/, A Photo/notes.txt"_qs;
    for (const QString& yes : {u"oui"_qs, u"OUI"_qs, u"x"_qs, u"X"_qs, u"1"_qs, u" Vrai "_qs})
        QTest::addRow("yes: %s", qPrintable(yes)) << yes << with;
    for (const QString& no : {u"non"_qs, u"Non"_qs, u"0"_qs, u"FAUX"_qs})
        QTest::addRow("no: %s", qPrintable(no)) << no << without;
    // As the form's box, ticked until it is unticked.
    QTest::newRow("empty: the default, yes") << u""_qs << with;
    // A cell of spaces counts as empty, not as a wrong answer.
    QTest::newRow("blank: the default, yes") << u"  "_qs << with;
    QTest::newRow("neither")
        << u"peut-être"_qs
        << u"2: « Avec vidéos ? » se répond par oui ou non, pas « peut-être »"_qs;
}

void ManyTreesTest::readsAnswers()
{
    QFETCH(QString, cell);
    QFETCH(QString, outcome);
    // The heading lacks the question mark of « Avec vidéos ? » and still matches it.
    ManyTrees trees = treesOf(u"Client;Avec vidéos\nA;"_qs + cell + u'\n');
    QCOMPARE(outcomesOf(trees), QStringList{outcome});
}

// A caller leaves out the rows in error and runs the others as one list, in row order.
void ManyTreesTest::runsTheRowsKeptInOrder()
{
    ManyTrees trees = treesOf(u"Client;Avec vidéos\nB;non\n;oui\nA;oui\n"_qs);
    const ManyTreesTotals totals = trees.totals();
    // The row in error counts here but adds nothing below: B gives 2 folders and 1 file, A gives 3
    // and 1, hence 5 and 2.
    QCOMPARE(totals.rows, 3);
    QCOMPARE(totals.rowsInError, 1);
    QCOMPARE(totals.folders, 5);
    QCOMPARE(totals.files, 2);
    const ManyTreesRun run = trees.takeRun();
    QCOMPARE(run.rows, 2u);
    QCOMPARE(
        testfiles::pathsOf(run.roots),
        (QStringList{u"B Photo/"_qs, u"B Photo/Paris/"_qs, u"B Photo/notes.txt"_qs, u"A Photo/"_qs,
                     u"A Photo/Paris/"_qs, u"A Photo/Vidéos/"_qs, u"A Photo/notes.txt"_qs}));
    // These are indexes into rows(), counted from 0 with the row in error included, so A is 2 and
    // not 1.
    QCOMPARE(run.rowOfRoot, (std::vector<std::size_t>{0, 2}));
}

// Rows that share a root written plain go into it together; a root already on the disk is told,
// not refused.
void ManyTreesTest::leavesAsidePlainRootsAndTellsExistingOnes()
{
    QTemporaryDir directory;
    QVERIFY(QDir(directory.path()).mkdir(u"Clients"_qs));
    const Folders layout = testfiles::outlineTree({u"+Clients"_qs, u"  +{saisie=Client}"_qs});
    ManyTrees trees = ManyTrees::fill(layout, ValueTable::fromText(u"Client\nA\nB\n"_qs),
                                      baseValues({}, directory.path()));
    // Both rows make « Clients », but its name holds no field, so the second is not refused as a
    // duplicate folder.
    QCOMPARE(trees.totals().rowsInError, 0);
    for (const RowTrees& row : trees.rows()) {
        QCOMPARE(row.rootNames, QStringList{u"Clients"_qs});
        QCOMPARE(row.existing, QStringList{u"Clients"_qs});
    }
}

void ManyTreesTest::refusesTwoColumnsForOneLabel()
{
    try {
        treesOf(u"Client;Type;client\nA;Son;B\n"_qs);
        // QFAIL returns from the test, so reaching it means no exception was thrown.
        QFAIL("the table was taken");
    } catch (const InputError& error) {
        QCOMPARE(error.message(),
                 u"Table refusée : les colonnes 1 et 3 donnent toutes deux « Client »"_qs);
    }
}

namespace
{

// Kept outside the class because a Qt message handler is a plain function and cannot capture
// anything.
QStringList logged;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged << message;
}

} // namespace

// A NUL in a cell makes a name no system takes: the row says why in French, and nothing asks Qt
// about such a path, which would answer with an English warning of its own.
void ManyTreesTest::aControlCharacterInACellIsToldInFrench()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);

    ManyTrees trees =
        treesOf(u"Client\nab"_qs + QChar::Null + u"cd\n"_qs, baseValues({}, directory.path()));

    // The handler is put back before the comparisons, because a failing QCOMPARE returns at once
    // and would leave it installed for later tests.
    qInstallMessageHandler(previous);
    QCOMPARE(outcomesOf(trees),
             QStringList{u"2: nom impossible : ab"_qs + QChar::Null +
                         u"cd Photo — nom contenant un caractère de contrôle"_qs});
    QCOMPARE(logged, QStringList());
}

void ManyTreesTest::namesAFewIgnoredColumnsAndCountsTheRest_data()
{
    QTest::addColumn<int>("ignored");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << u"Colonne ignorée : c1"_qs;
    // Up to four columns are named in full. From five on, three are named and the rest counted, 5
    // - 3 = 2, so the count is never a lone one.
    QTest::newRow("four, all named") << 4 << u"Colonnes ignorées : c1, c2, c3, c4"_qs;
    QTest::newRow("five") << 5 << u"Colonnes ignorées : c1, c2, c3 et 2 autres"_qs;
    QTest::newRow("a million") << 1000000 << u"Colonnes ignorées : c1, c2, c3 et 999 997 autres"_qs;
}

void ManyTreesTest::namesAFewIgnoredColumnsAndCountsTheRest()
{
    QFETCH(int, ignored);
    QFETCH(QString, line);
    QString header = u"Client;Type"_qs;
    QString row = u"Dupont;Photo"_qs;
    for (int i = 1; i <= ignored; ++i) {
        header += u";c"_qs + QString::number(i);
        row += u";x"_qs;
    }
    const ManyTrees trees = treesOf(header + u'\n' + row + u'\n');
    // The list keeps every ignored column; the line alone is shortened.
    QCOMPARE(trees.ignoredColumns().size(), qsizetype(ignored));
    QCOMPARE(trees.ignoredColumnsLine(), line);
    QCOMPARE(trees.totals().rowsInError, 0);
}

// Filling in is told of each row as it goes, and stops at the row it is told to.
void ManyTreesTest::stopsBetweenRows()
{
    const ValueTable table =
        ValueTable::fromText(u"Client;Type\n"_qs + u"Dupont;Photo\n"_qs.repeated(1000));
    QList<qint64> told;
    const ManyTrees trees =
        ManyTrees::fill(clientLayout(), table, baseValues(), [&told](qint64 rows) {
            // The count includes the row just filled: 1 < 2 goes on, 2 < 2 stops. The second row
            // is kept, so two of the thousand remain.
            told << rows;
            return rows < 2;
        });
    QCOMPARE(told, (QList<qint64>{1, 2}));
    QCOMPARE(trees.rows().size(), std::size_t(2));
}

// No display is needed to run these tests. The moc file is included below because the Q_OBJECT
// class is declared in a source file.
QTEST_GUILESS_MAIN(ManyTreesTest)
#include "tst_manytrees.moc"
