/*
 * Takes an outline through the whole chain on temporary folders: it becomes a tree, a comparison
 * with the disk gives a report, the missing entries are drawn from that report, and a creation run
 * makes them. The report describes the disk as it was when compared, so the disk is set up before
 * the comparison and listed after the run. Two tests compare again at the end, to see which
 * differences completion leaves behind. The others look at values that give no usable name and at
 * a folder swapped between the comparison and the run.
 */
#include "../support/ComparisonLines.h"
#include "../support/TestFiles.h"
#include "layout/base/FoldedText.h"
#include "layout/compare/Completion.h"
#include "layout/compare/LayoutComparison.h"
#include "layout/plan/CreationReport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Runs the completion of `report` into `folder`, as the window does: into the folder compared.
CreationReport complete(const ComparisonReport& report, const QString& folder)
{
    const Folders trees = Completion::missingOf(report);
    const std::atomic<bool> cancelled{false};
    std::atomic<qint64> progress{0};
    // The identity comes from the report and not from the path as it stands now; taken afresh
    // here, it would match a folder put there since and the replacement would go unnoticed.
    return CreationReport::run(trees, folder, cancelled, progress, report.folderIdentity);
}

} // namespace

// Completing folders on disk from a comparison with their layout: only what is missing is made,
// into the folders that stand there, whatever their case; nothing the disk has is changed.
class CompletionTest : public QObject
{
    Q_OBJECT

private slots:
    void completes_data();
    void completes();
    void eachSubfolder();
    void valueThatMakesNoNameIsNeverCompleted_data();
    void valueThatMakesNoNameIsNeverCompleted();
    void folderReplacedSinceTheComparisonIsNotCompleted_data();
    void folderReplacedSinceTheComparisonIsNotCompleted();
};

// In an outline, a plus starts a folder, a minus a file, and two more spaces go one level down. In
// the lists of disk entries, a trailing slash marks a folder. The leftOver column holds what a
// second comparison still reports once the run is over.
void CompletionTest::completes_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("disk");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("leftOver");
    // What the run says: the folders it went into count as present, and no others.
    QTest::addColumn<QString>("summary");

    // The one entry present is the folder R. The file a.txt also exists, but it is not missing, so
    // the run never meets it and does not count it.
    QTest::newRow("a missing file")
        << QStringList{"+R", "  -a.txt", "  -b.txt"} << QStringList{"R/a.txt"}
        << QStringList{"R/", "R/a.txt", "R/b.txt"} << QStringList{}
        << QString("0 dossier et 1 fichier créé ; 1 déjà présent");
    // Docs, Sous and S make the 3 folders, x.txt and a.txt the 2 files, and R is the one already
    // there.
    QTest::newRow("a missing folder with what it holds, and a missing root")
        << QStringList{"+R", "  +Docs", "    +Sous", "      -x.txt", "    -a.txt", "+S"}
        << QStringList{"R/"}
        << QStringList{"R/", "R/Docs/", "R/Docs/Sous/", "R/Docs/Sous/x.txt", "R/Docs/a.txt", "S/"}
        << QStringList{} << QString("3 dossiers et 2 fichiers créés ; 1 déjà présent");
    // The disk's eleves stands for Élèves, so the new entries go into it and no second folder
    // appears. Classe and eleves are the 2 present, and the difference of name is still reported
    // afterwards.
    QTest::newRow("into the folder of another case and accents")
        << QStringList{"+Classe", "  +Élèves", "    -Liste.txt", "    +Notes"}
        << QStringList{"Classe/eleves/"}
        << QStringList{"Classe/", "Classe/eleves/", "Classe/eleves/Liste.txt",
                       "Classe/eleves/Notes/"}
        << QStringList{"Classe | nom différent (casse ou accents) | Classe/Élèves | eleves"}
        << QString("1 dossier et 1 fichier créés ; 2 déjà présents");
    // Docs is a file on disk, so a.txt has no folder to go into, and a folder already holds the
    // name notes.txt. That leaves b.txt as the one file made, and both mismatches are still
    // reported.
    QTest::newRow("nothing inside a file where a folder is expected, nor for a folder file")
        << QStringList{"+R", "  +Docs", "    -a.txt", "  -notes.txt", "  -b.txt"}
        << QStringList{"R/Docs", "R/notes.txt/"}
        << QStringList{"R/", "R/Docs", "R/b.txt", "R/notes.txt/"}
        << QStringList{"R | fichier au lieu d'un dossier | R/Docs | ",
                       "R | dossier au lieu d'un fichier | R/notes.txt | "}
        << QString("0 dossier et 1 fichier créé ; 1 déjà présent");
    // A.TXT.bak is another name than a.txt, so a.txt is still missing and gets made. Docs exists
    // and lacks nothing, so the run does not enter it: the count of present folders is 1, for R,
    // and not 2.
    QTest::newRow("what is too many stays as it is")
        << QStringList{"+R", "  +Docs", "  -a.txt"}
        << QStringList{"R/Docs/vieux.txt", "R/Autre/x.txt", "R/A.TXT.bak"}
        << QStringList{"R/",      "R/A.TXT.bak",      "R/Autre/", "R/Autre/x.txt",
                       "R/Docs/", "R/Docs/vieux.txt", "R/a.txt"}
        << QStringList{"R | en trop | R/Docs/vieux.txt | ", "R | en trop | R/A.TXT.bak | ",
                       "R | en trop | R/Autre | "}
        << QString("0 dossier et 1 fichier créé ; 1 déjà présent");
}

void CompletionTest::completes()
{
    QFETCH(QStringList, layout);
    QFETCH(QStringList, disk);
    QFETCH(QStringList, after);
    QFETCH(QStringList, leftOver);
    QFETCH(QString, summary);
    QTemporaryDir dir;
    testfiles::makeOnDisk(dir.path(), disk);
    const Folders roots = testfiles::outlineTree(layout);
    const std::atomic<bool> cancelled{false};
    const auto report = LayoutComparison::compare(roots, dir.path(), {}, cancelled);
    QVERIFY(report.has_value());

    const CreationReport run = complete(*report, dir.path());

    QVERIFY2(run.succeeded(), qPrintable(run.message()));
    QCOMPARE(run.summary(), summary);
    QCOMPARE(testfiles::entriesBelow(dir.path()), after);
    // A file set up beforehand is expected to hold its own listed path as text, so one that was
    // emptied or overwritten shows here even though its name is still in the listing.
    for (const QString& path : disk)
        if (!path.endsWith(u'/'))
            QCOMPARE(testfiles::contents(dir.filePath(path)), path.toUtf8());
    // Compares again with the same tree: what was missing must be gone from the report, while
    // differences that completion does not settle must still be in it.
    QCOMPARE(testfiles::linesOf(*LayoutComparison::compare(roots, dir.path(), {}, cancelled)),
             leftOver);
}

// Each subfolder is completed with its own root filled in from its name, and named as on disk;
// a subfolder that no root matches is left alone.
void CompletionTest::eachSubfolder()
{
    // Nom comes from the subfolder's own name: Client Dupont gives Dupont, so the folder below
    // becomes Factures Dupont. Année is taken from the values given, and Type, which has none,
    // falls to its first choice, Photo.
    const Folders layout = testfiles::outlineTree({
        "+Client {saisie=Nom}",
        "  +Factures {saisie=Nom}",
        "  +{saisie=Année}",
        "  -Contrat.txt",
        "+Archives {AAAA}",
        "  +{choix=Type=Photo;Vidéo}",
    });
    FillValues values;
    // The key is the folded label, not the label as the layout writes it.
    values.values.insert(FoldedText::fold(QString("Année")), "2025");
    QTemporaryDir dir;
    testfiles::makeOnDisk(dir.path(),
                          {"Client Dupont/Contrat.txt", "client martin/factures martin/",
                           "archives 2019/", "Divers/"});
    const std::atomic<bool> cancelled{false};
    const auto report =
        LayoutComparison::compareEachSubfolder(layout, values, dir.path(), {}, cancelled);
    QVERIFY(report.has_value());

    // One tree for each subfolder that matches a root: Client Dupont, client martin and archives
    // 2019. Divers matches none and adds nothing.
    QCOMPARE(Completion::missingOf(*report).size(), std::size_t(3));
    QVERIFY(complete(*report, dir.path()).succeeded());

    // Client Dupont gains 2025 and Factures Dupont, client martin gains 2025 and Contrat.txt, and
    // archives 2019 gains Photo. The existing factures martin serves for Factures martin in spite
    // of its case.
    QCOMPARE(testfiles::entriesBelow(dir.path()),
             (QStringList{"Client Dupont/", "Client Dupont/2025/", "Client Dupont/Contrat.txt",
                          "Client Dupont/Factures Dupont/", "Divers/", "archives 2019/",
                          "archives 2019/Photo/", "client martin/", "client martin/2025/",
                          "client martin/Contrat.txt", "client martin/factures martin/"}));
    // The subfolder client martin matches Client in another case without a line of its own; the
    // difference is reported for the folder inside it.
    QCOMPARE(testfiles::linesOf(*LayoutComparison::compareEachSubfolder(layout, values, dir.path(),
                                                                        {}, cancelled)),
             (QStringList{"client martin | nom différent (casse ou accents) | client "
                          "martin/Factures martin | factures martin",
                          "Divers | ne correspond à aucun dossier du modèle | Divers | "}));
}

// A subfolder's name may give a label a value that makes no name below it (« Client .. » gives
// « .. »): that subfolder is a difference of its own, and the completion leaves it alone, while
// the others are completed. Nothing is made outside the compared folder.
void CompletionTest::valueThatMakesNoNameIsNeverCompleted_data()
{
    QTest::addColumn<QString>("subfolder");
#ifdef Q_OS_UNIX
    // Windows drops the trailing dots of a name: these subfolders cannot stand there.
    QTest::newRow("..") << "Client ..";
    QTest::newRow(".") << "Client .";
#endif
    // Client CON is an ordinary name, but the folder below takes the value alone, and CON is a
    // reserved device name on Windows. The row is not tied to a platform, so the value is refused
    // on the others too.
    QTest::newRow("device name") << "Client CON";
    // The subfolder itself has 7 + 200 = 207 characters and can exist. Copie uses the value twice,
    // 6 + 200 + 1 + 200 = 407, beyond the 255 that common file systems allow for one name.
    QTest::newRow("name too long below") << "Client " + QString(200, u'x');
}

void CompletionTest::valueThatMakesNoNameIsNeverCompleted()
{
    QFETCH(QString, subfolder);
    const Folders layout =
        testfiles::outlineTree({"+Client {saisie=Nom}", "  +{saisie=Nom}",
                                "    +Copie {saisie=Nom} {saisie=Nom}", "    -notes.txt"});
    QTemporaryDir dir;
    // The compared folder is one level below the temporary one, so the listing of dir at the end
    // also shows anything made beside it.
    const QString compared = dir.filePath("Clients");
    testfiles::makeOnDisk(compared, {subfolder + "/", "Client Dupont/"});
    const std::atomic<bool> cancelled{false};
    const auto report = LayoutComparison::compareEachSubfolder(layout, {}, compared, {}, cancelled);
    QVERIFY(report.has_value());
    // The filter keeps the lines that mention this subfolder, so that lines about Client Dupont do
    // not count. Exactly one must remain, for the subfolder as a whole and not for the entries
    // below it.
    QCOMPARE(testfiles::linesOf(*report).filter(subfolder),
             QStringList{subfolder + " | nom impossible à compléter | " + subfolder + " | "});

    // The one tree is that of Client Dupont.
    QCOMPARE(Completion::missingOf(*report).size(), std::size_t(1));
    const CreationReport run = complete(*report, compared);

    QVERIFY2(run.succeeded(), qPrintable(run.message()));
    QStringList after{"Clients/",
                      "Clients/Client Dupont/",
                      "Clients/Client Dupont/Dupont/",
                      "Clients/Client Dupont/Dupont/Copie Dupont Dupont/",
                      "Clients/Client Dupont/Dupont/notes.txt",
                      "Clients/" + subfolder + "/"};
    // The place of the subfolder changes with the row: Client CON sorts before Client Dupont,
    // Client xxx after it. Sorting puts the list in the order of entriesBelow().
    after.sort();
    QCOMPARE(testfiles::entriesBelow(dir.path()), after);
}

// « Compléter » goes into the folder that was compared, and only into it: once another stands
// at its path (a link to a folder elsewhere, or a new folder), nothing is made anywhere.
void CompletionTest::folderReplacedSinceTheComparisonIsNotCompleted_data()
{
    QTest::addColumn<bool>("byLink");
#ifdef Q_OS_UNIX
    // On Windows, QFile::link makes a shortcut file, which a path does not pass through, so this
    // row is for Unix.
    QTest::newRow("a link to another folder") << true;
#endif
    QTest::newRow("another folder") << false;
}

void CompletionTest::folderReplacedSinceTheComparisonIsNotCompleted()
{
    QFETCH(bool, byLink);
    const Folders layout = testfiles::outlineTree({"+R", "  +Docs", "  -a.txt"});
    QTemporaryDir dir;
    const QString compared = dir.filePath("Comparé");
    const QString elsewhere = dir.filePath("Ailleurs");
    testfiles::makeOnDisk(dir.path(), {"Comparé/R/", "Ailleurs/"});
    const std::atomic<bool> cancelled{false};
    const auto report = LayoutComparison::compare(layout, compared, {}, cancelled);
    QVERIFY(report.has_value());

    // The folder is renamed and not deleted, so it still exists with its incomplete R: a run that
    // followed it to its new place would leave Docs and a.txt in the final listing.
    QVERIFY(QDir(dir.path()).rename("Comparé", "Déplacé"));
    if (byLink)
        QVERIFY(QFile::link(elsewhere, compared));
    else
        testfiles::makeOnDisk(dir.path(), {"Comparé/"});
    // The path is the same text as at the comparison; what stands there is not.
    const CreationReport run = complete(*report, compared);

    QVERIFY(!run.succeeded());
    QCOMPARE(run.message(), "Échec de la création : " + QDir::toNativeSeparators(compared) +
                                " — dossier déplacé ou remplacé");
    // A link is listed without a slash, hence the two forms of Comparé. Ailleurs and Déplacé/R
    // must both still be empty.
    QCOMPARE(testfiles::entriesBelow(dir.path()),
             (QStringList{"Ailleurs/", "Comparé" + QString(byLink ? "" : "/"), "Déplacé/",
                          "Déplacé/R/"}));
}

QTEST_GUILESS_MAIN(CompletionTest)
#include "tst_completion.moc"
