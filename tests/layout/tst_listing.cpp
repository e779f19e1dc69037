/*
 * Checks how a folder listing given as text becomes a tree, and how a tree is written as indented
 * text. Listing::read() gets nothing but bytes: from them it has to work out the encoding, whether
 * they are the output of GNU tree, that of Windows tree or plain indented names, and which entries
 * are folders. The tests flatten the resulting tree into paths with describe() and compare these
 * with the expected list, or compare the line and a piece of the message when the text is refused.
 * The last groups write trees and read them back, including the names that indented text cannot
 * carry.
 */
#include "../support/TestFiles.h"
#include "layout/base/InputError.h"
#include "layout/files/Listing.h"
#include "tree/TreeWalk.h"

#include <QFile>
#include <QTest>

using testfiles::treeOf;

namespace
{

// The tree as paths, the way a listing of it on disk would read: each folder (with a trailing
// "/"), then everything in its subfolders, then its files.
QStringList describe(const Folders& roots)
{
    QStringList paths;
    // The value handed down is the path of the parent, already ending in "/". The folder callback
    // returns the path it has just added, so children and files prefix themselves with it.
    walkTree(
        roots, QString(),
        [&paths](const QString& parent, const FolderStructure& folder, std::size_t) {
            paths << parent + QString::fromStdString(folder.name) + u'/';
            return paths.last();
        },
        [&paths](const QString& parent, const FolderStructure& folder, std::size_t index) {
            paths << parent + QString::fromStdString(folder.files[index]);
        });
    return paths;
}

[[nodiscard]] bool readFixture(const QString& name, QByteArray& bytes)
{
    // QUIMBEL_TEST_DATA has to be defined as a string literal, since it is joined to the folder
    // name at compile time.
    QFile file(QStringLiteral(QUIMBEL_TEST_DATA "/listings/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // `bytes` is written on success alone; on false the caller's value is untouched, so the result
    // must be checked.
    bytes = file.readAll();
    return true;
}

// The message of the refusal, or nothing if the bytes were read.
QString refusalOf(const QByteArray& bytes)
{
    try {
        // The tree is thrown away, as the refusal is what matters. Exceptions of another type pass
        // through and fail the test.
        Listing::read(bytes);
    } catch (const InputError& error) {
        return error.message();
    }
    return {};
}

int depthOf(const Folders& roots)
{
    int depth = 0;
    walkTree(
        roots, 0,
        [&depth](int parent, const FolderStructure&, std::size_t) {
            // The value handed down is the level of the parent, 0 above the roots, so a root is at
            // level 1 and an empty tree has depth 0.
            depth = std::max(depth, parent + 1);
            return parent + 1;
        },
        [](int, const FolderStructure&, std::size_t) {});
    return depth;
}

QByteArray chainOfFolders(int depth)
{
    QByteArray text;
    // Two more spaces per level, starting from none: depth 3 gives "d/", then "  d/", then "
    // d/".
    for (int level = 0; level < depth; ++level)
        text += QByteArray(2 * level, ' ') + "d/\n";
    return text;
}

// GNU tree -F of a chain of folders: the listed folder, then one entry per level.
QByteArray gnuChain(int depth)
{
    QByteArray text = "racine/\n";
    // The listed folder on the first line is level 1, so `depth` levels need depth - 1 entries.
    // Each entry is the last of its folder, hence blanks and no vertical bar in front of the
    // deeper ones.
    for (int level = 1; level < depth; ++level)
        text += QByteArray(4 * (level - 1), ' ') + "└── d/\n";
    return text;
}

// The tree when nothing marks the empty folders: Annexes and vide have no slash and stand among
// the files.
const QStringList projetWithoutMarks = {
    "Projet/",
    "Projet/Cours/",
    "Projet/Cours/Annexes",
    "Projet/Cours/lien",
    "Projet/Cours/plan.docx",
    "Projet/Photos/",
    "Projet/Photos/Été 2023/",
    "Projet/Photos/Été 2023/plage.jpg",
    "Projet/Photos/résumé.txt",
    "Projet/notes.txt",
    "Projet/raccourci",
    "Projet/script.sh",
    "Projet/tube",
    "Projet/vide",
};

// The same tree once marks tell folders from files: Annexes and vide gain a slash, and vide moves
// ahead of the files because describe() lists subfolders first.
const QStringList projetWithMarks = {
    "Projet/",
    "Projet/Cours/",
    "Projet/Cours/Annexes/",
    "Projet/Cours/lien",
    "Projet/Cours/plan.docx",
    "Projet/Photos/",
    "Projet/Photos/Été 2023/",
    "Projet/Photos/Été 2023/plage.jpg",
    "Projet/Photos/résumé.txt",
    "Projet/vide/",
    "Projet/notes.txt",
    "Projet/raccourci",
    "Projet/script.sh",
    "Projet/tube",
};

// What the Windows fixtures give: the root is in capitals, and lien, raccourci and tube are
// absent.
const QStringList projetOnWindows = {
    "PROJET/",
    "PROJET/Cours/",
    "PROJET/Cours/Annexes/",
    "PROJET/Cours/plan.docx",
    "PROJET/Photos/",
    "PROJET/Photos/Été 2023/",
    "PROJET/Photos/Été 2023/plage.jpg",
    "PROJET/Photos/résumé.txt",
    "PROJET/vide/",
    "PROJET/notes.txt",
    "PROJET/script.sh",
};

// Several roots side by side, for listings whose first line is "." and so gives no folder name to
// put around them.
const QStringList classe = {
    "Français/",       "Histoire-Géo/",     "Histoire-Géo/cartes/",
    "Maths/",          "Maths/Chapitre 1/", "Maths/Chapitre 1/exercices.pdf",
    "Maths/notes.txt",
};

} // namespace

class TestListing : public QObject
{
    Q_OBJECT

private slots:
    void readsTreeOutputs_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        // The count of GNU tree without -F here fits neither reading of its leaves (it counts the
        // link to a folder as a folder): read as files, even the empty folders Annexes and vide.
        QTest::newRow("GNU tree, no-break spaces of tree 2.x")
            << QStringLiteral("gnu-tree.txt") << projetWithoutMarks;
        QTest::newRow("GNU tree, ASCII drawing")
            << QStringLiteral("gnu-tree-ascii.txt") << projetWithoutMarks;
        // The marks at the end of names decide what is a folder, so the empty folders are
        // recognised here, unlike in the two rows above.
        QTest::newRow("GNU tree -F: marks and link targets dropped")
            << QStringLiteral("gnu-tree-F.txt") << projetWithMarks;
        QTest::newRow("GNU tree -F of ./: its entries are the roots")
            << QStringLiteral("gnu-tree-dot-F.txt") << classe;
        // No files are listed, so a leaf is a folder even without a mark: raccourci gets a slash
        // here and none in the other GNU listings.
        QTest::newRow("GNU tree -d: every entry a folder")
            << QStringLiteral("gnu-tree-d.txt")
            << QStringList{"Projet/",        "Projet/Cours/",           "Projet/Cours/Annexes/",
                           "Projet/Photos/", "Projet/Photos/Été 2023/", "Projet/raccourci/",
                           "Projet/vide/"};
        QTest::newRow("Windows tree /f > file: code page 850, French header, CRLF")
            << QStringLiteral("windows-tree-f-cp850.txt") << projetOnWindows;
        QTest::newRow("Windows tree /f /a of C:.")
            << QStringLiteral("windows-tree-fa-cp850.txt") << classe;
        // The prompts around the listing are not part of the tree, so the result equals that of
        // the row before.
        QTest::newRow("Windows tree /f copied from the console with its prompts")
            << QStringLiteral("windows-tree-f-console.txt") << classe;
        // Without /f no file names are printed, so the leaves Annexes and vide can be read as
        // folders with no mark to say so.
        QTest::newRow("Windows tree without /f, UTF-16 from PowerShell: all folders")
            << QStringLiteral("windows-tree-utf16.txt")
            << QStringList{"PROJET/",        "PROJET/Cours/",           "PROJET/Cours/Annexes/",
                           "PROJET/Photos/", "PROJET/Photos/Été 2023/", "PROJET/vide/"};
    }

    void readsTreeOutputs()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        QByteArray bytes;
        QVERIFY2(readFixture(fixture, bytes), qPrintable(fixture));
        QCOMPARE(describe(Listing::read(bytes)), expected);
    }

    // GNU tree without -F: the closing count, as tree 1 or tree 2 (which counts the listed
    // folder too) writes it, decides whether leaves without an extension are folders; when
    // neither reading gives it, the caller's choice does.
    void readsBareLeavesAsTheCountSays_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<bool>("undecided");
        QTest::addColumn<QStringList>("asFiles");   // when undecided leaves are read as files
        QTest::addColumn<QStringList>("asFolders"); // when undecided leaves are read as folders

        // The leaf in question is e: a is a folder because it holds x.txt, and y.md is a file
        // because of its extension.
        const QByteArray leaves = "P\n├── a\n│   └── x.txt\n├── e\n└── y.md\n\n";
        const QStringList emptyFolder{"P/", "P/a/", "P/a/x.txt", "P/e/", "P/y.md"};
        // P, a and e make 3 directories when the listed folder is counted; x.txt and y.md are the
        // 2 files. So e is a folder.
        QTest::newRow("count of tree 2") << leaves + "3 directories, 2 files\n"
                                         << false << emptyFolder << emptyFolder;
        // The same reading counted without P: a and e are the 2 directories.
        QTest::newRow("count of tree 1") << leaves + "2 directories, 2 files\n"
                                         << false << emptyFolder << emptyFolder;
        const QStringList bareFile{"P/", "P/a/", "P/a/x.txt", "P/e", "P/y.md"};
        // With e as a file, P and a are the 2 directories and x.txt, e and y.md the 3 files. With
        // e as a folder there would be 2 files, which rules that reading out.
        QTest::newRow("count of a file without an extension") << leaves + "2 directories, 3 files\n"
                                                              << false << bareFile << bareFile;
        // One directory could be P alone or vide alone; the 0 files settle it, since vide must
        // then be a folder.
        QTest::newRow("singular: 1 directory")
            << QByteArray("P\n└── vide\n\n1 directory, 0 files\n") << false
            << QStringList{"P/", "P/vide/"} << QStringList{"P/", "P/vide/"};
        QTest::newRow("singular: 1 file")
            << QByteArray("P\n└── LISEZMOI\n\n1 directory, 1 file\n") << false
            << QStringList{"P/", "P/LISEZMOI"} << QStringList{"P/", "P/LISEZMOI"};
        // Both names are leaves to be decided in spite of their dots. P, .git and v2. make up the
        // 3 directories.
        QTest::newRow("names with a dot first or last have no extension")
            << QByteArray("P\n├── .git\n└── v2.\n\n3 directories, 0 files\n") << false
            << QStringList{"P/", "P/.git/", "P/v2./"} << QStringList{"P/", "P/.git/", "P/v2./"};
        // The true tree has one of each, but leaves are decided together. As files they give 2
        // directories and 4 files, as folders 4 and 2, or one directory less without P; none of
        // these is 3 and 3, so the caller's choice applies to both.
        QTest::newRow("one empty folder and one bare file: undecided")
            << QByteArray("P\n├── a\n│   └── x.txt\n├── e\n├── y.md\n└── Makefile\n\n"
                          "3 directories, 3 files\n")
            << true << QStringList{"P/", "P/a/", "P/a/x.txt", "P/e", "P/y.md", "P/Makefile"}
            << QStringList{"P/", "P/a/", "P/a/x.txt", "P/e/", "P/Makefile/", "P/y.md"};
        // Cuts the blank line at the end, so the listing stops after y.md with no count below it.
        QTest::newRow("no count: undecided")
            << leaves.left(leaves.size() - 1) << true << bareFile << emptyFolder;
        // Makefile carries no mark in a listing that has them, so it is a file even when the
        // caller asks for folders.
        QTest::newRow("-F: decided by its marks")
            << QByteArray("P/\n├── e/\n└── Makefile\n\n2 directories, 1 file\n") << false
            << QStringList{"P/", "P/e/", "P/Makefile"} << QStringList{"P/", "P/e/", "P/Makefile"};
    }

    void readsBareLeavesAsTheCountSays()
    {
        QFETCH(QByteArray, listing);
        QFETCH(bool, undecided);
        QFETCH(QStringList, asFiles);
        QFETCH(QStringList, asFolders);
        // Both flags start at the opposite of what is expected, so the test passes only if read()
        // sets them.
        bool filesUndecided = !undecided;
        bool foldersUndecided = !undecided;

        const Folders files =
            Listing::read(listing, nullptr, Listing::BareLeaves::Files, &filesUndecided);
        const Folders folders =
            Listing::read(listing, nullptr, Listing::BareLeaves::Folders, &foldersUndecided);

        QCOMPARE(describe(files), asFiles);
        QCOMPARE(describe(folders), asFolders);
        // Whether the leaves were undecided depends on the listing alone, so it must be told alike
        // for both choices.
        QCOMPARE(filesUndecided, undecided);
        QCOMPARE(foldersUndecided, undecided);
    }

    // A listing says nothing of its encoding unless it has a byte order mark; what was guessed
    // or mended is told, and the tree reads as it was written.
    void tellsHowTheTextWasRead_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("listing"); // when there is no fixture
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("note");
        const QString windows1252 = QStringLiteral("Liste lue en Windows-1252");
        const QString codePage850 = QStringLiteral("Liste lue en page de code 850");
        // %1 stands for the line or lines where bytes were replaced.
        const QString replaced = QStringLiteral("Liste lue en UTF-8 ; %1 : octets non UTF-8 "
                                                "remplacés par « \uFFFD »");
        QTest::newRow("Notepad's Windows-1252: accents, guillemets, apostrophe")
            << QStringLiteral("notepad-cp1252.txt") << QByteArray()
            << QStringList{"Projet école/",
                           "Projet école/Réunions/",
                           "Projet école/Réunions/compte-rendu été 2023.docx",
                           "Projet école/Élèves/",
                           "Projet école/Élèves/liste complète.xlsx",
                           "Projet école/Thèse/",
                           "Projet école/Thèse/brouillon « final ».docx",
                           "Projet école/Thèse/l’introduction.docx",
                           "Projet école/Noël à Besançon/"}
            << windows1252;
        QTest::newRow("Windows tree in code page 850: drawing and accents")
            << QStringLiteral("windows-tree-cp850.txt") << QByteArray()
            << QStringList{"Données/", "Données/Élèves/", "Réunions/", "Thèse/"} << codePage850;
        QTest::newRow("Windows tree /f in code page 850")
            << QStringLiteral("windows-tree-f-cp850.txt") << QByteArray() << projetOnWindows
            << codePage850;
        QTest::newRow("Windows-1252, a few letters")
            << QString() << QByteArray("Dossier \xE9t\xE9/\n  caf\xE9.txt\n")
            << QStringList{"Dossier été/", "Dossier été/café.txt"} << windows1252;
        // Byte 0x80 is the euro sign in Windows-1252 and Ç in code page 850; a single one after
        // digits has to be read as the former.
        QTest::newRow("Windows-1252, a euro sign")
            << QString() << QByteArray("Budget/\n  100\x80.xlsx\n")
            << QStringList{"Budget/", "Budget/100€.xlsx"} << windows1252;
        // Byte 0x82 is é in code page 850, while Windows-1252 has a low quotation mark there.
        // Beside the row with 0xE9, this shows that the choice depends on which letters come out.
        QTest::newRow("code page 850, a few letters")
            << QString() << QByteArray("Dossier \x82t\x82/\n  caf\x82.txt\n")
            << QStringList{"Dossier été/", "Dossier été/café.txt"} << codePage850;
        // The accents on the first two lines are valid UTF-8, so one stray byte is replaced and
        // reported rather than the whole text being read in an older encoding.
        QTest::newRow("UTF-8 but for one byte")
            << QString() << QByteArray("Dossier été/\n  Réunion/\n  notes\xE9.txt\n")
            << QStringList{"Dossier été/", "Dossier été/Réunion/", "Dossier été/notes\uFFFD.txt"}
            << replaced.arg("ligne 3");
        QTest::newRow("UTF-8 but for bytes on two lines, CRLF")
            << QString() << QByteArray("Été/\r\n  a\xFF\xFE/\r\n  é\r\n  b\xE9\r\n")
            << QStringList{"Été/", "Été/a\uFFFD\uFFFD/", "Été/é", "Été/b\uFFFD"}
            << replaced.arg("lignes 2 et 4");
        // Every line has two valid é against one bad byte, so the text still passes for UTF-8. The
        // note names the first ten lines and sums up the other two.
        QByteArray twelve;
        QStringList twelveRead;
        for (int i = 0; i < 12; ++i) {
            twelve += "\xC3\xA9t\xC3\xA9 " + QByteArray::number(i) + " \xFF/\n";
            twelveRead << QStringLiteral("été %1 \uFFFD/").arg(i);
        }
        QTest::newRow("UTF-8 but for bytes on twelve lines")
            << QString() << twelve << twelveRead
            << replaced.arg("lignes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 et 2 autres");
        // Nothing was replaced and no older encoding was chosen, so the note is empty.
        QTest::newRow("UTF-8 throughout")
            << QString() << QByteArray("Été/\n  a\n") << QStringList{"Été/", "Été/a"} << QString();
        QTest::newRow("ASCII") << QString() << QByteArray("A/\n  b\n") << QStringList{"A/", "A/b"}
                               << QString();
        // The byte order mark states the encoding; nothing was guessed, so there is nothing to
        // tell.
        QTest::newRow("UTF-16 with its byte order mark")
            << QStringLiteral("windows-tree-utf16.txt") << QByteArray()
            << QStringList{"PROJET/",        "PROJET/Cours/",           "PROJET/Cours/Annexes/",
                           "PROJET/Photos/", "PROJET/Photos/Été 2023/", "PROJET/vide/"}
            << QString();
    }

    void tellsHowTheTextWasRead()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, listing);
        QFETCH(QStringList, expected);
        QFETCH(QString, note);
        if (!fixture.isEmpty())
            QVERIFY2(readFixture(fixture, listing), qPrintable(fixture));
        // Starts as text that no note contains, so an empty note proves that read() cleared it.
        QString told = QStringLiteral("(rien)");

        const Folders read = Listing::read(listing, &told);

        QCOMPARE(describe(read), expected);
        QCOMPARE(told, note);
    }

    void readsTreeDetails_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QStringList>("expected");
        // The leaf c has no extension and no closing count decides on it: without a choice from
        // the caller it is read as a file.
        QTest::newRow("GNU tree with plain spaces")
            << QByteArray("Projet\n├── a\n│   └── b.txt\n└── c\n")
            << QStringList{"Projet/", "Projet/a/", "Projet/a/b.txt", "Projet/c"};
        // The slash after Projet shows that the names carry marks, so the characters * @ = | at
        // the end of entries are dropped, and so is the target of the link.
        QTest::newRow("GNU tree -F marks")
            << QByteArray("Projet/\n├── bin/\n│   ├── lancer*\n│   └── lien@ -> ../x\n"
                          "├── prise=\n└── tube|\n")
            << QStringList{"Projet/",         "Projet/bin/",  "Projet/bin/lancer",
                           "Projet/bin/lien", "Projet/prise", "Projet/tube"};
        // No entry below the first line ends in a slash here, so the one after Projet has to be
        // enough to recognise the marks.
        QTest::newRow("GNU tree -F of a folder holding only files")
            << QByteArray("Projet/\n├── lancer*\n└── notes.txt\n")
            << QStringList{"Projet/", "Projet/lancer", "Projet/notes.txt"};
        // Neither Projet nor a, which are both folders, ends in a slash, so @ and = belong to the
        // names.
        QTest::newRow("without -F, names ending like marks are kept")
            << QByteArray("Projet/\n├── a\n│   └── courriel@\n└── b=\n")
            << QStringList{"Projet/", "Projet/a/", "Projet/a/courriel@", "Projet/b="};
        QTest::newRow("link target dropped")
            << QByteArray("Projet\n└── photos -> /home/marie/Images/Photos 2023\n")
            << QStringList{"Projet/", "Projet/photos"};
        // Reading stops at the count, so a prompt copied along with the listing does not become an
        // entry or an error.
        QTest::newRow("closing count and what follows ignored")
            << QByteArray("Projet\n└── a.txt\n\n0 directories, 1 file\nmarie@poste:~$ tree\n")
            << QStringList{"Projet/", "Projet/a.txt"};
        // There is no drawn entry to recognise here: the count below the name is what tells this
        // from a single line of indented text, which would be refused as a file.
        QTest::newRow("GNU tree of an empty folder")
            << QByteArray("Projet\n\n0 directories, 0 files\n") << QStringList{"Projet/"};
        QTest::newRow("GNU tree of a path: its last component")
            << QByteArray("/home/marie/Projet\n└── a.txt\n")
            << QStringList{"Projet/", "Projet/a.txt"};
        // "." gives no name for a root, so a and b become the roots themselves. They are folders
        // because they have entries below them.
        QTest::newRow("GNU tree of .") << QByteArray(".\n├── a\n│   └── x\n└── b\n    └── y\n")
                                       << QStringList{"a/", "a/x", "b/", "b/y"};
        QTest::newRow("GNU tree of /")
            << QByteArray("/\n└── home\n    └── x\n") << QStringList{"home/", "home/x"};
        // With no subfolders, files are indented by four spaces and no branch is drawn, so the
        // path on the first line has to identify the format. The message at the end is passed
        // over.
        QTest::newRow("Windows tree /f of a folder without subfolders")
            << QByteArray("C:\\P\r\n    a.txt\r\n    b.txt\r\n    \r\nAucun sous-dossier n'existe"
                          "\r\n\r\n")
            << QStringList{"P/", "P/a.txt", "P/b.txt"};
        QTest::newRow("Windows tree of an empty folder")
            << QByteArray("Folder PATH listing\nVolume serial number is 5E2B-1A3F\nC:\\P\n"
                          "No subfolders exist \n\n")
            << QStringList{"P/"};
        QTest::newRow("Windows tree of a network share")
            << QByteArray("\\\\SERVEUR\\Partage\\Projet\n└───A\n")
            << QStringList{"Projet/", "Projet/A/"};
        // The blank line ends right after its bar, as some editors leave it. a.txt comes last in
        // the result because describe() puts subfolders first.
        QTest::newRow("Windows tree /f with the blank lines' trailing spaces trimmed")
            << QByteArray("C:\\P\n│   a.txt\n│\n└───B\n        b.txt\n\n")
            << QStringList{"P/", "P/B/", "P/B/b.txt", "P/a.txt"};
        QTest::newRow("Windows folder names and file names with spaces")
            << QByteArray("C:.\n└───Été 2023\n        plage au soleil.jpg\n")
            << QStringList{"Été 2023/", "Été 2023/plage au soleil.jpg"};
    }

    void readsTreeDetails()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(Listing::read(listing)), expected);
    }

    void readsIndentedText_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("spaces") << QByteArray(
                                       "Projet/\n  Cours/\n    plan.docx\n  vide/\n  notes.txt\n")
                                << QStringList{"Projet/", "Projet/Cours/", "Projet/Cours/plan.docx",
                                               "Projet/vide/", "Projet/notes.txt"};
        // No slashes here: Projet and Cours are folders because deeper lines follow them, while
        // plan.docx and notes.txt have nothing below.
        QTest::newRow("tabs") << QByteArray("Projet\n\tCours\n\t\tplan.docx\n\tnotes.txt\n")
                              << QStringList{"Projet/", "Projet/Cours/", "Projet/Cours/plan.docx",
                                             "Projet/notes.txt"};
        // A level is known by its exact leading white space and not by a fixed width: c adds three
        // spaces to the tab of B, and d goes back to the tab alone.
        QTest::newRow("each level its own indentation")
            << QByteArray("A\n\tB\n\t   c\n\td\nE/\n")
            << QStringList{"A/", "A/B/", "A/B/c", "A/d", "E/"};
        QTest::newRow("backslash marks a folder, blank lines skipped")
            << QByteArray("\nA\\\n\n   \n  b\\\n  c\n") << QStringList{"A/", "A/b/", "A/c"};
        // In indented text a name is what follows the indentation, to the end of the line: the
        // arrow is not a link, the trailing spaces stay, and a lone ├ does not turn the text into
        // tree output.
        QTest::newRow("names kept exactly, trailing spaces and arrows included")
            << QByteArray("Été 2023 /\n  a -> b\n  c  \n  ├ d\n")
            << QStringList{"Été 2023 /", "Été 2023 /a -> b", "Été 2023 /c  ", "Été 2023 /├ d"};
        // The first line sets the indentation of the roots, so C at the same four spaces is a root
        // beside A.
        QTest::newRow("whole text indented")
            << QByteArray("    A\n      b\n    C/\n") << QStringList{"A/", "A/b", "C/"};
        // D closes B and its level, and the same four spaces then open a new level below D.
        QTest::newRow("a deeper line after a closed level")
            << QByteArray("A\n  B\n    c\n  D\n    e\n")
            << QStringList{"A/", "A/B/", "A/B/c", "A/D/", "A/D/e"};
    }

    void readsIndentedText()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(Listing::read(listing)), expected);
    }

    void readsEncodings_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QStringList>("expected");
        const QStringList ete = {"Été/", "Été/à.txt"};
        QTest::newRow("UTF-8 without a byte order mark")
            << QByteArray("\xC3\x89t\xC3\xA9/\n  \xC3\xA0.txt\n") << ete;
        QTest::newRow("UTF-8 with a byte order mark")
            << QByteArray("\xEF\xBB\xBF\xC3\x89t\xC3\xA9/\n  \xC3\xA0.txt\n") << ete;
        // The last line has no line break after it, and must still be read.
        QTest::newRow("UTF-16 little endian") << QByteArray::fromHex("fffe"
                                                                     "c9007400e9002f000a00"
                                                                     "20002000e0002e00740078007400")
                                              << ete;
        QTest::newRow("UTF-16 big endian") << QByteArray::fromHex("feff"
                                                                  "00c9007400e9002f000a"
                                                                  "0020002000e0002e007400780074")
                                           << ete;
        // The last four bytes are the surrogate pair D83D DCC1, which together make the single
        // character U+1F4C1.
        QTest::newRow("UTF-16 with a character beyond 16 bits")
            << QByteArray::fromHex("fffe"
                                   "41002f000a00"
                                   "20002000"
                                   "3dd8c1dc")
            << QStringList{"A/", "A/\U0001F4C1"};
        QTest::newRow("code page 850 letters") << QByteArray("\x90t\x82/\n  \x85.txt\n") << ete;
        // In code page 850, B3, C3, C4 and C0 are the drawing characters │ ├ ─ └. The literal is
        // broken before "B" because B is a hex digit, which the escape before it would take in.
        QTest::newRow("code page 850 drawing of Windows tree")
            << QByteArray("Le num\x82ro de s\x82rie du volume est 5E2B-1A3F\r\nC:\\P\r\n"
                          "\xB3   a.txt\r\n\xB3   \r\n\xC3\xC4\xC4\xC4"
                          "B\r\n\xB3       b.txt\r\n\xC0\xC4\xC4\xC4\x90t\x82\r\n")
            << QStringList{"P/", "P/B/", "P/B/b.txt", "P/Été/", "P/a.txt"};
        QTest::newRow("CRLF line ends")
            << QByteArray("A/\r\n  b\r\n\r\n") << QStringList{"A/", "A/b"};
    }

    void readsEncodings()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(Listing::read(listing)), expected);
    }

    void readsUpToTheLimits_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QByteArray>("longestName");
        // 1022 letters and a two-byte é: 1023 characters but exactly 1024 bytes, so the limit is
        // shown to count bytes.
        const QByteArray longName = QByteArray(1022, 'n') + "\xC3\xA9";
        QTest::newRow("256 levels of indented text")
            << chainOfFolders(256) << 256 << QByteArray("d");
        // racine is one of the 256 levels, and also the longest name.
        QTest::newRow("256 levels of GNU tree") << gnuChain(256) << 256 << QByteArray("racine");
        QTest::newRow("a name of 1024 bytes")
            << QByteArray("A/\n  " + longName + "\n") << 1 << longName;
    }

    void readsUpToTheLimits()
    {
        QFETCH(QByteArray, listing);
        QFETCH(int, depth);
        QFETCH(QByteArray, longestName);
        const Folders roots = Listing::read(listing);
        QCOMPARE(depthOf(roots), depth);
        QString longest;
        for (const QString& path : describe(roots)) {
            // A folder path ends in "/", which has to go first, or the last section would be
            // empty. None of these names holds a slash of its own.
            const QString name =
                path.endsWith(u'/') ? path.chopped(1).section(u'/', -1) : path.section(u'/', -1);
            if (name.size() > longest.size())
                longest = name;
        }
        QCOMPARE(longest.toUtf8(), longestName);
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<int>("line"); // 0: the message names no line
        QTest::addColumn<QString>("says");
        // A layout has folders at its top level, and notes.txt has neither a slash nor anything
        // below it.
        QTest::newRow("file at the top level") << QByteArray("Projet/\n  a.txt\nnotes.txt\n") << 3
                                               << QStringLiteral("« notes.txt » est un fichier");
        QTest::newRow("single line without a slash")
            << QByteArray("Projet\n") << 1 << QStringLiteral("fichier");
        // Two spaces fall between A at none and b at four, so d belongs to no open level.
        QTest::newRow("indentation between two levels")
            << QByteArray("A/\n    b/\n      c\n  d\n") << 4 << QStringLiteral("indentation");
        // The first line has set the roots at two spaces, and nothing may stand to the left of
        // them.
        QTest::newRow("indentation left of the first line")
            << QByteArray("  A/\n    b\nC/\n") << 3 << QStringLiteral("indentation");
        // White space is compared as it stands: a tab and four spaces are different indentations,
        // even if they look alike on screen.
        QTest::newRow("tabs on one line, spaces on its sibling")
            << QByteArray("A/\n\tb\n    c\n") << 3 << QStringLiteral("indentation");
        QTest::newRow("empty name") << QByteArray("A/\n  /\n") << 2 << QStringLiteral("vide");
        // 1023 letters and a two-byte é make 1024 characters but 1025 bytes, one too many.
        QTest::newRow("name of 1025 bytes")
            << QByteArray("A/\n  " + QByteArray(1023, 'n') + "\xC3\xA9\n") << 2
            << QStringLiteral("1024 octets");
        QTest::newRow("257 levels of indented text")
            << chainOfFolders(257) << 257 << QStringLiteral("plus de 256 niveaux");
        QTest::newRow("257 levels of GNU tree")
            << gnuChain(257) << 257 << QStringLiteral("plus de 256 niveaux");
        // GNU tree puts a space after two dashes, Windows tree has three dashes and no space; the
        // first drawn entry settles which one is expected.
        QTest::newRow("GNU tree with a line of Windows tree")
            << QByteArray("Projet\n├── a\n├───b\n") << 3 << QStringLiteral("sortie de tree");
        QTest::newRow("GNU tree with a line of text")
            << QByteArray("Projet\n├── a\nbonjour\n└── b\n") << 3
            << QStringLiteral("sortie de tree");
        // The drawing shows GNU tree, but nothing names the folder that holds a and b.
        QTest::newRow("GNU tree without its first line")
            << QByteArray("├── a\n└── b\n") << 1 << QStringLiteral("dossier listé");
        // a is one level below Projet and b three, so no folder stands between them to hold b.
        QTest::newRow("GNU tree skipping a level") << QByteArray("Projet\n├── a\n│   │   └── b\n")
                                                   << 3 << QStringLiteral("plus d'un niveau");
        // The entries of "." become roots, and a root cannot be a file.
        QTest::newRow("GNU tree of . with a file at the top")
            << QByteArray(".\n├── a\n│   └── x\n└── notes.txt\n") << 4
            << QStringLiteral("« notes.txt »");
        QTest::newRow("Windows tree with a line of GNU tree")
            << QByteArray("C:\\P\n├───A\n├── B\n") << 3 << QStringLiteral("tree de Windows");
        // Text that is neither an entry nor blank can close a listing, but here another entry
        // follows it.
        QTest::newRow("Windows tree with text between entries")
            << QByteArray("C:\\P\n├───A\nAucun sous-dossier\n└───B\n") << 3
            << QStringLiteral("tree de Windows");
        // Windows tree prints the files of a folder before its subfolders. a.txt is indented as a
        // file of P, yet A has already begun.
        QTest::newRow("Windows file after its folder's subfolders")
            << QByteArray("C:\\P\n├───A\n│   └───B\n│           b.txt\n│   a.txt\n└───C\n") << 5
            << QStringLiteral("« a.txt »");
        // The second bar puts b.txt one level deeper than a.txt, with no folder line to open that
        // level.
        QTest::newRow("Windows file deeper than its folder")
            << QByteArray("C:\\P\n│   a.txt\n│   │   b.txt\n") << 3 << QStringLiteral("« b.txt »");
        QTest::newRow("Windows tree of C:. with a file at the top")
            << QByteArray("C:.\n│   notes.txt\n└───A\n") << 2 << QStringLiteral("« notes.txt »");
        // The mark declares UTF-8, so a wrong byte is an error: no other encoding is tried and
        // nothing is replaced. Without the mark, such bytes are read as code page 850.
        QTest::newRow("UTF-8 byte order mark over other bytes") << QByteArray("\xEF\xBB\xBF"
                                                                              "A/\n  \x82t\x82\n")
                                                                << 2 << QStringLiteral("UTF-8");
        // The length is given because a QByteArray built from the literal alone would end at the
        // NUL.
        QTest::newRow("NUL character")
            << QByteArray("A/\n  b\0c\n", 9) << 2 << QStringLiteral("caractère nul");
        QTest::newRow("UTF-16 cut after an odd byte") << QByteArray::fromHex("fffe"
                                                                             "41002f000a00"
                                                                             "6200"
                                                                             "63")
                                                      << 2 << QStringLiteral("octet isolé");
        // D83D is the first half of a surrogate pair, and the text ends before the second.
        QTest::newRow("UTF-16 half of a pair") << QByteArray::fromHex("fffe"
                                                                      "41002f000a00"
                                                                      "20002000"
                                                                      "3dd8")
                                               << 2 << QStringLiteral("moitié de caractère");
        QTest::newRow("empty text") << QByteArray() << 0 << QStringLiteral("aucun dossier");
        QTest::newRow("blank lines only")
            << QByteArray("\n  \r\n\t\n") << 0 << QStringLiteral("aucun dossier");
        // "." gives no root of its own and has no entries, so no folder is left to build a tree
        // from.
        QTest::newRow("GNU tree of . listing nothing")
            << QByteArray(".\n\n0 directories, 0 files\n") << 0 << QStringLiteral("aucun dossier");
        // Too large to be read, so the message names the size and no line.
        QTest::newRow("more than 64 MiB")
            << QByteArray(64 * 1024 * 1024 + 1, 'a') << 0 << QStringLiteral("dépasse 64 Mio");
    }

    void refuses()
    {
        QFETCH(QByteArray, listing);
        QFETCH(int, line);
        QFETCH(QString, says);
        // Empty if the listing was read after all; the check of the start then fails.
        const QString message = refusalOf(listing);
        const QString start = line == 0 ? QStringLiteral("Liste illisible : ")
                                        : QStringLiteral("Liste illisible, ligne %1 : ").arg(line);
        QVERIFY2(message.startsWith(start), qPrintable(message));
        QVERIFY2(message.contains(says), qPrintable(message));
    }

    void writesIndentedText_data()
    {
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QString>("text");
        // Subfolders are written before files, whatever their order in the tree. Within each kind
        // the order is kept, so notes.txt stays ahead of "à lire".
        QTest::newRow("accents, subfolders before files")
            << QStringList{"Année 2024/",          "Année 2024/notes.txt",
                           "Année 2024/Été/",      "Année 2024/Été/résumé.txt",
                           "Année 2024/Été/Côte/", "Année 2024/à lire"}
            << QStringLiteral("Année 2024/\n  Été/\n    Côte/\n    résumé.txt\n  notes.txt\n"
                              "  à lire\n");
        // Repeated names get a line each: two folders vide and two files x, none merged.
        QTest::newRow("several roots, empty folders, same names")
            << QStringList{"A/", "A/vide/", "A/vide/", "B/", "B/x", "B/x"}
            << QStringLiteral("A/\n  vide/\n  vide/\nB/\n  x\n  x\n");
        QTest::newRow("nothing") << QStringList{} << QString();
    }

    void writesIndentedText()
    {
        QFETCH(QStringList, tree);
        QFETCH(QString, text);
        QCOMPARE(Listing::writeIndented(treeOf(tree)), text);
    }

    void textComesBackUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("accents and nesting")
            << QStringLiteral("Projet/\n  Cours/\n    Annexes/\n    plan.docx\n  Été 2023/\n"
                              "    plage.jpg\n  notes.txt\nVide/\n");
        // Once the first line makes this indented text, branches and arrows further down are
        // ordinary characters of names.
        QTest::newRow("names with spaces, symbols and drawing characters")
            << QStringLiteral("a b  c /\n  d -> e/\n    `-- f\n    ├── g\n  +---h\n  € 日本 \n");
        QTest::newRow("256 levels") << QString::fromUtf8(chainOfFolders(256));
    }

    void textComesBackUnchanged()
    {
        QFETCH(QString, text);
        QCOMPARE(Listing::writeIndented(Listing::read(text.toUtf8())), text);
    }

    void treeComesBackUnchanged_data()
    {
        // Has to be given in the order of describe(), subfolders before files, since the result is
        // compared as a list.
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("ordinary names")
            << QStringList{"Projet/",         "Projet/Cours/",           "Projet/Cours/plan.docx",
                           "Projet/vide/",    "Projet/notes.txt",        "Autre/",
                           "Autre/Été 2023/", "Autre/Été 2023/plage.jpg"};
        QTest::newRow("names that look like listings below the top level")
            << QStringList{"A/",       "A/B/",       "A/B/+---e/", "A/B/├── c",      "A/B/`-- d",
                           "A/C:\\x/", "A/tab\tin/", "A/f -> g",   "A/3 directories"};
        QTest::newRow("names ending in spaces or with a slash inside a folder name")
            << QStringList{"A /", "A /c\\/", "A /b  "};
    }

    void treeComesBackUnchanged()
    {
        QFETCH(QStringList, tree);
        QCOMPARE(describe(Listing::read(Listing::writeIndented(treeOf(tree)).toUtf8())), tree);
    }

    // Listings that once came back otherwise once written as text.
    void writtenTextReadsBack_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("text"); // as writeIndented() gives the tree read
        // The name starts with one U+FEFF, yet the text starts with two. Reading drops the first
        // character of a text if it is a byte order mark, so the writer has to put one in front to
        // protect the name.
        QTest::newRow("Windows path whose last part begins with U+FEFF")
            << QByteArray("\\\\\xE2\x94\x94\xE2\x94\x80\xE2\x94\x80\\\\\\\\\\\\\\\\\\\\\\!"
                          "\\\\\\\\\\\\   \\\\\\\\\\\\]\\\\---\\\\\xEF\xBB\xBF"
                          "     Coies, 5 files")
            << QStringLiteral(u"\uFEFF\uFEFF     Coies, 5 files/\n");
        QTest::newRow("UTF-8 byte order mark, then a name beginning with U+FEFF")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                          "A/\n  b\n")
            << QStringLiteral(u"\uFEFF\uFEFFA/\n  b\n");
        // These marks are not at the start of the text, so none is added and they stay in the
        // names.
        QTest::newRow("names beginning with U+FEFF below the top level")
            << QByteArray("A/\n  \xEF\xBB\xBF"
                          "b/\n    \xEF\xBB\xBF"
                          "c\n")
            << QStringLiteral(u"A/\n  \uFEFFb/\n    \uFEFFc\n");
        QTest::newRow("GNU tree entries beginning with U+FEFF")
            << QByteArray("Projet\n\xE2\x94\x9C\xE2\x94\x80\xE2\x94\x80 \xEF\xBB\xBF"
                          "a\n\xE2\x94\x94\xE2\x94\x80\xE2\x94\x80 \xEF\xBB\xBF"
                          "b.txt\n")
            << QStringLiteral(u"Projet/\n  \uFEFFa\n  \uFEFFb.txt\n");
        // After the byte order mark, the same two bytes again are the character U+FEFF, which
        // belongs to the name.
        QTest::newRow("UTF-16 byte order mark, then a name beginning with U+FEFF")
            << QByteArray::fromHex("fffe"
                                   "fffe41002f000a00"
                                   "2000200062000a00")
            << QStringLiteral(u"\uFEFF\uFEFFA/\n  b\n");
    }

    void writtenTextReadsBack()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, text);
        QCOMPARE(Listing::writeIndented(Listing::read(listing)), text);
        // The written text must be a fixed point: read and written once more, it gives the same
        // characters.
        QCOMPARE(Listing::writeIndented(Listing::read(text.toUtf8())), text);
    }

    // What indented text cannot hold, as IndentedListing.h says: these names come back
    // otherwise, or not at all.
    void namesTheTextCannotHold_data()
    {
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("readBack"); // empty: refused
        // Written as two spaces of indentation and then " b"; on reading, the three spaces are
        // taken as the indentation.
        QTest::newRow("leading space taken for indentation")
            << QStringList{"A/", "A/ b"} << QStringList{"A/", "A/b"};
        QTest::newRow("file name ending in a slash taken for a folder")
            << QStringList{"A/", "A/b\\"} << QStringList{"A/", "A/b/"};
        // The text becomes "  b" followed by "c" at the left edge, which is a file at the top
        // level and is refused.
        QTest::newRow("line break splits the name") << QStringList{"A/", "A/b\nc"} << QStringList{};
        // A folder without a name is written as a slash alone, which reading refuses as an empty
        // name.
        QTest::newRow("empty name") << QStringList{"A/", "A//"} << QStringList{};
    }

    void namesTheTextCannotHold()
    {
        QFETCH(QStringList, tree);
        QFETCH(QStringList, readBack);
        const QByteArray text = Listing::writeIndented(treeOf(tree)).toUtf8();
        // An empty list stands for a refusal here and not for an empty tree.
        if (readBack.isEmpty())
            QVERIFY(!refusalOf(text).isEmpty());
        else
            QCOMPARE(describe(Listing::read(text)), readBack);
    }
};

QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
