/*
 * Follows the contents of a layout's files from the layout file to the disk: text or bytes
 * embedded in it, or a source file copied from beside it. Trees are built in memory and, where
 * sources matter, saved and loaded so that relative paths have a folder to start from; they are
 * then filled with values, checked or run. Results are judged by the bytes on disk, the failure
 * reasons and the counts. Undo works from the record that a run returns, so it comes after one.
 * The last tests compare the digest with Qt's own.
 */
#include "../support/SmallDisk.h"
#include "../support/TestFiles.h"
#include "layout/base/InputError.h"
#include "layout/base/Sha256Digest.h"
#include "layout/files/LayoutFile.h"
#include "layout/files/LayoutFormat.h"
#include "layout/filling/FilledLayout.h"
#include "layout/plan/CreationReport.h"
#include "layout/plan/Plan.h"
#include "layout/plan/UndoReport.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace testfiles;

namespace
{

// For the kind source, data is the path of the file to copy; for the other kinds it is the content
// itself. It goes into the matching member and the other one stays as constructed. The result is
// shared as const, so a tree that holds it cannot alter it.
std::shared_ptr<const FileContent> content(FileContent::Kind kind, const QByteArray& data,
                                           bool fill = false)
{
    auto made = std::make_shared<FileContent>();
    made->kind = kind;
    (kind == FileContent::Kind::source ? made->source : made->data) = data.toStdString();
    made->fill = fill;
    return made;
}

// One root folder "Dossier" holding `name` with `what`.
Folders layoutWith(const std::string& name, std::shared_ptr<const FileContent> what)
{
    Folders roots;
    roots.emplace_back(std::make_unique<FolderStructure>("Dossier"))
        ->addFile(name, std::move(what));
    return roots;
}

// Writes the layout beside its sources and reads it back from there, as the window opens it.
Folders savedAndLoaded(const QString& path, const Folders& roots)
{
    LayoutFile::save(path, roots);
    // Loading gives the sources the folder they are relative to; content() sets none.
    return LayoutFile::load(path);
}

// Passes no folder identity, as no comparison comes before these runs. The folder need not exist:
// several tests give a path that nothing has created yet.
CreationReport run(const Folders& roots, const QString& folder)
{
    const std::atomic<bool> cancelled{false};
    std::atomic<qint64> progress{0};
    return CreationReport::run(roots, folder, cancelled, progress);
}

// The fixed date keeps the expected texts independent of the day: 4 August 2027 becomes 04/08/2027
// or août, according to the field. The value's key is the folded label, so client serves
// {saisie=Client}.
FilledLayout filled(const Folders& roots, const QString& client)
{
    FillValues values;
    values.date = QDate(2027, 8, 4);
    values.values.insert(QStringLiteral("client"), client);
    return FilledLayout::fill(roots, values);
}

// Gives the bytes a file would have in the named encoding. The marks at the start are added by
// hand because QStringEncoder writes none by default. A name that no test above matches ends in
// the last line, which is how Windows-1252 gets there.
QByteArray encoded(const QString& encoding, const QString& text)
{
    if (encoding == u"UTF-8")
        return text.toUtf8();
    if (encoding == u"UTF-8 BOM")
        return "\xEF\xBB\xBF" + text.toUtf8();
    if (encoding == u"UTF-16LE")
        return "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text));
    if (encoding == u"UTF-16BE")
        return "\xFE\xFF" + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(text));
    return QStringEncoder(QStringEncoder::Latin1)(text); // the letters used here agree with 1252
}

} // namespace

class TestContents : public QObject
{
    Q_OBJECT

private slots:
    void keepsContentsThroughTheFile();
    void layoutWithoutContentsStaysVersionOne();
    void refusesWhatAContentCannotBe_data();
    void refusesWhatAContentCannotBe();
    void refusesSourcesLeavingTheFolder_data();
    void refusesSourcesLeavingTheFolder();
    void linkOutMadeAfterReadingStopsTheRun();
    void fillsATextInItsOwnEncoding_data();
    void fillsATextInItsOwnEncoding();
    void valueTheEncodingCannotHoldIsAnError();
    void textIsFilledAndDataIsNot();
    void existingFileIsKeptAsItIs();
    void undoKeepsAChangedFile();
    void missingSourceStopsTheRunAndLeavesNothing();
    void fullDiskDuringAContent();
    void stopInTheMiddleRemovesThePartFile();
    void digestIsSha256_data();
    void digestIsSha256();
};

void TestContents::keepsContentsThroughTheFile()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    Folders roots =
        layoutWith("LISEZMOI.md", content(FileContent::Kind::text, "Client {saisie=Client}\r\n"));
    FolderStructure& root = *roots[0];
    // The length is given because of the zero byte: without it the array would end after the first
    // four bytes. With it, all 8 must survive the trip through the layout file.
    const QByteArray binary("PK\x03\x04\x00\xFF\r\n", 8);
    root.addFile("a.docx", content(FileContent::Kind::bytes, binary));
    // No file is made at this path: loading is expected to accept a source that is absent, and to
    // keep its backslash so that the layout is written back unchanged.
    root.addFile("lettre.txt", content(FileContent::Kind::source, "modèles\\lettre.txt", true));
    root.addFile("vide.txt");

    const QString path = temp.filePath("m.quimbel");
    const Folders loaded = savedAndLoaded(path, roots);
    const QByteArray bytes = contents(path);

    QVERIFY(bytes.contains("\"version\": 2,"));
    // Writing the loaded tree again must give the file's exact bytes, so a field lost or changed
    // on the way shows even if no line below looks at it.
    QCOMPARE(LayoutFormat::write(loaded), bytes);
    const FolderStructure& back = *loaded[0];
    QCOMPARE(back.files,
             (std::vector<std::string>{"LISEZMOI.md", "a.docx", "lettre.txt", "vide.txt"}));
    QCOMPARE(QByteArray::fromStdString(back.contentOf("a.docx")->data), binary);
    QCOMPARE(back.contentOf("LISEZMOI.md")->kind, FileContent::Kind::text);
    QVERIFY(back.contentOf("lettre.txt")->fill);
    QCOMPARE(QString::fromStdString(back.contentOf("lettre.txt")->folder), temp.path());
    // A file without content has a null pointer, not an empty content.
    QVERIFY(back.contentOf("vide.txt") == nullptr);
}

// Compares the text byte for byte. A file without content is written as a bare string and not as
// an object with a name, and the version stays 1, so a change of spacing, order or version fails
// here.
void TestContents::layoutWithoutContentsStaysVersionOne()
{
    Folders roots;
    roots.emplace_back(std::make_unique<FolderStructure>("A"))->addFile("b.txt");
    const QByteArray expected = "{\n  \"format\": \"quimbel-layout\",\n  \"version\": 1,\n"
                                "  \"folders\": [\n    {\n      \"name\": \"A\",\n"
                                "      \"folders\": [],\n      \"files\": [\n"
                                "        \"b.txt\"\n      ]\n    }\n  ]\n}\n";
    QCOMPARE(LayoutFormat::write(roots), expected);
}

// Each row gives one entry of the files list and a piece of the message expected; the test looks
// for that piece inside the message, so it need not be the whole text.
void TestContents::refusesWhatAContentCannotBe_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("two kinds") << QByteArray(R"({"name": "a", "text": "x", "data": "eA=="})")
                               << "le fichier 1 du dossier 1 doit avoir un seul de « text », "
                                  "« data » ou « source »";
    QTest::newRow("no kind") << QByteArray(R"({"name": "a"})") << "un seul de";
    QTest::newRow("no name") << QByteArray(R"({"text": "x"})") << "n'a pas de « name »";
    QTest::newRow("bad base64") << QByteArray(R"({"name": "a", "data": "@@@"})")
                                << "n'est pas du base64 valide";
    QTest::newRow("fill on a text")
        << QByteArray(R"({"name": "a", "text": "x", "fill": true})") << "« fill »";
    QTest::newRow("fill not a bool")
        << QByteArray(R"({"name": "a", "data": "", "fill": 1})") << "« fill »";
    // 16 × 1024 × 1024 + 1 = 16,777,217 bytes, one more than 16 Mio.
    QTest::newRow("text too large")
        << QByteArray(R"({"name": "a", "text": ")") + QByteArray(16 * 1024 * 1024 + 1, 'x') +
               QByteArray(R"("})")
        << "dépasse 16 Mio";
}

void TestContents::refusesWhatAContentCannotBe()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    // Wraps the entry in a layout of one folder with one file, which is why the messages can speak
    // of file 1 of folder 1.
    const QByteArray layout =
        R"({"format": "quimbel-layout", "version": 2, "folders": [{"name": "d", "files": [)" +
        file + "]}]}";
    // QFAIL is reached only if reading throws nothing. Only InputError is caught: an exception of
    // another type leaves the function and fails the test as well.
    try {
        LayoutFormat::read(layout);
        QFAIL("read");
    } catch (const InputError& error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void TestContents::refusesSourcesLeavingTheFolder_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("..") << "../secret.txt";
    // Starts inside the folder, goes one level down and two up, and so ends outside: looking at
    // the first part of the path would not be enough.
    QTest::newRow(".. further down") << "modèles/../../secret.txt";
    // This row and those with drive letters or a UNC path run on all platforms, so these forms are
    // refused even where a backslash or a colon is an ordinary character in a name.
    QTest::newRow(".. with backslashes") << "modèles\\..\\..\\secret.txt";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("drive letter") << "C:\\Windows\\win.ini";
    // With no slash after the colon, Windows takes this from the current folder of drive D, not
    // from the layout's folder.
    QTest::newRow("drive letter, relative") << "D:secret.txt";
    QTest::newRow("UNC") << "\\\\serveur\\partage\\secret.txt";
    QTest::newRow("link out") << "lien/secret.txt";
}

void TestContents::refusesSourcesLeavingTheFolder()
{
    QFETCH(QString, source);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The file exists just above the layout's folder, so the paths that climb there are refused
    // for where they lead and not because nothing is found.
    QVERIFY(writeFile(temp.filePath("secret.txt"), "à moi\n"));
    QVERIFY(QDir().mkpath(temp.filePath("modèle")));
    // This row has no .. in its path: the link inside the folder points to its parent, so only
    // following it shows that the source is outside.
    if (source.startsWith(u"lien")) {
#ifdef Q_OS_UNIX
        QVERIFY(QFile::link(temp.path(), temp.filePath("modèle/lien")));
#else
        QSKIP("symbolic links are POSIX here");
#endif
    }
    const QString path = temp.filePath("modèle/m.quimbel");
    // Saving accepts the source as it is; the refusal is expected from the loading below.
    LayoutFile::save(path,
                     layoutWith("copie.txt", content(FileContent::Kind::source, source.toUtf8())));
    try {
        LayoutFile::load(path);
        QFAIL("loaded");
    } catch (const InputError& error) {
        QVERIFY2(error.message().contains(u"la source sort du dossier du modèle"),
                 qPrintable(error.message()));
    }
}

// The reader saw the source inside; a link put in its place since leads out: the check blocks
// the file, and a run made anyway stops there with nothing copied.
void TestContents::linkOutMadeAfterReadingStopsTheRun()
{
#ifdef Q_OS_UNIX
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QVERIFY(writeFile(temp.filePath("secret.txt"), "à moi\n"));
    QVERIFY(writeFile(temp.filePath("modèle/lettre.txt"), "lettre\n"));
    const QString path = temp.filePath("modèle/m.quimbel");
    const Folders roots = savedAndLoaded(
        path, layoutWith("copie.txt", content(FileContent::Kind::source, "lettre.txt")));
    // The swap has to come after the loading, which would otherwise refuse the source itself and
    // never reach the check or the run.
    QVERIFY(QFile::remove(temp.filePath("modèle/lettre.txt")));
    QVERIFY(QFile::link(temp.filePath("secret.txt"), temp.filePath("modèle/lettre.txt")));
    const QString out = temp.filePath("sortie");

    const Plan plan = Plan::check(roots, out);
    // Runs in spite of the blocked plan, to show that the run looks at the source again by itself.
    const CreationReport report = run(roots, out);

    // The folder is listed before its file, so the last item is copie.txt.
    QCOMPARE(plan.items().back().status, PlanStatus::Blocked);
    QVERIFY(plan.items().back().reason.contains(u"la source sort du dossier du modèle"));
    QCOMPARE(report.failureReason, QStringLiteral("la source sort du dossier du modèle"));
    QVERIFY(!QFileInfo::exists(out + "/Dossier/copie.txt"));
#else
    QSKIP("symbolic links are POSIX here");
#endif
}

void TestContents::fillsATextInItsOwnEncoding_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("embedded");
    // Five encodings, each with the text as a source file and as embedded bytes, make ten rows.
    for (const char* encoding : {"UTF-8", "UTF-8 BOM", "UTF-16LE", "UTF-16BE", "Windows-1252"})
        for (const bool embedded : {false, true})
            QTest::addRow("%s, %s", encoding, embedded ? "data" : "source")
                << QString::fromLatin1(encoding) << embedded;
}

// CRLF stays CRLF, the encoding and its mark stay, and the value with accents goes in. (A file
// of ASCII alone reads the same in all but UTF-16: it is taken as UTF-8.)
void TestContents::fillsATextInItsOwnEncoding()
{
    QFETCH(QString, encoding);
    QFETCH(bool, embedded);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The é of Réf. lets Windows-1252 be told from UTF-8: there it is the single byte E9 followed
    // by an f, which is not valid UTF-8. The doubled braces stand for literal ones and must come
    // out as {ok}.
    const QByteArray written =
        encoded(encoding,
                QStringLiteral("Réf. client : {saisie=Client}\r\nLe {date=JJ/MM/AAAA} {{ok}}\r\n"));
    QVERIFY(writeFile(temp.filePath("modèle/lettre.txt"), written));
    const Folders roots = savedAndLoaded(
        temp.filePath("modèle/m.quimbel"),
        layoutWith("lettre.txt", embedded
                                     ? content(FileContent::Kind::bytes, written, true)
                                     : content(FileContent::Kind::source, "lettre.txt", true)));

    const FilledLayout fill = filled(roots, QStringLiteral("Élise Müller"));
    QVERIFY(fill.canRun());
    const CreationReport report = run(fill.roots(), temp.filePath("sortie"));

    QVERIFY2(report.succeeded(), qPrintable(report.message()));
    // The expected text goes through the same encoding, so the mark, the line ends and the accents
    // are compared byte for byte.
    QCOMPARE(
        contents(temp.filePath("sortie/Dossier/lettre.txt")),
        encoded(encoding, QStringLiteral("Réf. client : Élise Müller\r\nLe 04/08/2027 {ok}\r\n")));
}

void TestContents::valueTheEncodingCannotHoldIsAnError()
{
    // The two E9 bytes at the end are not valid UTF-8, so the content is taken as Windows-1252,
    // which has é but no Ł.
    const Folders roots =
        layoutWith("lettre.txt", content(FileContent::Kind::bytes,
                                         "Client : {saisie=Client}\r\n\xE9t\xE9", true));

    const FilledLayout fill = filled(roots, QStringLiteral("Łukasz"));

    // The error is known once the layout is filled, before a run has touched the disk, and it
    // names the file by its path in the layout.
    QVERIFY(!fill.canRun());
    QCOMPARE(fill.errors().front().path, QStringLiteral("Dossier/lettre.txt"));
    QCOMPARE(
        fill.errors().front().reason(),
        QStringLiteral("le caractère « Ł » ne peut pas s'écrire en Windows-1252 dans le contenu"));
}

// Only what the user marked is filled: bytes that hold braces are copied as they are.
void TestContents::textIsFilledAndDataIsNot()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The text content is filled without its fill flag being set, and so is the file's name; the
    // bytes of brut.txt, with the flag left false, keep their braces.
    Folders roots = layoutWith("{saisie=Client}.md",
                               content(FileContent::Kind::text, "# {saisie=Client}\n{mois nom}\n"));
    roots[0]->addFile("brut.txt", content(FileContent::Kind::bytes, "{saisie=Client}"));

    const FilledLayout fill = filled(roots, QStringLiteral("Zoé"));
    const CreationReport report = run(fill.roots(), temp.path());

    QVERIFY2(report.succeeded(), qPrintable(report.message()));
    QCOMPARE(contents(temp.filePath("Dossier/Zoé.md")), QByteArray("# Zoé\naoût\n"));
    QCOMPARE(contents(temp.filePath("Dossier/brut.txt")), QByteArray("{saisie=Client}"));
}

void TestContents::existingFileIsKeptAsItIs()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // Differs from the layout's content in both length and text, so neither can be what makes the
    // file count as present.
    QVERIFY(writeFile(temp.filePath("Dossier/lettre.txt"), "la mienne, plus longue\n"));
    const Folders roots = layoutWith("lettre.txt", content(FileContent::Kind::bytes, "modèle"));

    const Plan plan = Plan::check(roots, temp.path());
    const CreationReport report = run(roots, temp.path());

    QCOMPARE(plan.items().back().status, PlanStatus::Present);
    QCOMPARE(plan.items().back().reason, QStringLiteral("existe déjà : gardé tel quel"));
    QVERIFY(report.succeeded());
    // The two are the folder and the file in it.
    QCOMPARE(report.present, 2);
    QCOMPARE(contents(temp.filePath("Dossier/lettre.txt")), QByteArray("la mienne, plus longue\n"));
}

void TestContents::undoKeepsAChangedFile()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    Folders roots = layoutWith("intact.txt", content(FileContent::Kind::bytes, "modèle\n"));
    roots[0]->addFile("modifié.txt", content(FileContent::Kind::text, "modèle\n"));
    roots[0]->addFile("même taille.txt", content(FileContent::Kind::text, "modèle\n"));
    CreationReport report = run(roots, temp.path());
    QVERIFY(report.succeeded());
    QVERIFY(writeFile(temp.filePath("Dossier/modifié.txt"), "modèle\nmes notes\n"));
    {
        // ReadWrite does not truncate, so the M replaces the first byte and the file keeps its 8
        // bytes: comparing sizes alone would miss the change. The block closes the file, and so
        // writes the change out, before the undo looks at it.
        QFile sameSize(temp.filePath("Dossier/même taille.txt"));
        QVERIFY(sameSize.open(QIODevice::ReadWrite));
        QCOMPARE(sameSize.write("M"), 1);
    }

    const std::atomic<bool> cancelled{false};
    std::atomic<qint64> progress{0};
    const UndoReport undo = UndoReport::run(report.record, cancelled, progress);

    QVERIFY(!QFileInfo::exists(temp.filePath("Dossier/intact.txt")));
    QCOMPARE(contents(temp.filePath("Dossier/modifié.txt")), QByteArray("modèle\nmes notes\n"));
    QVERIFY(QFileInfo::exists(temp.filePath("Dossier/même taille.txt")));
    // Only intact.txt still is as the run left it.
    QCOMPARE(undo.result.removed, 1u);
    QCOMPARE(undo.result.kept, 3u); // the two files, and their folder
    const QString folder = QDir::toNativeSeparators(temp.filePath("Dossier"));
    // The message counts 3 kept but names two: the folder, kept because of the files in it, has no
    // line of its own.
    QCOMPARE(undo.message(),
             QStringLiteral("Création annulée : 1 élément supprimé ; 3 éléments conservés car "
                            "modifiés\n%1%2même taille.txt — modifié depuis la création : gardé\n"
                            "%1%2modifié.txt — modifié depuis la création : gardé")
                 .arg(folder, QDir::separator()));
}

void TestContents::missingSourceStopsTheRunAndLeavesNothing()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QVERIFY(writeFile(temp.filePath("modèle/lettre.docx"), "PK"));
    Folders roots = savedAndLoaded(
        temp.filePath("modèle/m.quimbel"),
        layoutWith("lettre.docx", content(FileContent::Kind::source, "lettre.docx")));
    // Comes after the source in the folder, so its absence at the end shows that the run stopped
    // and did not go on to the next file.
    roots[0]->addFile("après.txt");
    // Removed after the loading, so that the run is what meets the missing file.
    QVERIFY(QFile::remove(temp.filePath("modèle/lettre.docx")));

    const CreationReport report = run(roots, temp.filePath("sortie"));

    QCOMPARE(report.failedPath,
             QDir::toNativeSeparators(temp.filePath("sortie/Dossier/lettre.docx")));
    QCOMPARE(report.failureReason,
             QStringLiteral("source illisible (%1) : fichier introuvable")
                 .arg(QDir::toNativeSeparators(temp.filePath("modèle/lettre.docx"))));
    // The folder made before the failure stays, without a trace of either file.
    QCOMPARE(entriesBelow(temp.filePath("sortie")), QStringList{"Dossier/"});
}

// The disk fills up in the middle of the bytes: the run names the file and the reason, and the
// part-written file, which the run made, is gone.
void TestContents::fullDiskDuringAContent()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString folder = temp.filePath("disque");
    QVERIFY(QDir().mkdir(folder));
    // Declared after temp, so it is destroyed first, while the folder it stands on still exists.
    const SmallDisk disk(folder, 64);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.error));
    // The source lies outside the small disk, so it is the copy that fills it.
    QVERIFY(writeFile(temp.filePath("modèle/gros.bin"), QByteArray(256 * 1024, 'x')));
    Folders written =
        layoutWith("petit.txt", content(FileContent::Kind::bytes, QByteArray(1000, 'p')));
    written[0]->addFile("gros.bin", content(FileContent::Kind::source, "gros.bin"));
    written[0]->addFile("embarqué.bin",
                        content(FileContent::Kind::bytes, QByteArray(256 * 1024, 'e')));
    Folders roots = savedAndLoaded(temp.filePath("modèle/m.quimbel"), written);
    // The run stops at gros.bin first, the earlier of the two large files. Taking it out of the
    // tree lets the second pass reach embarqué.bin, so a copied source and embedded bytes both
    // meet the full disk. The small petit.txt fits and is already there on the second pass.
    for (const QString& name : {QStringLiteral("gros.bin"), QStringLiteral("embarqué.bin")}) {
        const CreationReport report = run(roots, folder);

        QCOMPARE(report.failedPath, QDir::toNativeSeparators(folder + "/Dossier/" + name));
        QCOMPARE(report.failureReason, QStringLiteral("disque plein"));
        QCOMPARE(entriesBelow(folder + "/Dossier"), QStringList{"petit.txt"});
        roots[0]->removeFile("gros.bin");
    }
}

// « Arrêter » while a content is being written: the run ends there, and the file it was
// writing, part-written, is removed; what was made before stays for the undo.
void TestContents::stopInTheMiddleRemovesThePartFile()
{
    class StopWriting : public CreationObserver
    {
    public:
        bool handled(const CreationEntry& entry) override
        {
            made.push_back(std::string(entry.path));
            return true;
        }
        // Answers yes twice and no at the third call. The count goes up before the test, so asked
        // includes the call that was refused.
        bool writing() override { return ++asked < 3; }
        std::vector<std::string> made;
        int asked = 0;
    };
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // Large enough to be copied in several pieces, which gives the observer a chance to stop in
    // between. Its 20 MiB also exceed the limit for embedded text, which does not hold for a
    // source.
    QVERIFY(writeFile(temp.filePath("modèle/gros.bin"), QByteArray(20 * 1024 * 1024, 'g')));
    Folders written = layoutWith("petit.txt", content(FileContent::Kind::text, "petit"));
    written[0]->addFile("gros.bin", content(FileContent::Kind::source, "gros.bin"));
    written[0]->addFile("après.txt");
    const Folders roots = savedAndLoaded(temp.filePath("modèle/m.quimbel"), written);
    StopWriting observer;

    // Calls createFolders directly, to pass the observer. It receives plain pointers, so roots has
    // to outlive the call.
    const bool finished =
        createFolders({roots[0].get()}, temp.filePath("sortie").toStdString(), &observer);

    QVERIFY(!finished);
    QCOMPARE(observer.asked, 3); // once before each content, then between the source's pieces
    QCOMPARE(entriesBelow(temp.filePath("sortie")), (QStringList{"Dossier/", "Dossier/petit.txt"}));
    // Dossier and petit.txt: the file cut short is not reported as handled.
    QCOMPARE(observer.made.size(), 2u);
}

void TestContents::digestIsSha256_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("piece"); // bytes given at each call
    // SHA-256 works on blocks of 64 bytes and ends with one marker byte and an 8-byte length. So
    // 55 bytes still fit one block (55 + 1 + 8 = 64) and 56 need a second; 119 and 120 are the
    // same limit one block later. The largest size is given only in pieces of 100000, as smaller
    // ones would take very many calls.
    for (const int size : {0, 1, 55, 56, 63, 64, 65, 119, 120, 1000, 1 << 20})
        for (const int piece : {1, 7, 64, 100000})
            if (size < 2000 || piece > 64)
                QTest::addRow("%d bytes by %d", size, piece) << size << piece;
}

// The run's hash, quick where the processor helps, is SHA-256 however the bytes come.
void TestContents::digestIsSha256()
{
    QFETCH(int, size);
    QFETCH(int, piece);
    QByteArray bytes(size, Qt::Uninitialized);
    // The products alone would repeat every 256 bytes, that is every four blocks; adding i >> 8
    // shifts each run of 256, so that blocks skipped or swapped change the result.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 31 + (i >> 8));
    Sha256Digest digest;
    // The last piece is what remains: 1000 bytes by 64 end with 40. For size 0 the loop does not
    // run, so result() must work without any call to add().
    for (int at = 0; at < size; at += piece)
        digest.add(bytes.constData() + at, std::size_t(std::min(piece, size - at)));
    QCOMPARE(QByteArray::fromStdString(digest.result()),
             QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
}

QTEST_GUILESS_MAIN(TestContents)
#include "tst_contents.moc"
