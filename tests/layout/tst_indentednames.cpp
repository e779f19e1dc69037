/*
 * Checks that a name is refused for indented text exactly when writing it and reading it back
 * would change the tree. A row places one name as a root, folder or file of a small tree; the test
 * takes the paths IndentedNames lists, then sends the same tree through Listing and back, and both
 * answers have to agree. The last test goes through the throwing check and compares whole
 * messages, for several refused names, for one and for none.
 */
#include "layout/base/InputError.h"
#include "layout/base/OutputError.h"
#include "layout/files/IndentedNames.h"
#include "layout/files/LayoutFormat.h"
#include "layout/files/Listing.h"

#include <QTest>

namespace
{

// Two roots: « Projet », empty, then « Suite » holding a folder « sous » and a file « f »; the
// name under test takes the place of one of them.
Folders treeWith(const QString& place, const QString& name)
{
    const std::string tested = name.toStdString();
    const auto at = [&](const char* where, const char* usual) {
        return place == QLatin1String(where) ? tested : std::string(usual);
    };
    Folders folders;
    // The tested name never belongs to this first root, so a root under test has another one
    // before it.
    folders.push_back(std::make_unique<FolderStructure>("Projet"));
    auto& second = *folders.emplace_back(std::make_unique<FolderStructure>(at("root", "Suite")));
    second.addSubfolder(at("folder", "sous"));
    second.addFile(at("file", "f"));
    return folders;
}

// Whether indented text gives the very same tree back.
bool readsBack(const Folders& folders)
{
    try {
        // Both trees are compared as layout format text; indented text that the reader rejects
        // counts as changed, like text it reads as another tree.
        return LayoutFormat::write(Listing::read(Listing::writeIndented(folders).toUtf8())) ==
               LayoutFormat::write(folders);
    } catch (const InputError&) {
        return false;
    }
}

// The message of the OutputError that the check throws, or an empty string when it lets the tree
// pass.
QString refusalOf(const Folders& folders)
{
    try {
        IndentedNames::check(folders);
        return {};
    } catch (const OutputError& error) {
        return error.message();
    }
}

} // namespace

// Indented text is written only for trees it carries unchanged.
class TestIndentedNames : public QObject
{
    Q_OBJECT

private slots:
    void refusesExactlyTheNamesTextWouldChange_data();
    void refusesExactlyTheNamesTextWouldChange();
    void messageNamesAFewAndCountsTheRest();
};

void TestIndentedNames::refusesExactlyTheNamesTextWouldChange_data()
{
    QTest::addColumn<QString>("place"); // root, folder or file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refused"); // the path listed, empty when accepted
    const auto accepted = [](const char* tag, const char* place, const QString& name) {
        QTest::newRow(tag) << QString(place) << name << QString();
    };
    const auto refused = [](const char* tag, const char* place, const QString& name,
                            const QString& path) {
        QTest::newRow(tag) << QString(place) << name << path;
    };
    accepted("plain", "file", "notes é 日本.txt");
    accepted("spaces inside and at the end", "file", "a  b ");
    accepted("tab inside", "folder", "a\tb");
    accepted("slash inside a folder", "folder", "a/b");
    accepted("tree drawing below the top", "folder", "├── a");
    accepted("Windows path below the top", "file", "C:\\x");
    // The name starts with the mark, not with the space after it, so this is no leading space.
    accepted("byte order mark first", "file", QStringLiteral("\uFEFF a"));
    accepted("byte order mark alone", "folder", QStringLiteral("\uFEFF"));
    refused("leading space", "file", " f", "Suite/ f");
    refused("leading tab", "folder", "\tsous", "Suite/\tsous");
    refused("line break", "folder", "a\nb", "Suite/a\nb");
    refused("carriage return at the end", "file", "f\r", "Suite/f\r");
    refused("file ending in a slash", "file", "f/", "Suite/f/");
    refused("file ending in a backslash", "file", "f\\", "Suite/f\\");
    // The name adds nothing after the slash, but the path is still not an empty string, which the
    // test would take for an accepted name.
    refused("empty file name", "file", "", "Suite/");
    refused("leading space at the top", "root", " Suite", " Suite");
    refused("GNU tree drawing at the top", "root", "├── Suite", "├── Suite");
    refused("ASCII GNU tree drawing at the top", "root", "`-- Suite", "`-- Suite");
    refused("Windows tree drawing at the top", "root", "+---Suite", "+---Suite");
    refused("Windows path at the top", "root", "C:\\Suite", "C:\\Suite");
    accepted("GNU tree's count at the top, a folder", "root", "3 directories");
}

// Every refused name is one that text would change, every accepted one comes back intact.
void TestIndentedNames::refusesExactlyTheNamesTextWouldChange()
{
    QFETCH(QString, place);
    QFETCH(QString, name);
    QFETCH(QString, refused);
    const Folders folders = treeWith(place, name);

    const QStringList listed = IndentedNames::refused(folders);

    QCOMPARE(listed, refused.isEmpty() ? QStringList{} : QStringList{refused});
    // Ties the row to the real round trip: a row cannot expect a refusal for a name that text
    // would carry unchanged.
    QCOMPARE(readsBack(folders), refused.isEmpty());
}

void TestIndentedNames::messageNamesAFewAndCountsTheRest()
{
    Folders folders;
    auto& root = *folders.emplace_back(std::make_unique<FolderStructure>("Projet"));
    for (const char* name : {"ok", " a", "b\nc", "d/", "", "\te"})
        root.addFile(name);

    // Of the six names "ok" passes and five are refused: three are named in order, the empty one
    // and the one starting with a tab make the 2 others. The line break shows as a backslash and
    // an n.
    QCOMPARE(refusalOf(folders),
             QStringLiteral("Ce modèle ne peut pas s'écrire en liste sans changer ces noms : "
                            "« Projet/ a », « Projet/b\\nc », « Projet/d/ » et 2 autres ; "
                            "enregistrez-le au format .quimbel."));
    // Replaces the whole list; a single refused name puts the sentence in the singular.
    root.files = {"ok", "\tseul"};
    QCOMPARE(refusalOf(folders),
             QStringLiteral("Ce modèle ne peut pas s'écrire en liste sans changer ce nom : "
                            "« Projet/\\tseul » ; enregistrez-le au format .quimbel."));
    root.files = {"ok"};
    QCOMPARE(refusalOf(folders), QString());
}

QTEST_GUILESS_MAIN(TestIndentedNames)
#include "tst_indentednames.moc"
