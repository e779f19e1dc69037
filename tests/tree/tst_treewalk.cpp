#include "../support/TestFiles.h"
#include "tree/TreeWalk.h"

#include <QStringList>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

QString text(const std::string& name)
{
    return QString::fromStdString(name);
}

// The steps of a walk, each with the path its folder's visit handed down: « dans a/b (1) »
// for the subfolder b at place 1 of a, « fichier a/x (0) », « hors de a/b ». The walk skips the
// folders named `skipped` and stops at the one named `stop`.
QStringList stepsOf(const Folders& roots, const QString& skipped, const QString& stop)
{
    QStringList steps;
    walkTree(
        roots, QString(),
        [&](const QString& parent, const FolderStructure& folder, std::size_t index) {
            const QString path = parent + text(folder.name);
            steps << QStringLiteral("dans %1 (%2)").arg(path).arg(index);
            const WalkNext next = text(folder.name) == stop      ? WalkNext::stop
                                  : text(folder.name) == skipped ? WalkNext::skip
                                                                 : WalkNext::inside;
            return WalkStep<QString>{path + u'/', next};
        },
        [&](const QString& parent, const FolderStructure& folder, std::size_t index) {
            steps << QStringLiteral("fichier %1%2 (%3)")
                         .arg(parent, text(folder.files[index]))
                         .arg(index);
        },
        [&](const QString& own, const FolderStructure&) {
            steps << QStringLiteral("hors de %1").arg(own.chopped(1));
        });
    return steps;
}

// The folders of a chain `depth` deep, top first.
std::vector<FolderStructure*> chainOf(FolderStructure& top, int depth)
{
    std::vector<FolderStructure*> levels{&top};
    for (int level = 1; level < depth; ++level)
        levels.push_back(&levels.back()->addSubfolder("d"));
    levels.back()->addFile("fond.txt");
    return levels;
}

// From the bottom up: the chain's own destructor would go down it on the call stack.
void dismantle(const std::vector<FolderStructure*>& levels)
{
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        (*level)->subfolders.clear();
}

} // namespace

class TestTreeWalk : public QObject
{
    Q_OBJECT

private slots:
    void visitsInTheOrderOfARun_data();
    void visitsInTheOrderOfARun();
    void walksOneFolderOrPlainPointers();
    void walksTreesOfAnyDepth();
};

void TestTreeWalk::visitsInTheOrderOfARun_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("no folders") << QStringList{} << QString() << QString() << QStringList{};
    QTest::newRow("a folder, its subfolders with everything below, then its files, then leave")
        << QStringList{"+a", "  -x", "  +b", "    -y", "    +c", "  -z", "  +e"} << QString()
        << QString()
        << QStringList{"dans a (0)",        "dans a/b (0)",    "dans a/b/c (0)", "hors de a/b/c",
                       "fichier a/b/y (0)", "hors de a/b",     "dans a/e (1)",   "hors de a/e",
                       "fichier a/x (0)",   "fichier a/z (1)", "hors de a"};
    QTest::newRow("roots in turn, each with its place")
        << QStringList{"+a", "  -x", "+b", "+c", "  +d"} << QString() << QString()
        << QStringList{"dans a (0)", "fichier a/x (0)", "hors de a",   "dans b (1)", "hors de b",
                       "dans c (2)", "dans c/d (0)",    "hors de c/d", "hors de c"};
    QTest::newRow("a skipped folder: visited, nothing inside, not left; its siblings go on")
        << QStringList{"+a", "  +s", "    +t", "    -u", "  +b", "  -x"} << QString("s")
        << QString() << QStringList{"dans a (0)",  "dans a/s (0)",    "dans a/b (1)",
                                    "hors de a/b", "fichier a/x (0)", "hors de a"};
    QTest::newRow("a skipped root") << QStringList{"+s", "  -u", "+b"} << QString("s") << QString()
                                    << QStringList{"dans s (0)", "dans b (1)", "hors de b"};
    QTest::newRow("a stop: nothing after it, no folder left")
        << QStringList{"+a", "  +b", "    +stop", "      -u", "    -y", "  -x", "+c"} << QString()
        << QString("stop") << QStringList{"dans a (0)", "dans a/b (0)", "dans a/b/stop (0)"};
}

void TestTreeWalk::visitsInTheOrderOfARun()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, skipped);
    QFETCH(QString, stop);
    QFETCH(QStringList, steps);

    QCOMPARE(stepsOf(testfiles::outlineTree(tree), skipped, stop), steps);
}

// One folder walks as a list of one; a list of plain pointers as one of a layout's.
void TestTreeWalk::walksOneFolderOrPlainPointers()
{
    const Folders roots = testfiles::outlineTree({"+a", "  +b", "  -x", "+c", "  -y"});
    QStringList names;
    const auto folder = [&](int, const FolderStructure& at, std::size_t) {
        names << text(at.name);
        return 0;
    };
    const auto file = [&](int, const FolderStructure& at, std::size_t index) {
        names << text(at.files[index]);
    };

    walkTree(std::array{roots[0].get()}, 0, folder, file);
    QCOMPARE(names, (QStringList{"a", "b", "x"}));

    names.clear();
    walkTree(std::vector<const FolderStructure*>{roots[1].get(), roots[0].get()}, 0, folder, file);
    QCOMPARE(names, (QStringList{"c", "y", "a", "b", "x"}));
}

// The walk keeps its own stack: a chain far deeper than a call stack could follow is walked to
// its bottom, each level handed its depth, and left back to the top.
void TestTreeWalk::walksTreesOfAnyDepth()
{
    constexpr int depth = 200'000;
    FolderStructure top("d");
    const std::vector<FolderStructure*> levels = chainOf(top, depth);
    int deepest = 0;
    int left = 0;
    QString bottomFile;

    walkTree(
        std::array{&top}, 0,
        [&](int parent, const FolderStructure&, std::size_t) {
            deepest = std::max(deepest, parent + 1);
            return parent + 1;
        },
        [&](int own, const FolderStructure& folder, std::size_t index) {
            bottomFile = QStringLiteral("%1 au niveau %2").arg(text(folder.files[index])).arg(own);
        },
        [&](int, const FolderStructure&) { ++left; });

    dismantle(levels);
    QCOMPARE(deepest, depth);
    QCOMPARE(left, depth);
    QCOMPARE(bottomFile, QStringLiteral("fond.txt au niveau %1").arg(depth));
}

QTEST_GUILESS_MAIN(TestTreeWalk)
#include "tst_treewalk.moc"
