/*
 * Runs the built quimbel-cli as a separate process and checks what its caller sees: exit status,
 * standard output, standard error and the files on disk. Tests that need files build them in a
 * temporary directory of their own, start the program through runCli() or runShell(), which both
 * end in finished(), and compare the Run they get back. Rows write paths with "@", which is
 * replaced by the real directory just before the run, and a listing of the directory taken before
 * and after shows that a refused or read-only command changed nothing. Layouts are built and
 * checked with LayoutFormat and Listing, linked into this test.
 */
#include "../support/SmallDisk.h"
#include "../support/TestFiles.h"
#include "Version.h"
#include "layout/files/LayoutFormat.h"
#include "layout/files/Listing.h"
#include "tree/CreationRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using testfiles::contents;
using testfiles::entriesBelow;
using testfiles::writeFile;

namespace
{

// The tree of most tests, with names that show whether paths and output keep their Unicode.
const QByteArray project = "Projet é/\n  docs/\n    lisez-moi.txt\n  日本/\n  a.txt\n";
// The five are three folders (Projet é, docs, 日本) and two files (lisez-moi.txt, a.txt). An entry
// added to `project` changes this count and the "3 dossiers et 2 fichiers" expected by several
// tests.
const QString projectSummary =
    QStringLiteral("5 nouveaux, 0 déjà présent, 0 bloqué, 0 avertissement");

struct Run {
    // Stays at -1 when the program did not start, crashed or took too long. The tests expect 0, 1
    // or 2, so such a run cannot pass for an expected failure.
    int status = -1;
    QString out;
    QString err;
};

// What a started program said and how it ended, once it has.
Run finished(QProcess& process)
{
    Run run;
    // Two minutes are the limit for a program that hangs. A crash is sorted out here too, because
    // exitCode() means something only after a normal exit; the error text then takes the place of
    // standard error, so that a failed comparison can show it.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = process.errorString();
        return run;
    }
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// No shell stands between the test and the program: spaces, quotes, accents and empty strings in
// `arguments` arrive as separate arguments, just as they are written in the rows.
Run runCli(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QString::fromUtf8(QUIMBEL_CLI), arguments);
    process.write(input);
    // The channel closes once the written bytes are through. A command that reads "-" waits for
    // the end of its input, and without this it would wait until finished() gives up.
    process.closeWriteChannel();
    return finished(process);
}

QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(u'\n');
    // Only the empty piece after a final line break goes: "a\n" gives {a}, "a\n\n" gives {a, ""},
    // and an empty text gives an empty list, so that a row can expect QStringList{} for a silent
    // stream.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// "@" stands for the test's temporary directory.
QStringList placed(QStringList texts, const QString& root)
{
    // Each "@" is replaced wherever it stands, so a row cannot use the character for anything
    // else. The list is taken by value, which leaves the caller's own copy as it was.
    for (QString& text : texts)
        text.replace(u'@', root);
    return texts;
}

QStringList nativeLines(QStringList lines)
{
    // The whole line is converted, not just its path: on Windows any "/" in the words of a message
    // would become a backslash too. Elsewhere the line stays the same.
    for (QString& line : lines)
        line = QDir::toNativeSeparators(line);
    return lines;
}

QByteArray layoutOf(const QByteArray& listing)
{
    // Serves both for input files and for expected output, so a test that compares a written
    // layout with it asks for the same bytes as LayoutFormat::write gives, spacing and field order
    // included.
    return LayoutFormat::write(Listing::read(listing));
}

// Entries ending in "/" are folders, the others files holding "gardé".
[[nodiscard]] bool makeEntries(const QString& root, const QStringList& entries)
{
    for (const QString& entry : entries) {
        const QString path = root + u'/' + entry;
        // A file may be listed without its folders, as in "occupé/Projet é/docs", so writeFile()
        // is relied on to make them. The first failure ends the work and returns false, which
        // callers must check: a test run on half of its entries would prove nothing.
        if (!(entry.endsWith(u'/') ? QDir().mkpath(path) : writeFile(path, "gardé")))
            return false;
    }
    return true;
}

// The window's run: every root folder in turn under the chosen folder.
[[nodiscard]] bool createAsTheWindow(const QByteArray& layout, const QString& folder)
{
    const Folders roots = LayoutFormat::read(layout);
    // createFolders() takes plain pointers, while the folders belong to `roots`, which therefore
    // has to live until the call has returned.
    std::vector<const FolderStructure*> pointers;
    for (const auto& root : roots)
        pointers.push_back(root.get());
    return createFolders(pointers, folder.toStdString());
}

#ifdef Q_OS_UNIX

// quimbel-cli started by a shell, for what QProcess cannot hand it: closed standard streams,
// /dev/full, arguments that are not UTF-8. In `script`, "$0" is the program.
Run runShell(const QString& script)
{
    QProcess process;
    // With -c, the first argument after the script becomes $0, so the program's path needs no
    // quoting inside the script's text. Most scripts start it with exec, which puts it in the
    // shell's place: the status read here is then the program's own.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), script, QString::fromUtf8(QUIMBEL_CLI)});
    process.closeWriteChannel();
    return finished(process);
}

#endif

} // namespace

// Qt Test runs each private slot as a test, first calling the slot of the same name ending in
// _data to fill its table, then the test once per row. Each QFETCH must use the name and type of
// an addColumn, or the run aborts. The class has no fields, so nothing passes from one test or row
// to the next.
class CliTest : public QObject
{
    Q_OBJECT

private slots:
    // The status tells how far the command came: 2 when the request or its input is refused before
    // the work begins, 1 when the work itself fails, 0 when it is done. `expected` is only a part
    // of the text, looked for on the stream that `onError` picks, so rows can leave out wording
    // that comes from the system.
    void exitStatus_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("onError");
        QTest::addColumn<QString>("expected");

        const QString dest = QStringLiteral("@/cible é 日本");
        const QString layout = QStringLiteral("@/projet.quimbel");
        const QString listing = QStringLiteral("@/projet.txt");
        QTest::newRow("no command")
            << QStringList{} << 2 << true
            << QString("Commande manquante : create, check, compare, capture, convert, valeurs ou "
                       "modeles");
        QTest::newRow("unknown command") << QStringList{"copier", layout, dest} << 2 << true
                                         << QString("Commande inconnue : copier");
        QTest::newRow("one argument short")
            << QStringList{"create", layout} << 2 << true
            << QString("create attend deux arguments : MODÈLE DOSSIER");
        QTest::newRow("one argument too many")
            << QStringList{"convert", listing, "@/a.txt", "@/b.txt"} << 2 << true
            << QString("convert attend deux arguments : ENTRÉE SORTIE");
        // The count of arguments is right here, the second merely has no characters, as a script
        // passing an unset variable in quotes would give. The refusal has to come from its being
        // empty.
        QTest::newRow("empty folder")
            << QStringList{"create", layout, ""} << 2 << true << QString("create : argument vide");
        QTest::newRow("unknown option") << QStringList{"create", "--vite", layout, dest} << 2
                                        << true << QString("Option inconnue : --vite");
        QTest::newRow("option of another command")
            << QStringList{"check", "--allow-outside", layout, dest} << 2 << true
            << QString("--allow-outside ne s'applique qu'à create");
        QTest::newRow("format without its value")
            << QStringList{"convert", listing, "-", "--format"} << 2 << true
            << QString("Option sans sa valeur");
        QTest::newRow("unknown format") << QStringList{"convert", listing, "-", "--format", "json"}
                                        << 2 << true << QString("Format inconnu : json");
        // Without --format the kind of output comes from the suffix, and .json stands for none.
        // The input is readable, so the output's name alone is refused.
        QTest::newRow("output of no known kind") << QStringList{"convert", listing, "@/projet.json"}
                                                 << 2 << true << QString("nommez-le en .quimbel");
        QTest::newRow("missing layout") << QStringList{"create", "@/absent.quimbel", dest} << 2
                                        << true << QString("Impossible d'ouvrir");
        QTest::newRow("damaged layout") << QStringList{"create", "@/abîmé.quimbel", dest} << 2
                                        << true << QString("abîmé.quimbel — ");
        // vide.txt holds a single line break: it can be read, but no folder comes out of it. That
        // ends like an unreadable layout, with status 2 and the file's name.
        QTest::newRow("listing of no folder")
            << QStringList{"check", "@/vide.txt", dest} << 2 << true << QString("vide.txt — ");
        QTest::newRow("missing folder to capture")
            << QStringList{"capture", "@/absent", "@/copie.quimbel"} << 2 << true
            << QString("absent");
        // The folder `absent` does not exist, so nothing can be saved in it. The request was well
        // formed and its layout was read, hence status 1 rather than 2.
        QTest::newRow("output that cannot be saved")
            << QStringList{"convert", listing, "@/absent/projet.quimbel"} << 1 << true
            << QString("Échec de l'enregistrement : ");
        // exitStatus() puts a file at occupé/Projet é/docs. Projet é is there already and docs is
        // the first entry below it, so the run stops before it has made anything, and the
        // comparison of the tree holds for this failure too.
        QTest::newRow("file where a folder goes")
            << QStringList{"create", layout, "@/occupé"} << 1 << true
            << QString(
                   "Échec de la création : @/occupé/Projet é/docs — un fichier porte déjà ce nom");
        QTest::newRow("check of a free folder")
            << QStringList{"check", layout, dest} << 0 << false << projectSummary;
        QTest::newRow("create") << QStringList{"create", layout, dest} << 0 << false
                                << QString("Structure créée avec succès !");
        const QString variables = QStringLiteral("@/variables.txt");
        // variables.txt asks for a label and a year. Only the label is reported: without --date
        // the date has a value of its own, today's.
        QTest::newRow("label without a value")
            << QStringList{"create", variables, dest} << 2 << true
            << QString("Valeur manquante : « Client » (--valeur \"Client=…\")");
        // The slash would split the name into two folders. The label is given as "client" and
        // reported as « Client », the layout's own spelling, since labels match whatever their
        // case; 2027 comes from --date.
        QTest::newRow("value that breaks a name")
            << QStringList{"check",      variables, dest,        "--valeur",
                           "client=a/b", "--date",  "2027-08-04"}
            << 2 << true
            << QString(
                   "Nom impossible : @/cible é 日本/a/b 2027 — la valeur de « Client » contient");
        // The name is the value, a space and a four-digit year: 251 + 1 + 4 = 256, one more than
        // the 255 allowed. A value of 250 letters would pass.
        QTest::newRow("value that makes a name too long")
            << QStringList{"create", variables, dest, "--valeur", "client=" + QString(251, 'a')}
            << 2 << true << QString(" — nom trop long (plus de 255 ");
        // Client has its value, so the misspelt label is the only thing left to refuse. It must
        // not be ignored silently.
        QTest::newRow("label the layout does not ask")
            << QStringList{"create",   variables,  dest,      "--valeur",
                           "Client=x", "--valeur", "Clinet=y"}
            << 2 << true << QString("--valeur : le modèle ne demande pas « Clinet »");
        QTest::newRow("value without a label")
            << QStringList{"create", variables, dest, "--valeur", "Dupont"} << 2 << true
            << QString("--valeur attend Libellé=texte : « Dupont »");
        QTest::newRow("date of no calendar")
            << QStringList{"create",   variables, dest,        "--valeur",
                           "Client=x", "--date",  "2027-02-30"}
            << 2 << true << QString("--date attend une date AAAA-MM-JJ : « 2027-02-30 »");
        // The value starts with a dash and still has to be taken as the date, not as an option. It
        // is refused for its year, with a message of its own, where February 30 fails as a date.
        QTest::newRow("date before year 1")
            << QStringList{"create",   variables, dest,         "--valeur",
                           "Client=x", "--date",  "-0001-01-01"}
            << 2 << true << QString("--date attend une année à partir de l'an 1 : « -0001-01-01 »");
        QTest::newRow("values given to another command")
            << QStringList{"convert", listing, "-", "--date", "2027-08-04"} << 2 << true
            << QString("--date ne s'applique qu'à create, check et compare");
        QTest::newRow("table given to another command")
            << QStringList{"compare", variables, dest, "--lignes", "@/clients.csv"} << 2 << true
            << QString("--lignes ne s'applique qu'à create et check");
        // Standard input can be read only once, so the layout and the table cannot both come from
        // it.
        QTest::newRow("table and layout both on standard input")
            << QStringList{"check", "-", dest, "--lignes", "-"} << 2 << true
            << QString("Le modèle et --lignes ne peuvent pas tous deux venir de l'entrée standard");
        QTest::newRow("valeurs takes one argument")
            << QStringList{"valeurs", variables, dest} << 2 << true
            << QString("valeurs attend un argument : MODÈLE");
        QTest::newRow("modeles takes no argument") << QStringList{"modeles", dest} << 2 << true
                                                   << QString("modeles n'attend aucun argument");
        QTest::newRow("models folder given to capture")
            << QStringList{"capture", dest, "@/sortie.txt", "--dossier", "@"} << 2 << true
            << QString("--dossier ne s'applique qu'à modeles et aux commandes qui lisent un "
                       "modèle");
        // --dossier points at the temporary directory, where projet.quimbel and abîmé.quimbel lie.
        // The name matches neither, and the message says which command lists the names that would
        // do.
        QTest::newRow("model of no name")
            << QStringList{"create", "modele:Projet inconnu", dest, "--dossier", "@"} << 2 << true
            << QString("Aucun modèle ne s'appelle « Projet inconnu » (quimbel-cli modeles les "
                       "énumère).");
        // A model is named by its file without the suffix, so "abîmé" finds abîmé.quimbel. The
        // error then gives the file's full path, since the user typed only a name.
        QTest::newRow("damaged model")
            << QStringList{"check", "modele:abîmé", dest, "--dossier", "@"} << 2 << true
            << QString("@/abîmé.quimbel — Modèle illisible : ce n'est pas du JSON valide");
        QTest::newRow("unknown destination")
            << QStringList{"check", layout, dest, "--cible", "nuage"} << 2 << true
            << QString("--cible : « nuage » n'est pas une destination (auto, local, onedrive, "
                       "reseau ou fat)");
        QTest::newRow("destination given to another command")
            << QStringList{"convert", listing, "-", "--cible", "fat"} << 2 << true
            << QString("--cible ne s'applique qu'à create, check et compare");
        QTest::newRow("help") << QStringList{"--help"} << 0 << false
                              << QString("Utilisation : quimbel-cli COMMANDE ARGUMENTS [OPTIONS]");
        QTest::newRow("version") << QStringList{"--version"} << 0 << false
                                 << QString("quimbel-cli " QUIMBEL_VERSION);
    }

    void exitStatus()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(bool, onError);
        QFETCH(QString, expected);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString root = temp.path();
        // The same files are made for each row, whether it uses them or not; a row's "@/…" must
        // name one of these or something meant to be absent.
        QVERIFY(writeFile(root + "/projet.quimbel", layoutOf(project)));
        QVERIFY(writeFile(root + "/projet.txt", project));
        // The object is cut off after its first member, so this fails as JSON before its format is
        // even looked at.
        QVERIFY(writeFile(root + "/abîmé.quimbel", "{\n  \"format\": \"quimbel-layout\",\n"));
        QVERIFY(writeFile(root + "/vide.txt", "\n"));
        QVERIFY(writeFile(root + "/variables.txt", "{saisie=Client} {date=AAAA}/\n"));
        QVERIFY(makeEntries(root, {"occupé/Projet é/docs"}));
        // Taken once the fixtures are in place and before the program starts, so that a difference
        // later can only come from the run.
        const QStringList before = entriesBelow(root);

        const Run run = runCli(placed(arguments, root));

        QCOMPARE(run.status, status);
        // Messages name files with the system's separators.
        const QString text = QDir::toNativeSeparators(placed({expected}, root).constFirst());
        // Both streams are shown when the text is not found: it may well have been written, but on
        // the other one.
        QVERIFY2((onError ? run.err : run.out).contains(text), qPrintable(run.out + run.err));
        // Only a successful create may leave something behind. For the failures, even an empty
        // destination folder or a partly written output would show here.
        if (status != 0)
            QCOMPARE(entriesBelow(root), before);
    }

    void createMakesTheTreeOfTheWindow_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<bool>("fromStandardInput");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("output");
        QTest::addColumn<QStringList>("tree");

        // `tree` follows the order of entriesBelow(), `made` below the order of creation. They
        // differ: a.txt comes second on disk but is made last, after docs and 日本, because a
        // folder's subfolders are made before its own files.
        const QStringList projectTree{"Projet é/", "Projet é/a.txt", "Projet é/docs/",
                                      "Projet é/docs/lisez-moi.txt", "Projet é/日本/"};
        const QStringList made{"dossier créé : @/Projet é",
                               "dossier créé : @/Projet é/docs",
                               "fichier créé : @/Projet é/docs/lisez-moi.txt",
                               "dossier créé : @/Projet é/日本",
                               "fichier créé : @/Projet é/a.txt",
                               "Structure créée avec succès !",
                               "3 dossiers et 2 fichiers créés"};
        QTest::newRow("layout file")
            << layoutOf(project) << false << QStringList{} << made << projectTree;
        QTest::newRow("standard input")
            << layoutOf(project) << true << QStringList{} << made << projectTree;
        // Three entries are there: Projet é, which comes with docs, then docs and a.txt. That
        // leaves 日本 and lisez-moi.txt to make, one folder and one file. What was already there is
        // counted in the summary but gets no line.
        QTest::newRow("part already there, files kept")
            << layoutOf(project) << false << QStringList{"Projet é/docs/", "Projet é/a.txt"}
            << QStringList{"fichier créé : @/Projet é/docs/lisez-moi.txt",
                           "dossier créé : @/Projet é/日本", "Structure créée avec succès !",
                           "1 dossier et 1 fichier créés ; 3 déjà présents"}
            << projectTree;
        // A second run over a finished tree is a success, not an error. The participle follows the
        // total: "créé" for 0, "créés" for the two entries of the row above.
        QTest::newRow("everything already there")
            << layoutOf(project) << false << projectTree
            << QStringList{"Structure créée avec succès !",
                           "0 dossier et 0 fichier créé ; 5 déjà présents"}
            << projectTree;
        // One folder of the layout needs two on disk. Each folder made has its line, p and then
        // p/q, while the summary counts the layout's entries: one folder and one file.
        QTest::newRow("name with a slash makes the folders along it")
            << QByteArray(R"({"format": "quimbel-layout", "version": 1,
                              "folders": [{"name": "p/q", "files": ["x.txt"]}]})")
            << false << QStringList{}
            << QStringList{"dossier créé : @/p", "dossier créé : @/p/q",
                           "fichier créé : @/p/q/x.txt", "Structure créée avec succès !",
                           "1 dossier et 1 fichier créés"}
            << QStringList{"p/", "p/q/", "p/q/x.txt"};
    }

    void createMakesTheTreeOfTheWindow()
    {
        QFETCH(QByteArray, layout);
        QFETCH(bool, fromStandardInput);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, output);
        QFETCH(QStringList, tree);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString layoutPath = temp.path() + "/modèle é 日本.quimbel";
        const QString byCli = temp.path() + "/cible é 日本";
        const QString byWindow = temp.path() + "/fenêtre";
        QVERIFY(writeFile(layoutPath, layout));
        // Both destinations start from the same entries, since the two runs are compared at the
        // end. With an empty list nothing is made, and the command has to create its destination
        // itself.
        QVERIFY(makeEntries(byCli, existing));
        QVERIFY(makeEntries(byWindow, existing));

        const Run run = fromStandardInput ? runCli({"create", "-", byCli}, layout)
                                          : runCli({"create", layoutPath, byCli});

        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(linesOf(run.out),
                 QDir::toNativeSeparators(placed(output, byCli).join(u'\n')).split(u'\n'));
        QCOMPARE(entriesBelow(byCli), tree);
        QVERIFY(createAsTheWindow(layout, byWindow));
        // Holds the command to what the window's way of creating gives, beyond the tree written in
        // the row: a change to only one of the two shows here.
        QCOMPARE(entriesBelow(byCli), entriesBelow(byWindow));
        // Files put there beforehand hold "gardé". Their presence in the tree proves little, as a
        // file written over would be listed too; only its contents show that it was kept.
        for (const QString& entry : existing)
            if (!entry.endsWith(u'/'))
                QCOMPARE(contents(byCli + u'/' + entry), QByteArray("gardé"));
    }

    void compareTellsTheDifferences_data()
    {
        // Status 0 means no difference, 1 that some were found, and 2 that no comparison took
        // place. An empty `err` demands a silent standard error, and an empty `csv` that no report
        // file appears.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QByteArray>("csv");

        // The folder ok also holds autre/, beside Projet é. It is not counted as extra, because
        // the comparison starts at the layout's root folder and not at the folder given.
        QTest::newRow("everything there")
            << QStringList{"compare", "@/projet.txt", "@/ok"} << 0
            << QStringList{"« Projet é » : aucune différence", "Total : aucune différence"}
            << QString() << QByteArray();
        // Docs is matched with docs despite its capital, so it is one difference of name and not a
        // missing folder plus an extra one, and the file inside it raises nothing. The fields are
        // the tree, the path, the difference and the name on disk, empty when there is nothing to
        // add.
        QTest::newRow("differences")
            << QStringList{"compare", "@/projet.txt", "@/diff"} << 1
            << QStringList{"Projet é\tProjet é/docs\tnom différent (casse ou accents)\tDocs",
                           "Projet é\tProjet é/日本\tmanquant\t",
                           "Projet é\tProjet é/b.txt\ten trop\t",
                           "« Projet é » : 3 différences : 1 manquant, 1 en trop, 1 nom différent "
                           "(casse "
                           "ou accents)",
                           "Total : 3 différences : 1 manquant, 1 en trop, 1 nom différent (casse "
                           "ou "
                           "accents)"}
            << QString() << QByteArray();
        // Each folder below clients is taken as a tree of its own. "Client Dupont" fits "Client
        // {saisie=Nom}", which gives Nom its value, so only Année has to be given. Divers fits
        // nothing and is one difference. The report starts with a UTF-8 byte order mark, separates
        // with semicolons and ends its lines in CR LF.
        QTest::newRow("each subfolder, with a report")
            << QStringList{"compare",  "@/clients.txt", "@/clients", "--chaque-sous-dossier",
                           "--valeur", "Année=2025",    "--csv",     "@/rapport.csv"}
            << 1
            << QStringList{"Divers\tDivers\tne correspond à aucun dossier du modèle\t",
                           "« Client Dupont » : aucune différence",
                           "« Divers » : 1 différence : 1 ne correspond à aucun dossier du modèle",
                           "Total : 1 différence : 1 ne correspond à aucun dossier du modèle"}
            << QString()
            << QByteArray("\xEF\xBB\xBF"
                          "arbre;chemin;différence;nom sur le disque\r\n"
                          "Divers;Divers;ne correspond à aucun dossier du modèle;\r\n");
        // The folder names give Nom, but Année stands only below the root, where no name has been
        // matched yet. Without its value there is nothing to compare with.
        QTest::newRow("each subfolder without a value below")
            << QStringList{"compare", "@/clients.txt", "@/clients", "--chaque-sous-dossier"} << 2
            << QStringList{} << QString("Valeur manquante : « Année »") << QByteArray();
        // Without --chaque-sous-dossier no folder name is matched against the root, so Nom has to
        // be given like any other value, though Année has its own.
        QTest::newRow("the root's label without a value")
            << QStringList{"compare", "@/clients.txt", "@/clients", "--valeur", "Année=2025"} << 2
            << QStringList{} << QString("Valeur manquante : « Nom »") << QByteArray();
        QTest::newRow("no such folder")
            << QStringList{"compare", "@/projet.txt", "@/absent"} << 2 << QStringList{}
            << QString("compare : le dossier « @/absent » n'existe pas") << QByteArray();
        QTest::newRow("unreadable layout")
            << QStringList{"compare", "@/absent.quimbel", "@/ok"} << 2 << QStringList{}
            << QString("absent.quimbel") << QByteArray();
        QTest::newRow("--csv elsewhere")
            << QStringList{"check", "@/projet.txt", "@/ok", "--csv", "@/rapport.csv"} << 2
            << QStringList{} << QString("--csv ne s'applique qu'à compare") << QByteArray();
    }

    // What the console tells of folders compared with their layout, and that it writes nothing
    // but the report.
    void compareTellsTheDifferences()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QStringList, out);
        QFETCH(QString, err);
        QFETCH(QByteArray, csv);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString root = temp.path();
        QVERIFY(writeFile(root + "/projet.txt", project));
        QVERIFY(writeFile(root + "/clients.txt", "Client {saisie=Nom}/\n  Factures/\n"
                                                 "  {saisie=Année}/\n  contrat.txt\n"));
        // The fixtures of all rows side by side: ok is complete, diff differs in three places, and
        // clients has one folder that fits the layout with Année=2025 and one that does not.
        QVERIFY(
            makeEntries(root, {"ok/Projet é/docs/lisez-moi.txt", "ok/Projet é/日本/",
                               "ok/Projet é/a.txt", "ok/autre/", "diff/Projet é/Docs/lisez-moi.txt",
                               "diff/Projet é/a.txt", "diff/Projet é/b.txt",
                               "clients/Client Dupont/Factures/", "clients/Client Dupont/2025/",
                               "clients/Client Dupont/contrat.txt", "clients/Divers/"}));
        const QStringList before = entriesBelow(root);

        const Run run = runCli(placed(arguments, root));

        QCOMPARE(run.status, status);
        // Compared as it is, without changing separators: the paths in these lines are those of
        // the layout, written with "/" on any system.
        QCOMPARE(linesOf(run.out), out);
        if (err.isEmpty())
            QCOMPARE(run.err, QString());
        else
            QVERIFY2(run.err.contains(QDir::toNativeSeparators(placed({err}, root).constFirst())),
                     qPrintable(run.err));
        if (!csv.isEmpty())
            QCOMPARE(contents(root + "/rapport.csv"), csv);
        // rapport.csv comes after projet.txt, the last entry until then, so adding it at the end
        // keeps the order of entriesBelow().
        QCOMPARE(entriesBelow(root), csv.isEmpty() ? before : before + QStringList{"rapport.csv"});
    }

    // Names filled in with the values and the date given, as the window would with its form.
    void createFillsInTheNames()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString layout = temp.path() + "/année.txt";
        // The months run from 11 past the end of the year to 01, one folder each: 11 Novembre, 12
        // Décembre, 01 Janvier. The choice keeps one folder, the one given. Doubled braces stand
        // for plain ones, so {{brouillon}} becomes {brouillon} and asks nothing. {suivant=00}
        // takes the number after the highest found, in two digits: 04 is there, so 05 is made.
        QVERIFY(writeFile(layout, "{saisie=Client} {année}/\n"
                                  "  {mois=11..01} {Mois nom}/\n"
                                  "  {choix=Type=Photo;Vidéo}/\n"
                                  "    {{brouillon}}.txt\n"
                                  "  Devis {suivant=00}.txt\n"));
        const QString folder = temp.path() + "/cible";
        // The existing quote lies under the name as filled in, Dupont 2027, so the next number can
        // be found only once the label and the year have been put into the parent's name.
        QVERIFY(makeEntries(folder, {"Dupont 2027/Devis 04.txt"}));

        // The labels are written "client" and "TYPE" where the layout has Client and Type, which
        // must match all the same.
        const Run run = runCli({"create", layout, folder, "--valeur", "client=Dupont", "--valeur",
                                "TYPE=Vidéo", "--date", "2027-08-04"});

        QCOMPARE(run.status, 0);
        QCOMPARE(entriesBelow(folder),
                 (QStringList{"Dupont 2027/", "Dupont 2027/01 Janvier/", "Dupont 2027/11 Novembre/",
                              "Dupont 2027/12 Décembre/", "Dupont 2027/Devis 04.txt",
                              "Dupont 2027/Devis 05.txt", "Dupont 2027/Vidéo/",
                              "Dupont 2027/Vidéo/{brouillon}.txt"}));
        QCOMPARE(contents(folder + "/Dupont 2027/Devis 04.txt"), QByteArray("gardé"));
    }

    // Explorer names the root of a drive `"E:\"`, which Windows' rules of a command line read as
    // `E:"`: the folder arrives all the same, here a folder given the same way.
    void aFolderEndingInABackslashBeforeItsQuoteArrives()
    {
#ifdef Q_OS_WIN
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString layout = QDir::toNativeSeparators(temp.path() + "/modèle.txt");
        QVERIFY(writeFile(layout, "Projet/\n"));
        QVERIFY(QDir(temp.path()).mkpath("cible"));
        const QString folder = QDir::toNativeSeparators(temp.path() + "/cible");
        QProcess process;
        process.setProgram(QString::fromUtf8(QUIMBEL_CLI));
        // setNativeArguments() hands the line over untouched, where the usual argument list would
        // be quoted correctly by Qt. The line ends in `cible\"`, which the rules read as an
        // escaped quote: the program receives the folder with a quote at its end and has to undo
        // that.
        process.setNativeArguments("create \"" + layout + "\" \"" + folder + "\\\"");
        process.start();
        const Run run = finished(process);

        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Projet has to be in cible itself. A status of 0 alone would not show that the folder was
        // understood.
        QVERIFY(QFileInfo(temp.path() + "/cible/Projet").isDir());
#else
        QSKIP("Windows' rules of a command line");
#endif
    }

    // A question answered on the command line takes the same words as a table's cell.
    void createAnswersQuestionsAsTablesDo_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("made");
        // Capitals make no difference in either list: X, Vrai and FAUX are taken like x, vrai and
        // faux. Each word is its row's name as well, so a failure tells which one was not
        // understood.
        for (const char* yes : {"oui", "X", "1", "Vrai"})
            QTest::newRow(yes) << QString(yes) << true;
        for (const char* no : {"non", "0", "FAUX"})
            QTest::newRow(no) << QString(no) << false;
    }
    void createAnswersQuestionsAsTablesDo()
    {
        QFETCH(QString, answer);
        QFETCH(bool, made);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString layout = temp.path() + "/séance.quimbel";
        // The folder carries its question in "si", and is made only when the answer is yes. The
        // label holds spaces and a question mark, so the argument reads "Avec vidéos ?=oui" and is
        // split at the equals sign.
        QVERIFY(writeFile(layout, "{\"format\": \"quimbel-layout\", \"version\": 1, \"folders\": ["
                                  "{\"name\": \"Vidéos\", \"si\": \"Avec vidéos ?\", "
                                  "\"folders\": [], \"files\": []}]}"));
        const QString folder = temp.path() + "/cible";

        const Run run = runCli({"create", layout, folder, "--valeur", "Avec vidéos ?=" + answer});

        // A no is a normal answer: the run succeeds and leaves the folder out.
        QCOMPARE(run.status, 0);
        QCOMPARE(QFileInfo::exists(folder + "/Vidéos"), made);
    }

    // One tree per row of a table, as one run: its report and its summary count them all.
    void createMakesOneTreePerRow()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString layout = temp.path() + "/client.txt";
        QVERIFY(writeFile(layout, "{saisie=Client} {choix=Type=Photo;Vidéo}/\n"
                                  "  Devis {année}/\n"
                                  "  notes.txt\n"));
        const QString table = temp.path() + "/clients.csv";
        // The byte order mark must not stick to the first heading, or CLIENT would not match
        // Client. The quotes keep the semicolon of "Durand; fils" inside one cell, the blank line
        // is no row, and the empty Ville of that client is no error. Three rows remain.
        QVERIFY(writeFile(table, "\xEF\xBB\xBF"
                                 "CLIENT;Ville\r\n"
                                 "Dupont;Paris\r\n"
                                 "\"Durand; fils\";\r\n"
                                 "\r\n"
                                 "Élise;Sète\r\n"));
        const QString folder = temp.path() + "/cible";

        // The table has no column for Type, so the value on the command line serves all rows.
        const Run run = runCli({"create", layout, folder, "--lignes", table, "--valeur",
                                "type=Vidéo", "--date", "2027-08-04"});

        QCOMPARE(run.status, 0);
        // A column the layout does not ask for is told once, on standard error, and does not stop
        // the run. A label unknown to the layout given with --valeur is refused instead.
        QCOMPARE(linesOf(run.err), QStringList{"Colonne ignorée : Ville"});
        QCOMPARE(entriesBelow(folder),
                 (QStringList{"Dupont Vidéo/", "Dupont Vidéo/Devis 2027/", "Dupont Vidéo/notes.txt",
                              "Durand; fils Vidéo/", "Durand; fils Vidéo/Devis 2027/",
                              "Durand; fils Vidéo/notes.txt", "Élise Vidéo/",
                              "Élise Vidéo/Devis 2027/", "Élise Vidéo/notes.txt"}));
        const QStringList out = linesOf(run.out);
        // Each row makes two folders and one file, so three rows give 9 lines, then come the
        // success message and the summary: 11. The summary adds the rows up, 3 × 2 folders and 3 ×
        // 1 files.
        QVERIFY2(out.size() == 11, qPrintable(run.out));
        QCOMPARE(out.first(),
                 QDir::toNativeSeparators("dossier créé : " + folder + "/Dupont Vidéo"));
        QCOMPARE(out.last(), QString("3 arborescences : 6 dossiers et 3 fichiers créés"));
    }

    // A row that cannot be made stops the whole table before anything is created, each problem
    // named with its line; the table may come from standard input.
    void aRowInErrorCreatesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("fromStandardInput");
        QTest::newRow("create") << "create" << false;
        QTest::newRow("check, table on standard input") << "check" << true;
    }

    void aRowInErrorCreatesNothing()
    {
        QFETCH(QString, command);
        QFETCH(bool, fromStandardInput);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString layout = temp.path() + "/client.txt";
        QVERIFY(writeFile(layout, "{saisie=Client}/\n  Avec vidéos ?/\n"));
        const QByteArray csv = "Client,Type\nDupont,x\n,x\nMartin,x\nDUPONT,x\n";
        const QString table = temp.path() + "/clients.csv";
        QVERIFY(writeFile(table, csv));
        const QString folder = temp.path() + "/cible";

        // `csv` is sent as input in both cases; the command reads it only when --lignes is "-".
        const Run run =
            runCli({command, layout, folder, "--lignes", fromStandardInput ? "-" : table}, csv);

        QCOMPARE(run.status, 2);
        QCOMPARE(
            linesOf(run.err),
            (QStringList{"Colonne ignorée : Type", "ligne 3 : valeur manquante : Client",
                         "ligne 5 : même dossier que la ligne 2 : DUPONT", "Rien n'a été créé."}));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(folder));
    }

    void valuesTellsWhatALayoutAsks()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString layout = temp.path() + "/photos.txt";
        // The lines come in the layout's order except for the date, which opens the first name but
        // is told last. A choice without a stated default takes its first option, RAW; a label
        // without one is said to have none.
        QVERIFY(writeFile(layout, "{date=AAAA-MM-JJ} {saisie=Sujet=Mariage}/\n"
                                  "  {choix=Format=RAW;JPEG}/\n"
                                  "  {saisie=Client}/\n"));

        const Run run = runCli({"valeurs", layout});

        QCOMPARE(run.status, 0);
        QCOMPARE(linesOf(run.out),
                 (QStringList{"saisie « Sujet », par défaut « Mariage »",
                              "choix « Format » (RAW ; JPEG), par défaut « RAW »",
                              "saisie « Client », sans valeur par défaut",
                              "date du jour : " + QDate::currentDate().toString(Qt::ISODate) +
                                  " (--date pour une autre)"}));
    }

    // Shipped models first, then the user's own, one tab-separated line each; a model is then
    // used by its name, with its category where two share it.
    void modelsAreListedAndUsedByName()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString models = temp.path() + "/Modèles";
        // A folder inside the models folder is a category, so this model belongs to Clients and
        // Photo to none. The expected listing below puts the one without a category first and
        // leaves its field empty.
        QVERIFY(writeFile(models + "/Clients/Dossier client.quimbel",
                          layoutOf("Client {saisie=Nom=Dupont}/\n  Devis/\n  contrat.txt\n")));
        QVERIFY(writeFile(models + "/Photo.quimbel", layoutOf("Séance/\n")));

        const Run listed = runCli({"modeles", "--dossier", models});

        QCOMPARE(listed.status, 0);
        QStringList lines = linesOf(listed.out);
        QVERIFY2(lines.size() >= 2, qPrintable(listed.out));
        // The user's models are the last two lines, whatever the number of shipped ones, which the
        // test does not fix. Once those two are cut off, `lines` holds only the shipped models and
        // is used again at the end.
        const QStringList mine = lines.mid(lines.size() - 2);
        lines.resize(lines.size() - 2);
        // Three tabs make four fields: origin, category, name and counts. A script can split on
        // them even when the category is empty.
        for (const QString& line : lines)
            QVERIFY2(line.startsWith("fourni\t") && line.count(u'\t') == 3, qPrintable(line));
        QCOMPARE(mine, (QStringList{"perso\t\tPhoto\t1 dossier, 0 fichier",
                                    "perso\tClients\tDossier client\t2 dossiers, 1 fichier"}));

        const QString folder = temp.path() + "/cible";
        // Category and name are given in small letters and still find Clients/Dossier client. Nom
        // has the default Dupont in the layout, and the value given takes its place.
        const Run made = runCli({"create", "modele:clients/dossier client", folder, "--dossier",
                                 models, "--valeur", "Nom=Martin"});
        QCOMPARE(made.status, 0);
        QCOMPARE(entriesBelow(folder), (QStringList{"Client Martin/", "Client Martin/Devis/",
                                                    "Client Martin/contrat.txt"}));

        // A models folder that is not there does not make the listing fail: the warning goes to
        // standard error, the status stays 0, and the shipped models come out exactly as before.
        const Run missing = runCli({"modeles", "--dossier", temp.path() + "/Partage"});
        QCOMPARE(missing.status, 0);
        QCOMPARE(linesOf(missing.err),
                 QStringList{"Dossier des modèles introuvable : " +
                             QDir::toNativeSeparators(temp.path() + "/Partage")});
        QCOMPARE(linesOf(missing.out), lines);
    }

    // A run that fails keeps what it made, and says how much that was.
    void failedCreateTellsWhatItMade()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString dest = temp.path() + "/cible";
        // A file takes the place where the layout wants its second folder. The order matters: a is
        // made, b fails, and c is not reached.
        QVERIFY(makeEntries(dest, {"b"}));
        const QByteArray layout = R"({"format": "quimbel-layout", "version": 1, "folders": [
            {"name": "a", "files": ["x.txt"]}, {"name": "b"}, {"name": "c"}]})";

        const Run run = runCli({"create", "-", dest}, layout);

        QCOMPARE(run.status, 1);
        // The lines of what was made and their count still come on standard output, without the
        // message of success; the reason for the stop goes to standard error. Nothing is undone,
        // so a/x.txt stays.
        QCOMPARE(linesOf(run.out),
                 nativeLines(placed({"dossier créé : @/a", "fichier créé : @/a/x.txt",
                                     "1 dossier et 1 fichier créés"},
                                    dest)));
        QCOMPARE(linesOf(run.err), nativeLines(placed({"Échec de la création : @/b — un fichier "
                                                       "porte déjà ce nom"},
                                                      dest)));
        QCOMPARE(entriesBelow(dest), (QStringList{"a/", "a/x.txt", "b"}));
    }

    void convert_data()
    {
        // `expected` is written as indented text even when a layout comes out; `layoutOut` then
        // has it turned into a layout before the comparison. An empty `format` means that --format
        // is not passed and the suffix decides.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("inputName");
        QTest::addColumn<QString>("outputName");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("layoutOut");
        QTest::addColumn<QByteArray>("expected"); // as indented text

        // The drawn tree must give the same entries as `project`. Its total counts docs and 日本 as
        // the two directories and leaves out the root, whereas the listings of
        // gnuTreeLeavesWithoutAnswer_data() count it.
        const QByteArray gnuTree = "Projet é/\n├── docs/\n│   └── lisez-moi.txt\n├── 日本/\n"
                                   "└── a.txt\n\n2 directories, 2 files\n";
        // tree /f in a console that writes UTF-16: CR LF, and bytes that text mode would alter.
        const QString windowsTree =
            QStringLiteral("C:\\Projet é\r\n│   a.txt\r\n│   \r\n"
                           "├───docs\r\n│       lisez-moi.txt\r\n│       \r\n"
                           "└───日本\r\n");
        // The two bytes are the mark of little-endian UTF-16. The text is then copied as it lies
        // in memory, two bytes for each unit, which agrees with the mark on a little-endian
        // machine.
        QByteArray utf16("\xFF\xFE");
        utf16.append(reinterpret_cast<const char*>(windowsTree.utf16()), windowsTree.size() * 2);

        QTest::newRow("layout to text") << layoutOf(project) << QString("projet.quimbel")
                                        << QString("projet.txt") << QString("") << false << project;
        QTest::newRow("text to layout")
            << project << QString("projet.txt") << QString("projet.quimbel") << QString("") << true
            << project;
        QTest::newRow("suffixes in capitals")
            << project << QString("PROJET.TXT") << QString("PROJET.QUIMBEL") << QString("") << true
            << project;
        QTest::newRow("GNU tree to text") << gnuTree << QString("tree.txt") << QString("projet.txt")
                                          << QString("") << false << project;
        // The path C:\Projet é gives only its last part as the root's name. This tree lists a.txt
        // before the folders, and the expected text has it after them, since a layout keeps a
        // folder's subfolders ahead of its files.
        QTest::newRow("Windows tree in UTF-16 from standard input to a layout")
            << utf16 << QString("-") << QString("projet.quimbel") << QString("") << true << project;
        QTest::newRow("standard input to standard output")
            << project << QString("-") << QString("-") << QString("") << false << project;
        QTest::newRow("standard output as a layout")
            << project << QString("-") << QString("-") << QString("quimbel") << true << project;
        // The output's name ends in .txt but --format asks for a layout: the option wins over the
        // suffix.
        QTest::newRow("format over the name")
            << layoutOf(project) << QString("projet.quimbel") << QString("projet.quimbel.txt")
            << QString("quimbel") << true << project;
        // A single folder without files checks the singular of the message, chosen in convert() by
        // comparing with this text.
        QTest::newRow("one folder")
            << QByteArray("Seul/\n") << QString("seul.txt") << QString("seul.quimbel")
            << QString("") << true << QByteArray("Seul/\n");
    }

    void convert()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, inputName);
        QFETCH(QString, outputName);
        QFETCH(QString, format);
        QFETCH(bool, layoutOut);
        QFETCH(QByteArray, expected);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        // "-" goes to the command as it is; any other name becomes a path in the temporary
        // directory.
        const auto pathOf = [&temp](const QString& name) {
            return name == u"-" ? name : temp.path() + u'/' + name;
        };
        if (inputName != u"-")
            QVERIFY(writeFile(pathOf(inputName), input));
        QStringList arguments{"convert", pathOf(inputName), pathOf(outputName)};
        if (!format.isEmpty())
            arguments << "--format" << format;

        const Run run = runCli(arguments, inputName == u"-" ? input : QByteArray());

        QCOMPARE(run.status, 0);
        // Standard output was decoded as UTF-8 in finished(), and encoding it again gives back the
        // same bytes because these outputs are valid UTF-8. A line break turned into CR LF on its
        // way would still show.
        const QByteArray output =
            outputName == u"-" ? run.out.toUtf8() : contents(pathOf(outputName));
        QCOMPARE(output, layoutOut ? layoutOf(expected) : expected);
        // What was written is told, on standard error when standard output holds it.
        const bool one = expected == "Seul/\n";
        // The participle agrees with the total, so 1 folder and 0 files is singular. The name told
        // is the output's, not the input's.
        const QString told =
            QStringLiteral("%1 dans %2\n")
                .arg(one ? "1 dossier et 0 fichier écrit" : "3 dossiers et 2 fichiers écrits",
                     outputName == u"-" ? QStringLiteral("la sortie standard")
                                        : QDir::toNativeSeparators(pathOf(outputName)));
        // When the data goes to standard output, the message has to use the other stream, or it
        // would end up in the file or program that receives the data.
        QCOMPARE(outputName == u"-" ? run.err : run.out, told);
    }

    // A listing without a byte order mark: the encoding it was read in is told when it had to
    // be guessed, or the lines where bytes were replaced; the output is the tree as written.
    void listingEncodingIsTold_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("fromStandardInput");
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QByteArray>("text"); // the tree as indented text
        QTest::addColumn<QString>("told");    // "@" stands for the input's name
        // The byte E9 followed by a plain letter is no valid UTF-8, so another encoding is tried
        // and told. The expected text shows that it was read as é.
        QTest::newRow("convert, Windows-1252")
            << "convert" << false << QByteArray("Dossier \xE9t\xE9/\n  caf\xE9.txt\n")
            << QByteArray("Dossier été/\n  café.txt\n") << QString("@ — Liste lue en Windows-1252");
        // Here the branch drawn in single bytes tells a console's code page from Windows-1252, in
        // which the same bytes would be letters. The first line, "C:.", names no folder, so Élèves
        // becomes the root.
        QTest::newRow("convert, code page 850")
            << "convert" << true << QByteArray("C:.\r\n\xC0\xC4\xC4\xC4\x90l\x8Aves\r\n")
            << QByteArray("Élèves/\n") << QString("@ — Liste lue en page de code 850");
        QTest::newRow("check, UTF-8 but for one byte")
            << "check" << true << QByteArray("Dossier été/\n  Réunion/\n  notes\xE9.txt\n")
            << QByteArray()
            << QString("@ — Liste lue en UTF-8 ; ligne 3 : octets non UTF-8 remplacés par « "
                       "\uFFFD »");
        QTest::newRow("create, Windows-1252")
            << "create" << false << QByteArray("No\xEBl/\n") << QByteArray()
            << QString("@ — Liste lue en Windows-1252");
    }

    void listingEncodingIsTold()
    {
        QFETCH(QString, command);
        QFETCH(bool, fromStandardInput);
        QFETCH(QByteArray, listing);
        QFETCH(QByteArray, text);
        QFETCH(QString, told);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString input = fromStandardInput ? QStringLiteral("-") : temp.filePath("liste.txt");
        if (!fromStandardInput)
            QVERIFY(writeFile(input, listing));
        // convert writes to standard output, where `text` can be compared; check and create need a
        // folder instead, and their rows leave `text` empty to skip that comparison.
        const QString second = command == u"convert" ? QStringLiteral("-") : temp.filePath("cible");

        const Run run =
            runCli({command, input, second}, fromStandardInput ? listing : QByteArray());

        QCOMPARE(run.status, 0);
        const QString name = fromStandardInput ? QStringLiteral("l'entrée standard")
                                               : QDir::toNativeSeparators(input);
        // The encoding must be told before anything else on standard error. Only the first line is
        // compared, because convert adds what it has written after it.
        QCOMPARE(linesOf(run.err).first(), QString(told).replace(u'@', name));
        if (!text.isEmpty())
            QCOMPARE(run.out.toUtf8(), text);
    }

    // Without anyone to ask, leaves that a GNU tree listing leaves undecided are files, and
    // the console says so.
    void gnuTreeLeavesWithoutAnswer_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("told");
        // P, vide and a.txt are three entries, and the total has 2 directories and 1 file. P is
        // one directory and a.txt the file, so vide can only be the other directory, and nothing
        // needs to be said.
        QTest::newRow("decided by the count")
            << QByteArray("P\n├── vide\n└── a.txt\n\n2 directories, 1 file\n")
            << QByteArray("P/\n  vide/\n  a.txt\n") << false;
        // Two files among three leaves, and a.txt is one of them: either vide or Makefile is a
        // folder, and nothing says which. Both become files, and the note tells the user.
        QTest::newRow("undecided")
            << QByteArray("P\n├── vide\n├── Makefile\n└── a.txt\n\n2 directories, 2 files\n")
            << QByteArray("P/\n  vide\n  Makefile\n  a.txt\n") << true;
    }

    void gnuTreeLeavesWithoutAnswer()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QByteArray, text);
        QFETCH(bool, told);

        const Run run = runCli({"convert", "-", "-"}, listing);

        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.toUtf8(), text);
        const QString note = QStringLiteral("l'entrée standard — Éléments sans extension lus comme "
                                            "des fichiers : cette sortie de tree (sans -F) et son "
                                            "total ne disent pas s'ils sont des dossiers");
        // Tested both ways: the note must also be absent when the total settles the question.
        QCOMPARE(linesOf(run.err).contains(note), told);
    }

    void check_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QStringList>("err");

        // With no existing entries the destination itself is not made, which gives the extra line
        // about creating it. The rows that list "x/" do so only to have the folder there and avoid
        // that line.
        QTest::newRow("nothing in the way, into a folder to make")
            << project << QStringList{} << 0
            << QStringList{"le dossier @ n'existe pas : il sera créé", projectSummary}
            << QStringList{};
        QTest::newRow("all there already")
            << project
            << QStringList{"Projet é/docs/lisez-moi.txt", "Projet é/日本/", "Projet é/a.txt"} << 0
            << QStringList{"0 nouveau, 5 déjà présents, 0 bloqué, 0 avertissement"}
            << QStringList{};
        // Projet é is there because it holds the file docs. The folder docs is blocked, and
        // lisez-moi.txt with it because its parent is. 日本 and a.txt remain: 2 new, 1 present, 2
        // blocked, the five of `project`.
        QTest::newRow("a file where a folder goes")
            << project << QStringList{"Projet é/docs"} << 1
            << QStringList{"2 nouveaux, 1 déjà présent, 2 bloqués, 0 avertissement"}
            << QStringList{"bloqué : @/Projet é/docs — un fichier occupe la place de ce dossier",
                           "bloqué : @/Projet é/docs/lisez-moi.txt — dossier parent bloqué"};
        // The opposite case: a.txt is a folder on disk. Nothing lies below the blocked file, so
        // only it is lost, and docs, lisez-moi.txt and 日本 are new.
        QTest::newRow("a folder where a file goes")
            << project << QStringList{"Projet é/a.txt/"} << 1
            << QStringList{"3 nouveaux, 1 déjà présent, 1 bloqué, 0 avertissement"}
            << QStringList{"bloqué : @/Projet é/a.txt — un dossier occupe la place de ce fichier"};
        // Both entries of the pair are flagged and both are counted as new, so 3 new stands for
        // the folder and twice a.txt. Warnings leave the status at 0, and they go to standard
        // output where blocked entries go to standard error.
        QTest::newRow("flagged, not blocked")
            << QByteArray("Projet é/\n  a.txt\n  a.txt\n") << QStringList{"x/"} << 0
            << QStringList{"nouveau : @/Projet é/a.txt — sera créé ; nom donné deux fois dans ce "
                           "dossier",
                           "nouveau : @/Projet é/a.txt — sera créé ; nom donné deux fois dans ce "
                           "dossier",
                           "3 nouveaux, 0 déjà présent, 0 bloqué, 2 avertissements"}
            << QStringList{};
        // check only warns of a path that leaves the chosen folder, with status 0. create refuses
        // the same name unless --allow-outside is given, which allowOutside() tests.
        QTest::newRow("outside the chosen folder")
            << QByteArray(R"({"format": "quimbel-layout", "version": 1,
                              "folders": [{"name": "../dehors"}]})")
            << QStringList{"x/"} << 0
            << QStringList{"nouveau : @/../dehors — sera créé ; hors du dossier choisi",
                           "1 nouveau, 0 déjà présent, 0 bloqué, 1 avertissement"}
            << QStringList{};
        const QString emptyName =
            QStringLiteral(" ; nom vide : son contenu sera créé dans le dossier parent");
        // An empty name and "." both lead to the folder they stand in. The first is therefore the
        // destination, already there; the other three entries, a.txt, p and p/., are new. Only the
        // two odd names are warned of.
        QTest::newRow("folders named \"\" and \".\": flagged only")
            << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": [
                              {"name": "", "files": ["a.txt"]},
                              {"name": "p", "folders": [{"name": "."}]}]})")
            << QStringList{"x/"} << 0
            << QStringList{"déjà présent : @/ — existe déjà" + emptyName,
                           "nouveau : @/p/. — sera créé" + emptyName,
                           "3 nouveaux, 1 déjà présent, 0 bloqué, 2 avertissements"}
            << QStringList{};
        // A folder without a name can stand for its parent, but a file without one cannot be made
        // at all, so it is blocked and the status is 1. The "." folder beside it is still only a
        // warning.
        QTest::newRow("an empty file name: blocked")
            << QByteArray(R"({"format": "quimbel-layout", "version": 1, "folders": [
                              {"name": ".", "files": ["a.txt", ""]}]})")
            << QStringList{"x/"} << 1
            << QStringList{"déjà présent : @/. — existe déjà" + emptyName,
                           "1 nouveau, 1 déjà présent, 1 bloqué, 1 avertissement"}
            << QStringList{"bloqué : @/./ — nom de fichier vide"};
    }

    void check()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QStringList, existing);
        QFETCH(int, status);
        QFETCH(QStringList, out);
        QFETCH(QStringList, err);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString dest = temp.path() + "/cible é 日本";
        QVERIFY(makeEntries(dest, existing));
        const QStringList before = entriesBelow(temp.path());

        const Run run = runCli({"check", "-", dest}, listing);

        QCOMPARE(run.status, status);
        // Where the tree lands comes first: the temporary folder's disk, whatever it is.
        QStringList lines = linesOf(run.out);
        // isEmpty() is tested first because takeFirst() needs an element. The call also removes
        // the line, so that the comparison below starts at the line after it.
        QVERIFY2(!lines.isEmpty() && lines.takeFirst().startsWith("Destination : disque local"),
                 qPrintable(run.out));
        // Every path with the system's separators, the chosen folder's and the names' alike.
        QCOMPARE(lines, nativeLines(placed(out, dest)));
        QCOMPARE(linesOf(run.err), nativeLines(placed(err, dest)));
        // The whole temporary directory is compared, not just `dest`, so a destination made by
        // mistake would be seen too.
        QCOMPARE(entriesBelow(temp.path()), before);
    }

    // --cible: check says where the tree lands and what that destination blocks or warns of;
    // create makes nothing it would refuse, and says its destination and notes.
    void checkAndCreateForADestination()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString dest = temp.path() + "/cible";
        // One name that OneDrive refuses, for its question mark, and one that it accepts but does
        // not synchronise. The first is blocked; the second stays new and is counted in a separate
        // total of warnings for OneDrive.
        const QByteArray listing = "Projet/\n  a?b.txt\n  ~$c.docx\n";

        const Run check = runCli({"check", "-", dest, "--cible", "onedrive"}, listing);

        QCOMPARE(check.status, 1);
        QCOMPARE(linesOf(check.out),
                 nativeLines(placed(
                     {"Destination : OneDrive", "le dossier @ n'existe pas : il sera créé",
                      "nouveau : @/Projet/~$c.docx — sera créé ; nom commençant par « ~$ » : "
                      "OneDrive ne le "
                      "synchronisera pas",
                      "2 nouveaux, 0 déjà présent, 1 bloqué, 0 avertissement, 1 avertissement "
                      "pour OneDrive"},
                     dest)));
        QCOMPARE(
            linesOf(check.err),
            nativeLines(placed(
                {"bloqué : @/Projet/a?b.txt — le caractère « ? » est refusé par OneDrive"}, dest)));

        // The same listing, with status 2 where check gave 1: create looks at all the names before
        // it starts, so even Projet is not made for the sake of the names that would pass.
        const Run refused = runCli({"create", "-", dest, "--cible", "onedrive"}, listing);

        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.startsWith(
                     "Rien n'a été créé : la vérification pour OneDrive bloque ces éléments :"),
                 qPrintable(refused.err));
        QVERIFY(!QFileInfo::exists(dest));

        // --cible alone sets the rules: the folder lies on the same disk as in the runs above, yet
        // is treated as a USB key. This listing has nothing to refuse, so the run goes on after
        // stating what such a disk does not keep.
        const Run created = runCli({"create", "-", dest, "--cible", "fat"}, "Projet/\n  c.txt\n");

        QCOMPARE(created.status, 0);
        // Only the first two lines are compared; the report of what was created follows them.
        QCOMPARE(linesOf(created.out).mid(0, 2),
                 (QStringList{"Destination : clé USB (FAT32 ou exFAT)",
                              "les droits et les dates de création ne sont pas conservés"}));
        QVERIFY(QFileInfo(dest + "/Projet/c.txt").isFile());
    }

    void allowOutside_data()
    {
        QTest::addColumn<QString>("folders"); // the "folders" of a layout, as JSON
        QTest::addColumn<bool>("allowOutside");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("named"); // on standard error
        QTest::addColumn<QStringList>("tree");  // of the temporary directory, after

        // The folder leaves cible and takes its file with it, so both are named when refused, each
        // by the path as the layout writes it, with its "..".
        const QString climbing = R"([{"name": "../dehors", "files": ["x.txt"]}])";
        QTest::newRow("climbing out, refused")
            << climbing << false << 2 << QStringList{"@/cible/../dehors", "@/cible/../dehors/x.txt"}
            << QStringList{};
        // From cible/a, two steps up lead out of cible. Only x.txt is named, since y.txt stays
        // inside, but the whole layout is refused and neither a nor y.txt is made.
        QTest::newRow("climbing out from below, refused")
            << QString(R"([{"name": "a", "files": ["../../x.txt", "y.txt"]}])") << false << 2
            << QStringList{"@/cible/a/../../x.txt"} << QStringList{};
        // The name is put after "@/cible/" as it stands, which explains the doubled slash in the
        // message.
        QTest::newRow("absolute path, refused")
            << QString(R"([{"name": "/etc/quimbel"}])") << false << 2
            << QStringList{"@/cible//etc/quimbel"} << QStringList{};
        // Refused on any system, even where a colon is an ordinary character, because on Windows
        // the name would lead to another drive.
        QTest::newRow("drive letter, refused")
            << QString(R"([{"name": "D:quimbel"}])") << false << 2
            << QStringList{"@/cible/D:quimbel"} << QStringList{};
        // The path goes through cible on its way to dehors, so cible is made as well although
        // nothing ends up in it.
        QTest::newRow("climbing out, allowed") << climbing << true << 0 << QStringList{}
                                               << QStringList{"cible/", "dehors/", "dehors/x.txt"};
        // The path goes up only from a, which keeps it inside cible. The folder a is made on the
        // way, though the layout wants only b.
        QTest::newRow("climbing back in is no way out")
            << QString(R"([{"name": "a/../b"}])") << false << 0 << QStringList{}
            << QStringList{"cible/", "cible/a/", "cible/b/"};
    }

    void allowOutside()
    {
        QFETCH(QString, folders);
        QFETCH(bool, allowOutside);
        QFETCH(int, status);
        QFETCH(QStringList, named);
        QFETCH(QStringList, tree);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QByteArray layout =
            R"({"format": "quimbel-layout", "version": 1, "folders": )" + folders.toUtf8() + "}";
        QStringList arguments{"create", "-", temp.path() + "/cible"};
        if (allowOutside)
            arguments << "--allow-outside";

        const Run run = runCli(arguments, layout);

        QCOMPARE(run.status, status);
        // The directory starts empty, so an empty `tree` means that a refusal has not even made
        // cible.
        QCOMPARE(entriesBelow(temp.path()), tree);
        if (status == 0)
            return;
        const QStringList lines = linesOf(run.err);
        // The first line states the refusal and the rest must be exactly the paths that lead out,
        // no more and no fewer. A run that succeeds has returned above, as it has nothing to name.
        QVERIFY2(lines.constFirst().startsWith("Modèle refusé"), qPrintable(run.err));
        QCOMPARE(lines.mid(1), nativeLines(placed(named, temp.path())));
    }

    // Names come from files someone else may have written: what the console says of them
    // shows the characters a terminal obeys escaped, so that a name can neither erase a line
    // nor print one of its own.
    void messagesEscapeWhatATerminalObeys_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("folders"); // the "folders" of a layout, as JSON
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("onError");
        QTest::addColumn<QString>("expected");
        QTest::newRow("carriage return and erase, in a failure")
            << "create"
            << "[{\"name\": \"b\\r\\u001b[2KStructure créée avec succès !\"}]" << 1 << true
            << R"(Échec de la création : @/b\r\x1B[2KStructure créée avec succès ! — )";
        QTest::newRow("line break, tab, DEL and a C1 control, in a check")
            << "check"
            << R"([{"name": "a\nb\tc\u007fd\u0085e"}])" << 1 << true
            << R"(bloqué : @/a\nb\tc\x7Fd\u0085e — )";
        QTest::newRow("right-to-left override in a name that is made")
            << "create"
            << R"([{"name": "A", "files": ["\u202Egnp.exe"]}])" << 0 << false
            << R"(fichier créé : @/A/\u202Egnp.exe)";
        QTest::newRow("isolates and the line separator in a name that is made")
            << "create"
            << R"([{"name": "\u2067x\u2069\u2028y"}])" << 0 << false
            << R"(dossier créé : @/\u2067x\u2069\u2028y)";
    }

    void messagesEscapeWhatATerminalObeys()
    {
        QFETCH(QString, command);
        QFETCH(QString, folders);
        QFETCH(int, status);
        QFETCH(bool, onError);
        QFETCH(QString, expected);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString dest = temp.path() + "/cible";
        const QByteArray layout =
            R"({"format": "quimbel-layout", "version": 1, "folders": )" + folders.toUtf8() + "}";

        const Run run = runCli({command, "-", dest}, layout);

        QCOMPARE(run.status, status);
        const QString& said = onError ? run.err : run.out;
        // Paths come with the system's separators.
        const QString wanted =
            QDir::toNativeSeparators(QString(expected).replace("@/", dest + u'/'));
        QVERIFY2(said.contains(wanted), qPrintable(said));
        // Looks at each character of both streams, not only at the expected line. Apart from the
        // line feed, none may be a control character, DEL included, or one of the separators,
        // direction marks and isolates between U+2028 and U+202E or U+2066 and U+2069. A failure
        // prints its code in hexadecimal, since the character itself would act on the terminal.
        for (const QChar c : run.out + run.err)
            QVERIFY2(c == u'\n' || !(c < u' ' || (c >= u'\x7f' && c <= u'\x9f') ||
                                     (c >= u'\u2028' && c <= u'\u202e') ||
                                     (c >= u'\u2066' && c <= u'\u2069')),
                     qPrintable(QString::number(c.unicode(), 16)));
    }

    void dataIsWrittenAsItIs()
    {
        // Escaping is for messages only. What convert writes to standard output is data for a file
        // or another program, where an escaped name would be a different name.
        const QByteArray layout =
            R"({"format": "quimbel-layout", "version": 1, "folders": [{"name": "a\u001bb\u202ec"}]})";

        const Run run = runCli({"convert", "-", "-"}, layout);

        QCOMPARE(run.status, 0);
        // The literal is cut after \x1b because a hexadecimal escape takes in all the hexadecimal
        // digits that follow: joined to the next piece it would read \x1bb, another character.
        QCOMPARE(run.out, QStringLiteral(u"a\x1b"
                                         "b\u202e"
                                         "c/\n"));
    }

    void captureWritesTheFolderAsText()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QVERIFY(makeEntries(temp.path(), {"source é/docs/lisez-moi.txt", "source é/日本/",
                                          "source é/a.txt", "source é/.caché"}));

        const Run run = runCli({"capture", temp.path() + "/source é", "-"});

        QCOMPARE(run.status, 0);
        // Folders come before files in each folder, and the hidden .caché is captured like the
        // rest. The folder captured is the root and is counted: source é, docs and 日本 make three
        // folders, and lisez-moi.txt, .caché and a.txt three files.
        QCOMPARE(run.out, QString("source é/\n  docs/\n    lisez-moi.txt\n  日本/\n  .caché\n"
                                  "  a.txt\n"));
        QCOMPARE(run.err, QString("3 dossiers et 3 fichiers capturés\n"));
    }

    // Names that are not UTF-8 are left out of the capture and named on standard error,
    // whether the layout goes to standard output or to a file.
    void captureNamesWhatItRefuses_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("firstError");
        const QString message =
            QStringLiteral("2 dossiers et 1 fichier capturés ; 2 noms refusés (texte invalide)");
        // The same message changes place with the output. When the tree is on standard output, the
        // message leads on standard error, ahead of the refused names; when a file is written, it
        // is the whole of standard output and `firstError` is empty.
        QTest::newRow("standard output") << "-"
                                         << "source/\n  ok/\n  a.txt\n"
                                         << message;
        QTest::newRow("a layout file") << "copie.quimbel" << message + '\n' << QString();
    }

    void captureNamesWhatItRefuses()
    {
#ifndef Q_OS_UNIX
        QSKIP("names that are not UTF-8 exist on POSIX only");
#else
        QFETCH(QString, output);
        QFETCH(QString, out);
        QFETCH(QString, firstError);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString source = temp.path() + "/source";
        QVERIFY(makeEntries(source, {"a.txt", "ok/"}));
        // The path is continued in bytes from here on, because a QString cannot hold the single
        // bytes FF and FE that make these names invalid.
        const QByteArray raw = QFile::encodeName(source);
        // Octal, because a hexadecimal escape would take the d that follows as one more digit.
        QVERIFY(mkdir(raw + "/bad\377dir", 0755) == 0); // \377: the byte FF
        const int file = open(raw + "/x\xFE.txt", O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(file >= 0 && close(file) == 0);

        const Run run =
            runCli({"capture", source, output == u"-" ? output : temp.filePath(output)});

        // Refused names do not make the capture fail: the rest is written, and the status stays 0.
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, out);
        // The bytes that are not text are shown as \xFF and \xFE, so the user can tell which file
        // is meant. Both names are expected in this order, bad… before x….
        QStringList errors{
            QStringLiteral("Nom refusé, ce n'est pas du texte valide : %1/bad\\xFFdir").arg(source),
            QStringLiteral("Nom refusé, ce n'est pas du texte valide : %1/x\\xFE.txt").arg(source)};
        if (!firstError.isEmpty())
            errors.prepend(firstError);
        QCOMPARE(linesOf(run.err), errors);
#endif
    }

    void captureThenCreateCopiesTheTree()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString source = temp.path() + "/source é";
        const QString layout = temp.path() + "/copie 日本.quimbel";
        const QString dest = temp.path() + "/cible";
        // An empty folder on each level, 2024 and vide, checks that folders are captured for
        // themselves and not only through their files. With source é, docs and 日本 that makes five
        // folders, and there are three files.
        QVERIFY(makeEntries(
            source, {"docs/2024/", "docs/lisez-moi.txt", "日本/a.txt", "vide/", "notes.txt"}));

        const Run capture = runCli({"capture", source, layout});
        const Run create = runCli({"create", layout, dest});

        QCOMPARE(capture.status, 0);
        QCOMPARE(capture.out, QString("5 dossiers et 3 fichiers capturés\n"));
        QCOMPARE(create.status, 0);
        // The source folder becomes the root of the layout, so the copy lies one level down, in
        // cible/source é. Only names are compared: without --contenus the files' contents are not
        // part of the capture.
        QCOMPARE(entriesBelow(dest + "/source é"), entriesBelow(source));
    }

    // What cannot be read or written stops the command with a French message and leaves every
    // file as it was. "@" stands for the temporary directory, "$0" for quimbel-cli.
    void failedInputAndOutput_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // the start of standard error

        const QString outputLost = QStringLiteral("Échec de l'écriture sur la sortie standard : ");
        // /dev/full can be opened like any file, but each write to it fails for lack of space. The
        // loss must be noticed and told with status 1, even though the layout itself was read
        // without trouble.
        QTest::newRow("standard output on a full device")
            << R"(exec "$0" convert '@/projet.txt' - > /dev/full)" << 1
            << outputLost + "disque plein";
        QTest::newRow("capture to a full standard output")
            << R"(exec "$0" capture '@/source' - --format quimbel > /dev/full)" << 1
            << outputLost + "disque plein";
        QTest::newRow("standard output closed")
            << R"(exec "$0" convert '@/projet.txt' - >&-)" << 1 << outputLost + "elle est fermée";
        // The lines of check are subject to the same rule as data: when nobody can receive them,
        // the command has failed, whatever it found.
        QTest::newRow("lines to a closed standard output")
            << R"(exec "$0" check '@/projet.txt' '@/cible' >&-)" << 1
            << outputLost + "elle est fermée";
        // A closed input gives status 2, as any layout that cannot be read does; the closed
        // outputs above give 1.
        QTest::newRow("standard input closed")
            << R"(exec "$0" convert - '@/copie.quimbel' <&-)" << 2
            << "Impossible de lire l'entrée standard : elle est fermée";
        // The shell can open a folder for reading and only the reading itself fails, so the
        // message has to say what standard input really is.
        QTest::newRow("standard input a folder")
            << R"(exec "$0" convert - '@/copie.quimbel' < '@/source')" << 2
            << "Impossible de lire l'entrée standard : c'est un dossier";
        // Opening a pipe that nobody writes to would wait forever, so its kind must be found out
        // beforehand. This script does not use exec: the shell has to remove the pipe afterwards,
        // to leave the directory as it was, and passes on the status it kept in s.
        QTest::newRow("named pipe as the layout")
            << R"(mkfifo '@/tube' && "$0" create '@/tube' '@/cible'; s=$?; rm '@/tube'; exit $s)"
            << 2
            << "Impossible d'ouvrir @/tube : ce n'est pas un fichier ordinaire mais un tube nommé";
        // /dev/zero has no end, so a command that began to read it would not come back.
        QTest::newRow("device as the listing")
            << R"(exec "$0" convert /dev/zero '@/copie.txt')" << 2
            << "Impossible d'ouvrir /dev/zero : ce n'est pas un fichier ordinaire mais un "
               "périphérique";
        // The string has its own delimiter, sh, because the script contains `)"`, which would end
        // a plain raw string. printf makes the byte FF, which could not be written in the QString
        // that holds the script.
        QTest::newRow("folder argument that is not UTF-8")
            << R"sh(exec "$0" create '@/projet.txt' "$(printf '@/cible\377')")sh" << 2
            << "Argument refusé : « @/cible\\xFF » n'est pas du texte UTF-8 valide";
        QTest::newRow("output argument that is not UTF-8")
            << R"sh(exec "$0" convert '@/projet.txt' "$(printf '@/copie\376.txt')")sh" << 2
            << "Argument refusé : « @/copie\\xFE.txt »";
        const QString notInText =
            QStringLiteral("Ce modèle ne peut pas s'écrire en liste sans changer ce nom : ");
        // The file's name begins with a space. In an indented listing that space would be read as
        // part of the indentation, so the command refuses rather than write a tree that reads back
        // differently, and points to the .quimbel format.
        QTest::newRow("name that text cannot carry, to a file")
            << R"(exec "$0" convert '@/espace.quimbel' '@/copie.txt')" << 1
            << notInText + "« Projet/ lisez-moi.txt » ; enregistrez-le au format .quimbel.";
        QTest::newRow("name that text cannot carry, to standard output")
            << R"(exec "$0" convert '@/espace.quimbel' -)" << 1 << notInText;
        QTest::newRow("captured name that text cannot carry")
            << R"(exec "$0" capture '@/source' '@/copie.txt')" << 1
            << notInText + "« source/ espace »";
    }

    void failedInputAndOutput()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a POSIX shell, /dev/full and byte names");
#else
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString root = temp.path();
        QVERIFY(writeFile(root + "/projet.txt", project));
        QVERIFY(writeFile(root + "/espace.quimbel",
                          R"({"format": "quimbel-layout", "version": 1,
                              "folders": [{"name": "Projet", "files": [" lisez-moi.txt"]}]})"));
        QVERIFY(makeEntries(root, {"source/a.txt", "source/ espace"}));
        const QStringList before = entriesBelow(root);

        // The scripts put their paths between single quotes, so the temporary directory may
        // contain spaces but no single quote.
        const Run run = runShell(script.replace(u'@', root));

        QCOMPARE(run.status, status);
        QVERIFY2(run.err.startsWith(message.replace(u'@', root)), qPrintable(run.err));
        // Either standard output was sent elsewhere by the script, or the command failed before it
        // wrote anything. In both cases nothing may come through, not even the start of a tree.
        QCOMPARE(run.out, QString());
        QCOMPARE(entriesBelow(root), before);
#endif
    }

    // An output file named on the command line that is a named pipe stays one: the command
    // writes nothing, says why and ends in error.
    void outputThatIsNoRegularFileIsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments"); // "@" stands for the temporary directory
        // The name tube has no suffix, so --format is needed to get past the choice of a format
        // and reach the writing.
        QTest::newRow("convert") << QStringList{"convert", "@/projet.txt", "@/tube", "--format",
                                                "txt"};
        QTest::newRow("capture") << QStringList{"capture", "@/source", "@/tube", "--format", "txt"};
        // The folder source does not hold the layout's tree, so status 1 would also be the answer
        // for differences found. The text on standard error is what shows that the report was
        // refused.
        QTest::newRow("compare --csv")
            << QStringList{"compare", "@/projet.txt", "@/source", "--csv", "@/tube"};
    }

    void outputThatIsNoRegularFileIsRefused()
    {
#ifndef Q_OS_UNIX
        QSKIP("named pipes of POSIX");
#else
        QFETCH(QStringList, arguments);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QVERIFY(writeFile(temp.filePath("projet.txt"), project));
        QVERIFY(writeFile(temp.filePath("source/a.txt"), {}));
        const QString pipe = temp.filePath("tube");
        // Nobody reads from this pipe, so opening it for writing would wait: the command has to
        // refuse it by its kind.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        arguments.replaceInStrings(QStringLiteral("@"), temp.path());

        const Run run = runCli(arguments);

        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral(
                              "Échec de l'enregistrement : %1 (un tube nommé occupe cette place)\n")
                              .arg(pipe));
        // The keyword struct is needed, since a function named stat exists beside the type and
        // would be found first.
        struct stat status {
        };
        // lstat() looks at the entry itself and does not follow a link. If the command had put a
        // finished file in the pipe's place, the entry would now be a regular file and the next
        // check would fail.
        QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
#endif
    }

    // The previous file stays byte for byte, whatever the size of what did not fit.
    void fullDiskKeepsThePreviousOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("larger"); // than the disk
        QTest::newRow("layout") << "copie.quimbel" << false;
        QTest::newRow("text") << "copie.txt" << false;
        QTest::newRow("layout, larger than the disk") << "copie.quimbel" << true;
    }

    void fullDiskKeepsThePreviousOutput()
    {
        QFETCH(QString, output);
        QFETCH(bool, larger);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString folder = temp.path() + "/disque";
        QVERIFY(QDir().mkdir(folder));
        // Declared after `temp`, so it is destroyed before it: the disk is dealt with before the
        // directory that holds it is removed.
        const SmallDisk disk(folder, 64);
        // A machine or user that cannot mount such a disk skips the test with the reason, instead
        // of failing it.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.error));
        QByteArray input = project;
        // `larger` is part of the condition, so the loop adds nothing for the smaller rows. With
        // it, 4000 lines of some 27 bytes make a listing of about 107,000 bytes.
        for (int i = 0; larger && i < 4000; ++i)
            input += "  fichier numéro " + QByteArray::number(i) + ".txt\n";
        // The input lies outside the small disk, so only the writing can run out of space.
        QVERIFY(writeFile(temp.path() + "/projet.txt", input));
        const QString path = folder + u'/' + output;
        // Must come before fill(), while there is still room for it. These bytes are the ones that
        // must survive.
        QVERIFY(writeFile(path, "le fichier d'avant\n"));
        QVERIFY(disk.fill());

        const Run run = runCli({"convert", temp.path() + "/projet.txt", path});

        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("Échec de l'enregistrement : %1 (disque plein)\n")
                              .arg(QDir::toNativeSeparators(path)));
        QCOMPARE(contents(path), QByteArray("le fichier d'avant\n"));
        // Only the old output and the file that fill() left may remain: a temporary file abandoned
        // by the failed save would show up as a third entry.
        QCOMPARE(entriesBelow(folder), (QStringList{output, "remplissage"}));
    }

    // A folder captured with its files' contents and created elsewhere gives the same bytes,
    // whatever they look like; the litter of Office and of Windows is left out, and counted.
    void capturedContentsAreCreatedByteForByte_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QByteArray random(5 * 1024 * 1024, Qt::Uninitialized);
        // The same bytes in each run, so a failure can be repeated. The second term shifts the
        // pattern every 2048 bytes: byte 2048 is 60, where the first term alone would give 249.
        // Byte 0 is 0 and byte 1 is 138. Each position is written, as the array starts
        // uninitialized.
        for (qsizetype i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + (i >> 11) * 104729) % 251);
        // The length is passed because the bytes contain zeros, and a QByteArray made from the
        // text alone would end at the first of them.
        QTest::newRow("office document")
            << "Lettre de mission.docx"
            << QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00[Content_Types].xml"
                          "\xEC\x92\xCB\x00\r\n\x1A",
                          40);
        QTest::newRow("PNG") << "logo.png"
                             << QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR\x00\x00\x00\x10",
                                           24);
        QTest::newRow("empty") << "vide.txt" << QByteArray();
        QTest::newRow("PACK") << "pack.txt" << QByteArray("PACK\x00\x00\x00\x02\xFF\xFE", 10);
        // Line ends have to come back as CR LF on any system, including the blank line at the end.
        QTest::newRow("CRLF") << "notes.txt" << QByteArray("ligne 1\r\nligne 2\r\n\r\n");
        QTest::newRow("UTF-16 LE")
            << "utf16.txt" << QByteArray("\xFF\xFEh\x00\xE9\x00\r\x00\n\x00", 10);
        // These bytes are not valid UTF-8, so contents handled as text anywhere on the way would
        // come back changed.
        QTest::newRow("Windows-1252") << "ansi.txt" << QByteArray("\xE9t\xE9 \x80 \x93ok\x94\r\n");
        QTest::newRow("5 MiB") << "gros.bin" << random;
        // Both the name and the contents look like a label to fill in. The create below gets no
        // --valeur, so it succeeds only if the capture has kept the braces as plain characters, in
        // the name as well as inside the file.
        QTest::newRow("braces") << "{saisie=Client} {{x}}.txt" << QByteArray("{saisie=Client}");
    }

    void capturedContentsAreCreatedByteForByte()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString captured = temp.path() + "/source/Dossier";
        QVERIFY(writeFile(captured + u'/' + name, bytes));
        // A lock file of Office and a thumbnail file of Windows: these are the two system files
        // counted in the message, and neither may be in the created folder.
        QVERIFY(writeFile(captured + "/~$Lettre de mission.docx", "verrou"));
        QVERIFY(writeFile(captured + "/Thumbs.db", "vignettes"));
        const QString layout = temp.path() + "/capture.quimbel";

        // --contenus makes the capture take the bytes of the files along with their names. The
        // create after it has no other source, as it is given only the layout.
        const Run capture = runCli({"capture", captured, layout, "--contenus"});
        const Run create = runCli({"create", layout, temp.path() + "/cible"});

        QCOMPARE(capture.status, 0);
        QCOMPARE(capture.out, QStringLiteral("1 dossier et 1 fichier capturés ; 2 fichiers système "
                                             "laissés de côté\n"));
        QVERIFY2(create.status == 0, qPrintable(create.err));
        QCOMPARE(entriesBelow(temp.path() + "/cible/Dossier"), QStringList{name});
        QCOMPARE(contents(temp.path() + "/cible/Dossier/" + name), bytes);
    }

    // create and check fill a text for each row of a table; a second check names the files
    // it would keep; a listing cannot carry the texts.
    void contentsInCreateCheckAndConvert()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString layout = temp.path() + "/client.quimbel";
        // The text is filled in like the names, once per row. Its \r\n is decoded by the JSON
        // reader and has to reach the disk as CR LF.
        QVERIFY(writeFile(layout, R"({"format": "quimbel-layout", "version": 2, "folders": [
            {"name": "{saisie=Client}", "files": [
                {"name": "LISEZMOI.md", "text": "Dossier de {saisie=Client}\r\n"}]}]})"));
        const QString table = temp.path() + "/clients.csv";
        QVERIFY(writeFile(table, "Client\nDupont\nÉlise\n"));
        const QString folder = temp.path() + "/cible";

        const Run create = runCli({"create", layout, folder, "--lignes", table});
        // Runs after create and depends on it: the folder Élise and its file are the two entries
        // found there. A single tree is checked, with --valeur instead of the table, and the note
        // says that the existing file would be kept as it is.
        const Run check = runCli({"check", layout, folder, "--valeur", "Client=Élise"});
        // No value is given: convert works on the layout as written, without filling it in. It
        // fails with 2 because of the text, and must not leave a listing that lacks it.
        const Run convert = runCli({"convert", layout, temp.path() + "/client.txt"});

        QVERIFY2(create.status == 0, qPrintable(create.err));
        QCOMPARE(contents(folder + "/Dupont/LISEZMOI.md"), QByteArray("Dossier de Dupont\r\n"));
        QCOMPARE(contents(folder + "/Élise/LISEZMOI.md"), QByteArray("Dossier de Élise\r\n"));
        QCOMPARE(check.status, 0);
        QStringList checked = linesOf(check.out);
        // Where the tree lands depends on the machine, so only the start of that line is checked
        // before it is removed.
        QVERIFY(checked.value(0).startsWith(QStringLiteral("Destination : ")));
        checked.removeFirst();
        QCOMPARE(checked,
                 (QStringList{QDir::toNativeSeparators("déjà présent : " + folder +
                                                       "/Élise/LISEZMOI.md — existe déjà : gardé "
                                                       "tel quel"),
                              "0 nouveau, 2 déjà présents, 0 bloqué, 0 avertissement"}));
        QCOMPARE(convert.status, 2);
        QVERIFY2(convert.err.contains(u"qu'un texte indenté ne peut pas porter"),
                 qPrintable(convert.err));
        QVERIFY(!QFileInfo::exists(temp.path() + "/client.txt"));
    }
};

// Starts the tests with a QCoreApplication, so they need no display. The .moc below holds the
// meta-object code of CliTest, which is defined in this source file, and so has to be included
// after the class.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
