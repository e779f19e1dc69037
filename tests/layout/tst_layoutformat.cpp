#include "layout/InputError.h"
#include "layout/LayoutFormat.h"

#include <QTest>

namespace
{

using Folders = LayoutFormat::Folders;

// The tree as one line of text: names quoted, subfolders in (), files in [].
QByteArray shape(const FolderStructure& folder)
{
    QByteArray out = '"' + QByteArray::fromStdString(folder.name) + "\"(";
    for (const auto& child : folder.subfolders)
        out += shape(*child);
    out += ")[";
    for (const auto& file : folder.files)
        out += '"' + QByteArray::fromStdString(file) + '"';
    return out + "]";
}

QByteArray shape(const Folders& folders)
{
    QByteArray out;
    for (const auto& folder : folders)
        out += shape(*folder);
    return out;
}

Folders sampleTree()
{
    Folders folders;
    auto& year = *folders.emplace_back(std::make_unique<FolderStructure>("Année scolaire"));
    auto& term = year.addSubfolder("Trimestre 1 🎒");
    term.addFile("notes.txt");
    term.addFile("notes.txt");
    term.addFile("");
    year.addSubfolder("");
    year.addSubfolder("  espaces  ").addSubfolder("a\"b\\c\nd\te\x01");
    year.addFile("€ 日本.md");
    folders.emplace_back(std::make_unique<FolderStructure>("Année scolaire"));
    return folders;
}

QByteArray deepLayout(int depth)
{
    QByteArray text = R"({"format": "quimbel-layout", "version": 1, "folders": [)";
    for (int i = 0; i < depth; ++i)
        text += i + 1 < depth ? R"({"name": "d", "folders": [)" : R"({"name": "d"})";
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
    void readsOptionalListsAndUnknownKeys();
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
    QCOMPARE(LayoutFormat::write(read), written);
}

void TestLayoutFormat::writesStableText()
{
    Folders folders;
    auto& root = *folders.emplace_back(std::make_unique<FolderStructure>("Projet"));
    root.addSubfolder("src");
    root.addFile("LISEZ-MOI.txt");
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

void TestLayoutFormat::readsOptionalListsAndUnknownKeys()
{
    const QByteArray text = R"({"version": 1, "format": "quimbel-layout", "extra": {"x": 1},
        "folders": [{"name": "A", "colour": "red", "files": ["b", "a"]}, {"name": "C"}]})";
    QCOMPARE(shape(LayoutFormat::read(text)), QByteArray(R"("A"()["b""a"]"C"()[])"));
}

void TestLayoutFormat::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QByteArray() << "le fichier est vide";
    QTest::newRow("blank") << QByteArray(" \n\t\n") << "le fichier est vide";
    QTest::newRow("not JSON") << QByteArray("{\n  \"format\": \"quimbel-layout\",\n  oups\n}")
                              << "ligne 3";
    QTest::newRow("array") << QByteArray("[]") << "objet JSON";
    QTest::newRow("other format") << QByteArray(R"({"format": "autre", "version": 1})")
                                  << "n'est pas un modèle Quimbel";
    QTest::newRow("no format") << QByteArray(R"({"version": 1, "folders": []})")
                               << "n'est pas un modèle Quimbel";
    QTest::newRow("newer") << QByteArray(R"({"format": "quimbel-layout", "version": 2})")
                           << "créé par une version plus récente de Quimbel";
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
    QTest::newRow("file not text") << QByteArray(R"({"format": "quimbel-layout", "version": 1,
        "folders": [{"name": "A", "folders": [{"name": "B", "files": ["x", null]}]}]})")
                                   << "le fichier 2 du sous-dossier 1 du dossier 1";
    QTest::newRow("files not a list") << QByteArray(R"({"format": "quimbel-layout", "version": 1,
        "folders": [{"name": "A", "files": "x"}]})")
                                      << "« files » du dossier 1 doit être une liste";
    QTest::newRow("name too long")
        << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": [{"name": ")" +
                      QByteArray(1025, 'n') + "\"}]}")
        << "dépasse 1024 octets";
}

void TestLayoutFormat::refusesWhatItCannotRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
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
    QTest::addColumn<bool>("accepted");
    QTest::newRow("256 levels") << 256 << true;
    QTest::newRow("257 levels") << 257 << false;
}

void TestLayoutFormat::depthLimit()
{
    QFETCH(int, depth);
    QFETCH(bool, accepted);
    try {
        const Folders folders = LayoutFormat::read(deepLayout(depth));
        QVERIFY(accepted);
        int levels = 0;
        for (const FolderStructure* f = folders.front().get(); f;
             f = f->subfolders.empty() ? nullptr : f->subfolders.front().get())
            ++levels;
        QCOMPARE(levels, depth);
    } catch (const InputError& error) {
        QVERIFY2(!accepted, qPrintable(error.message()));
        QVERIFY(error.message().contains(QStringLiteral("plus de 256 niveaux")));
    }
}

QTEST_GUILESS_MAIN(TestLayoutFormat)
#include "tst_layoutformat.moc"
