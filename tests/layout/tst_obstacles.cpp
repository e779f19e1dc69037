/*
 * Builds a small disk with one obstacle in it, then asks both Plan::check and createFolders what
 * stops them there. makeDisk creates the entries of a row, planBlock and runFailure bring the two
 * answers to the same form, « R/path — reason », and each is compared with its own column. R
 * stands for the temporary directory, whose real path changes from run to run. Rows with links or
 * pipes exist only outside Windows.
 */
#include "../support/TestFiles.h"
#include "layout/base/FailureReason.h"
#include "layout/plan/Plan.h"
#include "tree/CreationRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace
{

namespace fs = std::filesystem;

// Goes through UTF-8 as char8_t, an encoding std::filesystem knows on every platform. A path built
// from a plain char string would be read in the local code page on Windows.
fs::path pathOf(const QString& path)
{
    const std::string utf8 = path.toStdString();
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// "d:a" a directory, "f:a" a file, "l:a>target" a symbolic link to target (from a's folder),
// "p:a" a named pipe; below root. False when this system cannot make one of them here.
[[nodiscard]] bool makeDisk(const QString& root, const QStringList& entries)
{
    // Entries are made in the order given, and only directories create their missing parents: «
    // d:c » has to come before « f:c/a ».
    for (const QString& entry : entries) {
        // mid(2) drops the letter and the colon. « l:c/a>t » then splits into the link's path c/a
        // and its target t; other entries have one part.
        const QStringList parts = entry.mid(2).split(u'>');
        const QString path = root + u'/' + parts[0];
        std::error_code error;
        switch (entry[0].toLatin1()) {
        case 'd':
            fs::create_directories(pathOf(path), error);
            break;
        case 'f':
            // Opening for writing creates an empty file, and the temporary QFile closes it at
            // once. QFile does not fill in the error code, hence the direct return.
            if (!QFile(path).open(QIODevice::WriteOnly))
                return false;
            break;
        case 'l':
            // The target is stored as given and need not exist, which is how the rows get links to
            // nothing.
            fs::create_symlink(pathOf(parts[1]), pathOf(path), error);
            break;
        default:
#ifdef Q_OS_WIN
            return false;
#else
            if (::mkfifo(path.toUtf8().constData(), 0644) != 0)
                return false;
#endif
        }
        if (error)
            return false;
    }
    return true;
}

// « R/a — un tube nommé occupe cette place »: the first thing the check blocks, with why.
QString planBlock(const Plan& plan, const QString& root)
{
    // The chosen folder goes first, so when it is blocked itself, it is reported ahead of the
    // items below it.
    std::vector<PlanItem> all{plan.chosen()};
    all.insert(all.end(), plan.items().begin(), plan.items().end());
    for (const PlanItem& item : all)
        if (item.status == PlanStatus::Blocked)
            return u'R' + item.path.mid(root.size()) + QStringLiteral(" — ") + item.reason;
    return QStringLiteral("(rien de bloqué)");
}

// The same for the run: where it failed, and why in the words of its report.
QString runFailure(const Folders& roots, const QString& chosen, const QString& root)
{
    // These pointers are borrowed from roots, which must outlive the call to createFolders.
    std::vector<const FolderStructure*> trees;
    for (const auto& folder : roots)
        trees.push_back(folder.get());
    try {
        createFolders(trees, chosen.toStdString());
    } catch (const fs::filesystem_error& error) {
        // The generic form uses « / » on Windows too, as the expected texts do. The cast is needed
        // because u8string holds char8_t, while fromUtf8 is given char here.
        const auto path = error.path1().generic_u8string();
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(path.data()), qsizetype(path.size()));
        return u'R' + text.mid(root.size()) + QStringLiteral(" — ") + failureReason(error.code());
    }
    // No row expects this text, so a run that meets no obstacle fails the comparison.
    return QStringLiteral("(pas d'échec)");
}

} // namespace

// The check before a run and the run itself look at what stands at a path with the same
// functions: whatever stops one at an entry stops the other at that entry, as the same kind of
// thing. Each side keeps its own words where they differ (« occupe la place de ce dossier »
// before a run, « porte déjà ce nom » after it).
class TestObstacles : public QObject
{
    Q_OBJECT

private slots:
    void planAndRunMeetTheSameObstacle_data();
    void planAndRunMeetTheSameObstacle();
};

void TestObstacles::planAndRunMeetTheSameObstacle_data()
{
    QTest::addColumn<QStringList>("disk");
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("chosen"); // below the temporary directory R
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("run");

    const QStringList folderA{"+a"};
    const QStringList fileX{"+a", "  -x"};
    QTest::newRow("file where a folder goes") << QStringList{"d:c", "f:c/a"} << folderA << "c"
                                              << "R/c/a — un fichier occupe la place de ce dossier"
                                              << "R/c/a — un fichier porte déjà ce nom";
    QTest::newRow("folder where a file goes")
        << QStringList{"d:c/a/x"} << fileX << "c"
        << "R/c/a/x — un dossier occupe la place de ce fichier"
        << "R/c/a/x — un dossier porte déjà ce nom";
    // One entry, p/q, needs two folders. The check names the whole entry and says that something
    // is on the way; the run names the step where it stopped, c/p.
    QTest::newRow("file on the way of a name with a slash")
        << QStringList{"d:c", "f:c/p"} << QStringList{"+p/q"} << "c"
        << "R/c/p/q — un fichier se trouve sur le chemin"
        << "R/c/p — un fichier porte déjà ce nom";
    QTest::newRow("the chosen folder a file") << QStringList{"f:c"} << folderA << "c"
                                              << "R/c — un fichier occupe la place de ce dossier"
                                              << "R/c — un fichier porte déjà ce nom";
    QTest::newRow("the chosen folder below a file") << QStringList{"f:f"} << folderA << "f/c"
                                                    << "R/f/c — un fichier se trouve sur le chemin"
                                                    << "R/f/c — un fichier se trouve sur le chemin";
#ifndef Q_OS_WIN
    const QString link = QStringLiteral("un lien symbolique occupe cette place");
    const QString pipe = QStringLiteral("un tube nommé occupe cette place");
    // Three kinds of target with two rows each, six in all. For « nothing », « d:c » only repeats
    // a directory that is already there, so t stays missing and the link leads nowhere.
    for (const auto& [target, made] :
         {std::pair{"a folder", "d:c/t"}, {"a file", "f:c/t"}, {"nothing", "d:c"}}) {
        QTest::addRow("link to %s where a folder goes", target)
            << QStringList{"d:c", made, "l:c/a>t"} << folderA << "c"
            << "R/c/a — " + link << "R/c/a — " + link;
        // The target counts from the folder of the link: from c/a, « ../t » is c/t, the same place
        // as in the row above.
        QTest::addRow("link to %s where a file goes", target)
            << QStringList{"d:c/a", made, "l:c/a/x>../t"} << fileX << "c"
            << "R/c/a/x — " + link << "R/c/a/x — " + link;
    }
    QTest::newRow("named pipe where a folder goes") << QStringList{"d:c", "p:c/a"} << folderA << "c"
                                                    << "R/c/a — " + pipe << "R/c/a — " + pipe;
    QTest::newRow("named pipe where a file goes") << QStringList{"d:c/a", "p:c/a/x"} << fileX << "c"
                                                  << "R/c/a/x — " + pipe << "R/c/a/x — " + pipe;
    // The link leads to a real folder, so q could be created through it; both sides must still
    // refuse.
    QTest::newRow("link on the way of a name with a slash")
        << QStringList{"d:c/t", "l:c/p>t"} << QStringList{"+p/q"} << "c"
        << "R/c/p/q — un lien symbolique se trouve sur le chemin"
        << "R/c/p — " + link;
    QTest::newRow("the chosen folder a named pipe") << QStringList{"p:c"} << folderA << "c"
                                                    << "R/c — " + pipe << "R/c — " + pipe;
    // The chosen folder is treated differently from the entries below it: its link is followed,
    // and the reason speaks of the file at the other end.
    QTest::newRow("the chosen folder a link to a file: what it leads to counts")
        << QStringList{"f:t", "l:c>t"} << folderA << "c"
        << "R/c — un fichier occupe la place de ce dossier"
        << "R/c — un fichier porte déjà ce nom";
    // f is a file, so f/sous cannot exist and the link fails on the way, not at its end.
    QTest::newRow("the chosen folder a link through a file")
        << QStringList{"f:f", "l:c>f/sous"} << folderA << "c"
        << "R/c — un fichier se trouve sur le chemin"
        << "R/c — un fichier se trouve sur le chemin";
    // There is nothing at the other end to describe, so both sides speak of the link itself, each
    // in its own words.
    QTest::newRow("the chosen folder a link to nothing")
        << QStringList{"l:c>nowhere"} << folderA << "c"
        << "R/c — " + link << "R/c — lien symbolique vers un emplacement introuvable";
#endif
}

void TestObstacles::planAndRunMeetTheSameObstacle()
{
    QFETCH(QStringList, disk);
    QFETCH(QStringList, layout);
    QFETCH(QString, chosen);
    QFETCH(QString, plan);
    QFETCH(QString, run);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A system that cannot make the entry skips the row, since it has no obstacle to test.
    if (!makeDisk(dir.path(), disk))
        QSKIP("this system cannot make that entry here");
    const auto roots = testfiles::outlineTree(layout);
    const QString chosenPath = dir.path() + u'/' + chosen;

    // The check has to come first: createFolders may change the disk, and the check must see it as
    // makeDisk left it.
    QCOMPARE(planBlock(Plan::check(roots, chosenPath), dir.path()), plan);
    QCOMPARE(runFailure(roots, chosenPath, dir.path()), run);
}

// Runs the tests without a GUI application. The .moc file has to be included because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestObstacles)
#include "tst_obstacles.moc"
