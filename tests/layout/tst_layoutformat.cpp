/*
 * Checks the JSON form of a layout in both directions. Trees are written and read back, fixed
 * texts are compared byte for byte, and input that is damaged, too large or too deep has to raise
 * an InputError whose message tells what is wrong and, inside the tree, where. shape() gives the
 * content of a tree as quoted text, while writing a tree again after reading it compares the bytes
 * of both texts. Names that are awkward in JSON, such as empty ones, control characters and
 * U+FEFF, run through these tests.
 */
#include "../support/TestFiles.h"
#include "layout/base/InputError.h"
#include "layout/files/LayoutFormat.h"
#include "tree/TreeWalk.h"

#include <QTest>

namespace
{

// The tree as one line of text: names quoted, a question after "?", subfolders in (), files
// in [].
QByteArray shape(const Folders& folders)
{
    // Kept as UTF-8 bytes, so two names are equal here when their bytes are.
    QByteArray out;
    walkTree(
        folders, 0,
        [&out](int, const FolderStructure& folder, std::size_t) {
            // The quotes make empty names and outer spaces visible: a file with no name shows as
            // "" inside the brackets.
            out += '"' + QByteArray::fromStdString(folder.name) + '"';
            if (!folder.question.empty())
                out += "?\"" + QByteArray::fromStdString(folder.question) + '"';
            out += '(';
            return 0;
        },
        [](int, const FolderStructure&, std::size_t) {},
        [&out](int, const FolderStructure& folder) {
            out += ")[";
            for (const auto& file : folder.files)
                out += '"' + QByteArray::fromStdString(file) + '"';
            out += "]";
        });
    return out;
}

Folders sampleTree()
{
    Folders folders;
    auto& year = *folders.emplace_back(std::make_unique<FolderStructure>("Année scolaire"));
    auto& term = year.addSubfolder("Trimestre 1 🎒");
    // Holds a line break and quotes, which JSON has to escape, beside accents and guillemets.
    term.question = "Avec « vidéos » ?\n\"oui\"";
    // The same name twice in one folder: the format keeps a list, so duplicates must neither merge
    // nor fail.
    term.addFile("notes.txt");
    term.addFile("notes.txt");
    term.addFile("");
    year.addSubfolder("");
    // Quote, backslash, line break, tab and the control character 1 in one name, below a name
    // whose outer spaces must survive.
    year.addSubfolder("  espaces  ").addSubfolder("a\"b\\c\nd\te\x01");
    year.addFile("€ 日本.md");
    // A string of its own, because in a single literal the hex escape would take the "c" of the
    // following word as one more digit.
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    year.addSubfolder(byteOrderMark + "commence par U+FEFF").addFile(byteOrderMark);
    folders.emplace_back(std::make_unique<FolderStructure>("Année scolaire"))->question =
        std::string("Et la suite ?");
    return folders;
}

// A chain of folders down to `depth` levels, with `width` folders side by side at the last one.
QByteArray deepLayout(int depth, int width)
{
    QByteArray text = R"({"format": "quimbel-layout", "version": 1, "folders": [)";
    // Opens depth - 1 folders, puts the last level inside them and closes them again; the final
    // "]}" ends the root list and the document. With depth 2 and width 2, the root list holds one
    // folder "d" with two folders "d" in it.
    for (int i = 0; i + 1 < depth; ++i)
        text += R"({"name": "d", "folders": [)";
    for (int i = 0; i < width; ++i)
        text += i == 0 ? R"({"name": "d"})" : R"(,{"name": "d"})";
    for (int i = 0; i + 1 < depth; ++i)
        text += "]}";
    return text + "]}";
}

} // namespace

class TestLayoutFormat : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryName();
    void writesStableText();
    void writesAQuestionAfterTheName();
    void readsOptionalListsAndUnknownKeys();
    void keepsADescriptionAfterTheVersion();
    void keepsByteOrderMarkBeginningAName_data();
    void keepsByteOrderMarkBeginningAName();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
    void depthLimit_data();
    void depthLimit();
};

void TestLayoutFormat::roundTripKeepsEveryName()
{
    const Folders original = sampleTree();
    const QByteArray written = LayoutFormat::write(original);
    const Folders read = LayoutFormat::read(written);
    QCOMPARE(shape(read), shape(original));
    // Equal bytes, not just an equal tree: opening a layout and saving it unchanged must leave the
    // text as it was.
    QCOMPARE(LayoutFormat::write(read), written);
}

void TestLayoutFormat::writesStableText()
{
    Folders folders;
    auto& root = *folders.emplace_back(std::make_unique<FolderStructure>("Projet"));
    root.addSubfolder("src");
    root.addFile("LISEZ-MOI.txt");
    // Fixes the order of the keys, the two-space indentation, the empty lists written on one line
    // and the final line break. A change to any of these rewrites layouts that users already have.
    const QByteArray expected = R"({
  "format": "quimbel-layout",
  "version": 1,
  "folders": [
    {
      "name": "Projet",
      "folders": [
        {
          "name": "src",
          "folders": [],
          "files": []
        }
      ],
      "files": [
        "LISEZ-MOI.txt"
      ]
    }
  ]
}
)";
    QCOMPARE(LayoutFormat::write(folders), expected);
    QCOMPARE(LayoutFormat::write({}),
             QByteArray("{\n  \"format\": \"quimbel-layout\",\n  \"version\": 1,\n"
                        "  \"folders\": []\n}\n"));
}

void TestLayoutFormat::writesAQuestionAfterTheName()
{
    Folders folders;
    auto& root = *folders.emplace_back(std::make_unique<FolderStructure>("Projet"));
    // The root has no question, so its object must have no "si" key, while the subfolder has one
    // between its name and its lists.
    root.addSubfolder("Vidéos").question = "Avec vidéos ?";
    const QByteArray expected = R"({
  "format": "quimbel-layout",
  "version": 1,
  "folders": [
    {
      "name": "Projet",
      "folders": [
        {
          "name": "Vidéos",
          "si": "Avec vidéos ?",
          "folders": [],
          "files": []
        }
      ],
      "files": []
    }
  ]
}
)";
    QCOMPARE(LayoutFormat::write(folders), expected);
    QCOMPARE(shape(LayoutFormat::read(expected)),
             QByteArray(R"("Projet"("Vidéos"?"Avec vidéos ?"()[])[])"));
}

void TestLayoutFormat::readsOptionalListsAndUnknownKeys()
{
    // "version" may come before "format", "extra" and "colour" are passed over, and a missing
    // "folders" or "files" counts as an empty list. The files stay in the order b, a: reading does
    // not sort.
    const QByteArray text = R"({"version": 1, "format": "quimbel-layout", "extra": {"x": 1},
        "folders": [{"name": "A", "colour": "red", "files": ["b", "a"]}, {"name": "C"}]})";
    QCOMPARE(shape(LayoutFormat::read(text)), QByteArray(R"("A"()["b""a"]"C"()[])"));
}

// U+FEFF is a character like any other inside a name; only the file's own byte order mark, its
// first three bytes, is not part of the layout.
// Written only when there is one, so that a layout without a description keeps its bytes.
void TestLayoutFormat::keepsADescriptionAfterTheVersion()
{
    const Folders folders = testfiles::treeOf({"Photos/"});
    // The line break in the description must come out as the two characters \n, while accents and
    // guillemets stay as plain UTF-8.
    const QByteArray with = LayoutFormat::write(folders, "Séance « studio »\n2e ligne");
    QVERIFY2(with.startsWith("{\n  \"format\": \"quimbel-layout\",\n  \"version\": 1,\n"
                             "  \"description\": \"Séance « studio »\\n2e ligne\",\n"
                             "  \"folders\": ["),
             with.constData());
    const LayoutFormat::Contents read = LayoutFormat::readContents(with);
    QCOMPARE(read.description, QStringLiteral("Séance « studio »\n2e ligne"));
    QCOMPARE(shape(read.folders), QByteArray(R"("Photos"()[])"));
    // Without a description the text has no such key, and reading it gives an empty string and no
    // error.
    QCOMPARE(LayoutFormat::readContents(LayoutFormat::write(folders)).description, QString());
    QVERIFY(!LayoutFormat::write(folders).contains("description"));
}

void TestLayoutFormat::keepsByteOrderMarkBeginningAName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray layout = R"({"format": "quimbel-layout", "version": 1, "folders": [)";
    QTest::newRow("raw, in a folder, a file and a name of it alone")
        << layout + R"({"name": ")" + mark + R"(A", "files": [")" + mark + R"(b", ")" + mark +
               R"("]}]})"
        << '"' + mark + "A\"()[\"" + mark + "b\"\"" + mark + "\"]";
    // Three marks in all: the one that begins the text is dropped, and the two inside the name
    // have to stay.
    QTest::newRow("raw, after the file's own byte order mark")
        << mark + layout + R"({"name": ")" + mark + mark + R"(A"}]})"
        << '"' + mark + mark + "A\"()[]";
    // In a raw string literal these are JSON escapes and not characters, so the reader has to
    // decode them, with hex digits in either case.
    QTest::newRow("escaped") << layout + R"({"name": "\uFEFFA", "files": ["\ufeff"]}]})"
                             << '"' + mark + "A\"()[\"" + mark + "\"]";
}

void TestLayoutFormat::keepsByteOrderMarkBeginningAName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    const Folders folders = LayoutFormat::read(bytes);
    QCOMPARE(shape(folders), expected);
    QCOMPARE(shape(LayoutFormat::read(LayoutFormat::write(folders))), expected);
}

void TestLayoutFormat::refusesWhatItCannotRead_data()
{
    // A piece the error message must contain, so the wording around it may change freely.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QByteArray() << "le fichier est vide";
    // White space alone gets the same message as no bytes at all, and not a JSON syntax error.
    QTest::newRow("blank") << QByteArray(" \n\t\n") << "le fichier est vide";
    QTest::newRow("not JSON") << QByteArray("{\n  \"format\": \"quimbel-layout\",\n  oups\n}")
                              << "ligne 3";
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("{\n  \"format\": \"quimbel-\xFF\"\n}")
        << "ce n'est pas du JSON valide (ligne 2 : texte qui n'est pas de l'UTF-8 valide)";
    QTest::newRow("comma missing")
        << QByteArray("{\"format\": \"quimbel-layout\"\n \"version\": 1}")
        << "ce n'est pas du JSON valide (ligne 2 : virgule manquante entre deux champs";
    QTest::newRow("array") << QByteArray("[]") << "objet JSON";
    QTest::newRow("other format") << QByteArray(R"({"format": "autre", "version": 1})")
                                  << "n'est pas un modèle Quimbel";
    QTest::newRow("no format") << QByteArray(R"({"version": 1, "folders": []})")
                               << "n'est pas un modèle Quimbel";
    QTest::newRow("newer") << QByteArray(R"({"format": "quimbel-layout", "version": 3})")
                           << "créé par une version plus récente de Quimbel";
    // The text "1" is not taken for the number 1.
    QTest::newRow("version text") << QByteArray(R"({"format": "quimbel-layout", "version": "1"})")
                                  << "« version »";
    QTest::newRow("folders not a list")
        << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": {}})")
        << "« folders » du modèle doit être une liste";
    QTest::newRow("folder not an object")
        << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": ["A"]})")
        << "le dossier 1 doit être un objet";
    QTest::newRow("name missing")
        << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": [{}]})")
        << "le dossier 1 n'a pas de « name »";
    QTest::newRow("name a number")
        << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": [{"name": 3}]})")
        << "le nom du dossier 1 doit être un texte";
    // The place is told from the inside out and counted from 1: null is file 2 of B, which is
    // subfolder 1 of A, which is folder 1.
    QTest::newRow("file not text") << QByteArray(R"({"format": "quimbel-layout", "version": 1,
        "folders": [{"name": "A", "folders": [{"name": "B", "files": ["x", null]}]}]})")
                                   << "le fichier 2 du sous-dossier 1 du dossier 1";
    QTest::newRow("question not text") << QByteArray(R"({"format": "quimbel-layout", "version": 1,
        "folders": [{"name": "A", "folders": [{"name": "B", "si": true}]}]})")
                                       << "la question du sous-dossier 1 du dossier 1 doit être "
                                          "un texte";
    // One byte over the limit of 1024.
    QTest::newRow("question too long")
        << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": [{"name": "A",
        "si": ")" + QByteArray(1025, 'q') +
                      "\"}]}")
        << "la question du dossier 1 dépasse 1024 octets";
    QTest::newRow("description not text")
        << QByteArray(R"({"format": "quimbel-layout", "version": 1, "description": 3})")
        << "« description » doit être un texte";
    QTest::newRow("files not a list") << QByteArray(R"({"format": "quimbel-layout", "version": 1,
        "folders": [{"name": "A", "files": "x"}]})")
                                      << "« files » du dossier 1 doit être une liste";
    QTest::newRow("name too long")
        << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": [{"name": ")" +
                      QByteArray(1025, 'n') + "\"}]}")
        << "dépasse 1024 octets";
    // The position must return to the right level after B and its child E have been read: 3 is
    // file 2 of D, D is subfolder 1 of C, and C is subfolder 2 of A. Counters not restored on
    // leaving E would name another place.
    QTest::newRow("file not text, after a sibling's subfolders")
        << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": [{"name": "A",
        "folders": [{"name": "B", "folders": [{"name": "E"}]},
                    {"name": "C", "folders": [{"name": "D", "files": ["x", 3]}]}]}]})")
        << "le fichier 2 du sous-dossier 1 du sous-dossier 2 du dossier 1";
    // One byte over 64 MiB. The text is all spaces, so the message also shows that the size is
    // checked ahead of the test for blank text.
    QTest::newRow("more than 64 MiB")
        << QByteArray(64 * 1024 * 1024 + 1, ' ') << "le fichier dépasse 64 Mio";
}

void TestLayoutFormat::refusesWhatItCannotRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // An InputError counts as a refusal; a read that succeeds falls through to QFAIL.
    try {
        LayoutFormat::read(bytes);
        QFAIL("the layout was read");
    } catch (const InputError& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Modèle illisible : ")),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void TestLayoutFormat::depthLimit_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("256 levels") << 256 << 1 << true;
    QTest::newRow("257 levels") << 257 << 1 << false;
    // Wide deep down: no folder may cost the description of the 255 folders above it.
    QTest::newRow("4,925 folders at level 256") << 256 << 4925 << true;
}

void TestLayoutFormat::depthLimit()
{
    QFETCH(int, depth);
    QFETCH(int, width);
    QFETCH(bool, accepted);
    try {
        const Folders folders = LayoutFormat::read(deepLayout(depth, width));
        // A layout that is too deep but was read all the same fails here; the catch below fails in
        // the opposite case.
        QVERIFY(accepted);
        int levels = 1;
        const Folders* last = &folders;
        // Goes down through the first child until a list whose first folder has no subfolders.
        // With depth 256 this takes 255 steps, so `levels` ends at 256 and `last` is the list that
        // holds the wide level.
        for (; !last->front()->subfolders.empty(); last = &last->front()->subfolders)
            ++levels;
        QCOMPARE(levels, depth);
        QCOMPARE(int(last->size()), width);
        // Indentation stops at 64 spaces, and the text still reads back as the same tree.
        const QByteArray written = LayoutFormat::write(folders);
        // A folder at level n opens at 4n spaces, so level 16 reaches 64 and the deeper ones stay
        // there. The names hold no spaces, so a run of 65 could come from indentation alone.
        QVERIFY(written.contains("\n" + QByteArray(64, ' ') + '{'));
        QVERIFY(!written.contains(QByteArray(65, ' ')));
        QCOMPARE(LayoutFormat::write(LayoutFormat::read(written)), written);
    } catch (const InputError& error) {
        QVERIFY2(!accepted, qPrintable(error.message()));
        QVERIFY(error.message().contains(QStringLiteral("plus de 256 niveaux")));
    }
}

QTEST_GUILESS_MAIN(TestLayoutFormat)
#include "tst_layoutformat.moc"
