/*
 * Compares layouts with folders made in a temporary directory, and writes reports as CSV. Layouts
 * come from outline lines and disks from lists of paths; a report is flattened to lines of tree,
 * kind, path and name on the disk, and their order counts. One comparison looks for the layout's
 * roots in the chosen folder, the other sets each subfolder against the root it fits. An empty
 * optional stands for a cancelled comparison, while an unreadable folder throws InputError. The
 * CSV tests fill their reports by hand and need no layout.
 */
#include "../support/ComparisonLines.h"
#include "../support/TestFiles.h"
#include "layout/base/FoldedText.h"
#include "layout/base/InputError.h"
#include "layout/compare/ComparisonCsv.h"
#include "layout/compare/LayoutComparison.h"
#include "layout/filling/FilledLayout.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Builds the values from "label=text" pairs, on a fixed date so that results do not depend on the
// day of the run.
FillValues valuesOf(const QStringList& pairs)
{
    FillValues values;
    values.date = QDate(2026, 3, 9);
    for (const QString& pair : pairs) {
        // Cuts at the first equals sign: "Année=2025" gives the folded label and 2025, and a later
        // sign stays in the value. Without one, indexOf gives -1 and the whole string becomes both
        // label and value.
        const qsizetype at = pair.indexOf(u'=');
        values.values.insert(FoldedText::fold(pair.left(at)), pair.mid(at + 1));
    }
    return values;
}

} // namespace

class LayoutComparisonTest : public QObject
{
    Q_OBJECT

private slots:
    void differences_data();
    void differences();
    void eachSubfolder();
    void progressAndCancel();
    void unreadableChosenFolder();
    void csvReport();
    void csvReportKeepsFormulasAsText_data();
    void csvReportKeepsFormulasAsText();
};

void LayoutComparisonTest::differences_data()
{
    QTest::addColumn<QStringList>("layout");
    // A path ending in a slash is made as a folder, any other as a file.
    QTest::addColumn<QStringList>("disk");
    QTest::addColumn<QStringList>("expected");

    const QStringList projet = {"+Projet",   "  +Docs",      "    -a.txt",
                                "  +Photos", "  -notes.txt", "  -plan.txt"};
    QTest::newRow("everything there")
        << projet
        << QStringList{"Projet/Docs/a.txt", "Projet/Photos/", "Projet/notes.txt", "Projet/plan.txt"}
        << QStringList{};
    // Sous is reported without the x.txt and y inside it. Lines follow the layout's order, with a
    // folder's extras after its expected entries: Sous comes before Photos, and extra.txt last.
    QTest::newRow("each kind, an extra folder once")
        << projet << QStringList{"Projet/Docs/",       "Projet/Photos",    "Projet/notes.txt/",
                                 "Projet/plan.txt",    "Projet/extra.txt", "Projet/Docs/Sous/x.txt",
                                 "Projet/Docs/Sous/y/"}
        << QStringList{"Projet | manquant | Projet/Docs/a.txt | ",
                       "Projet | en trop | Projet/Docs/Sous | ",
                       "Projet | fichier au lieu d'un dossier | Projet/Photos | ",
                       "Projet | dossier au lieu d'un fichier | Projet/notes.txt | ",
                       "Projet | en trop | Projet/extra.txt | "};
    // The folder matched under another case is still entered; paths keep the layout's names and
    // the last field gives the disk's.
    QTest::newRow("case only, and inside a folder named otherwise")
        << QStringList{"+Classe", "  +Élèves", "    -Liste.txt"}
        << QStringList{"Classe/élèves/liste.txt"}
        << QStringList{"Classe | nom différent (casse ou accents) | Classe/Élèves | élèves",
                       "Classe | nom différent (casse ou accents) | Classe/Élèves/Liste.txt | "
                       "liste.txt"};
    QTest::newRow("accents only, the root's too")
        << QStringList{"+Année", "  -Élèves.txt"} << QStringList{"Annee/eleves.txt"}
        << QStringList{"Année | nom différent (casse ou accents) | Année | Annee",
                       "Année | nom différent (casse ou accents) | Année/Élèves.txt | eleves.txt"};
    QTest::newRow("spaces keep names apart")
        << QStringList{"+R", "  -a b.txt"} << QStringList{"R/a  b.txt", "R/ab.txt"}
        << QStringList{"R | manquant | R/a b.txt | ", "R | en trop | R/a  b.txt | ",
                       "R | en trop | R/ab.txt | "};
#ifndef Q_OS_WIN // two names that differ only by case cannot stand side by side there
    // Each expected name is on the disk with the wrong kind. Pairing by kind first gives two
    // differences of case instead of two wrong kinds.
    QTest::newRow("the exact name before another case, the kind before the name")
        << QStringList{"+R", "  +docs", "  -Docs"} << QStringList{"R/Docs/", "R/docs"}
        << QStringList{"R | nom différent (casse ou accents) | R/docs | Docs",
                       "R | nom différent (casse ou accents) | R/Docs | docs"};
#endif
    // The a.txt expected inside is not reported missing as well: the wrong kind gives one line for
    // the whole folder.
    QTest::newRow("a file of another case where a folder is expected")
        << QStringList{"+R", "  +Docs", "    -a.txt"} << QStringList{"R/docs"}
        << QStringList{"R | fichier au lieu d'un dossier | R/Docs | docs"};
    QTest::newRow("a missing root once; what stands beside the roots left aside")
        << QStringList{"+A", "  -a.txt", "+B", "  +b"} << QStringList{"B/b/", "Autre/x", "y.txt"}
        << QStringList{"A | manquant | A | "};
}

void LayoutComparisonTest::differences()
{
    QFETCH(QStringList, layout);
    QFETCH(QStringList, disk);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    testfiles::makeOnDisk(dir.path(), disk);
    // Listed again at the end: comparing must leave the disk as it was.
    const QStringList before = testfiles::entriesBelow(dir.path());
    const std::atomic<bool> cancelled{false};

    const auto report =
        LayoutComparison::compare(testfiles::outlineTree(layout), dir.path(), {}, cancelled);

    QVERIFY(report.has_value());
    QCOMPARE(testfiles::linesOf(*report), expected);
    QCOMPARE(report->matches(), expected.isEmpty());
    QCOMPARE(report->totals().total(), expected.size());
    QCOMPARE(testfiles::entriesBelow(dir.path()), before);
}

// Each subfolder is matched to a root, whose label takes its value from the subfolder's name:
// "Client Dupont" gives Dupont for Nom, so "Factures Dupont" is expected inside.
void LayoutComparisonTest::eachSubfolder()
{
    const Folders layout = testfiles::outlineTree({
        "+Client {saisie=Nom}",
        "  +Factures {saisie=Nom}",
        "  +{saisie=Année}",
        "  -Contrat.txt",
        "+Archives {AAAA}",
        "  +{choix=Type=Photo;Vidéo}",
    });
    QTemporaryDir dir;
    // "archives 2019" fits the second root despite its case and the year 2026 in the values, and
    // Photo is accepted with no value for Type. notes.txt is a file, so it makes no tree.
    testfiles::makeOnDisk(dir.path(),
                          {"Client Dupont/Factures Dupont/", "Client Dupont/2025/",
                           "Client Dupont/Contrat.txt", "Client Martin/Factures Martin/",
                           "Client Martin/2025/", "Client Martin/Devis.txt", "archives 2019/Photo/",
                           "Divers/", "notes.txt"});
    const std::atomic<bool> cancelled{false};

    const auto report = LayoutComparison::compareEachSubfolder(layout, valuesOf({"Année=2025"}),
                                                               dir.path(), {}, cancelled);

    QVERIFY(report.has_value());
    QCOMPARE(testfiles::linesOf(*report),
             (QStringList{"Client Martin | manquant | Client Martin/Contrat.txt | ",
                          "Client Martin | en trop | Client Martin/Devis.txt | ",
                          "Divers | ne correspond à aucun dossier du modèle | Divers | "}));
    QCOMPARE(report->trees.size(), std::size_t(4));
    QCOMPARE(report->trees[0].counts.summary(), QString("aucune différence"));
    // Index 2 is Client Martin when names are sorted without regard to case, after archives 2019
    // and Client Dupont; with capitals first it would be at 1.
    QCOMPARE(report->trees[2].counts.summary(), QString("2 différences : 1 manquant, 1 en trop"));
    QCOMPARE(
        report->totals().summary(),
        QString(
            "3 différences : 1 manquant, 1 en trop, 1 ne correspond à aucun dossier du modèle"));
    // The root's own label comes from each subfolder's name; the one below does not.
    QCOMPARE(LayoutComparison::labelsLeftOpen(layout, valuesOf({})), QStringList{"Année"});
}

// Cancelled from the progress, once the first folder of 1,000 files has been read: the second
// is not read, and nothing is given.
void LayoutComparisonTest::progressAndCancel()
{
    QTemporaryDir dir;
    QStringList disk;
    for (int i = 0; i < 1000; ++i)
        disk << QString("R/a/%1.txt").arg(i) << QString("R/b/%1.txt").arg(i);
    testfiles::makeOnDisk(dir.path(), disk);
    const Folders layout = testfiles::outlineTree({"+R", "  +a", "  +b"});
    std::atomic<bool> cancelled{false};
    QList<qint64> reported;
    // Runs within compare and sets the very flag compare was given, so the atomic is not const
    // here.
    const auto progress = [&](qint64 entriesRead) {
        reported << entriesRead;
        cancelled = true;
    };

    QVERIFY(!LayoutComparison::compare(layout, dir.path(), progress, cancelled).has_value());
    // 1,002 is the 2 folders in R and the 1,000 files of the first; the second would bring it to
    // 2,002. The list holds one value, so reading R alone made no report.
    QCOMPARE(reported, QList<qint64>{1002});
    // The flag is still set, so this comparison has to give nothing from the start.
    QVERIFY(!LayoutComparison::compareEachSubfolder(layout, {}, dir.path(), {}, cancelled));
}

void LayoutComparisonTest::unreadableChosenFolder()
{
    const std::atomic<bool> cancelled{false};
    try {
        LayoutComparison::compare(testfiles::outlineTree({"+R"}), "/nonexistent/quimbel", {},
                                  cancelled);
        // Reached only when compare returns; without it a missing exception would pass the test.
        QFAIL("no error");
    } catch (const InputError& error) {
        QVERIFY2(error.message().startsWith("Impossible de lire le dossier"),
                 qPrintable(error.message()));
    }
}

void LayoutComparisonTest::csvReport()
{
    ComparisonReport report;
    report.trees.push_back({"Client; Dupont", {}, {}, nullptr});
    report.trees.back().add({Difference::Kind::nameDiffers, "Client; Dupont/Élèves", "eleves"});
    report.trees.back().add({Difference::Kind::extra, "Client; Dupont/dit \"x\"", {}});
    QTemporaryDir dir;
    const QString path = dir.filePath("rapport.csv");

    ComparisonCsv::write(report, path);

    // The semicolon and the quotes in the names force quoting, with inner quotes doubled; an extra
    // has no disk name and ends on an empty field. The byte order mark is a literal of its own
    // because its last hex escape would take the first letter of "arbre" as a further digit.
    QCOMPARE(testfiles::contents(path),
             QByteArray("\xEF\xBB\xBF"
                        "arbre;chemin;différence;nom sur le disque\r\n"
                        "\"Client; Dupont\";\"Client; Dupont/Élèves\";"
                        "nom différent (casse ou accents);eleves\r\n"
                        "\"Client; Dupont\";\"Client; Dupont/dit \"\"x\"\"\";en trop;\r\n"));
}

// Names on the disk are anyone's: one that a spreadsheet would run as a formula is written
// after a quote, so that it shows as text.
void LayoutComparisonTest::csvReportKeepsFormulasAsText_data()
{
    QTest::addColumn<QString>("diskName");
    QTest::addColumn<QByteArray>("field");
    // The apostrophe goes in first, then CSV quoting wraps the field and doubles the inner quotes.
    QTest::newRow("=") << "=HYPERLINK(\"http://x\")"
                       << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\"");
    QTest::newRow("+") << "+1" << QByteArray("'+1");
    QTest::newRow("-") << "-2+3" << QByteArray("'-2+3");
    QTest::newRow("@") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
    QTest::newRow("tab") << "\t=1" << QByteArray("'\t=1");
    QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
    // The signs count only at the start of a name.
    QTest::newRow("inside, harmless") << "a=b-c" << QByteArray("a=b-c");
}

void LayoutComparisonTest::csvReportKeepsFormulasAsText()
{
    QFETCH(QString, diskName);
    QFETCH(QByteArray, field);
    ComparisonReport report;
    report.trees.push_back({"Projet", {}, {}, nullptr});
    report.trees.back().add({Difference::Kind::nameDiffers, "Projet/x", diskName});

    const QByteArray csv = ComparisonCsv::of(report);

    // Row 1 follows the header; splitting at the line feed leaves the carriage return of the line
    // end, hence the one expected here.
    QCOMPARE(csv.split('\n').value(1),
             "Projet;Projet/x;nom différent (casse ou accents);" + field + "\r");
}

QTEST_GUILESS_MAIN(LayoutComparisonTest)
#include "tst_layoutcomparison.moc"
