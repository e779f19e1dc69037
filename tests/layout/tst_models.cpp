/*
 * Tests the library of saved layouts on real files: listing, searching, finding by name, saving,
 * and what it refuses. The usual path is to write model files, call ModelLibrary, then compare the
 * result or its French message word for word. layoutBytes supplies the content of the files,
 * listed turns a scan into comparable lines, and findFailure turns a lookup into one string
 * whether it succeeds or throws. A fresh temporary directory comes before each run of a test, so
 * files never pass from one to the next.
 */
#include "../support/TestFiles.h"
#include "layout/base/FoldedText.h"
#include "layout/base/InputError.h"
#include "layout/base/OutputError.h"
#include "layout/files/LayoutFormat.h"
#include "layout/models/ModelLibrary.h"

#include <QTemporaryDir>
#include <QTest>

using testfiles::contents;
using testfiles::outlineTree;
using testfiles::writeFile;

namespace
{

// The bytes come from LayoutFormat::write itself, so comparing a saved file with them shows that
// the outline and description were passed on, not that the format is right.
QByteArray layoutBytes(const QStringList& outline, const QString& description = QString())
{
    return LayoutFormat::write(outlineTree(outline), description);
}

// « Catégorie/Nom (dossiers, fichiers) » for each model, in the order found.
QStringList listed(const std::vector<Model>& models)
{
    QStringList lines;
    // All three values go into one arg() call, which substitutes in a single pass: a « %2 » inside
    // a model's name stays as it is. Without a category the line starts with « / ».
    for (const Model& model : models)
        lines.append(
            QStringLiteral("%1/%2 (%3)").arg(model.category, model.name, model.sizeText()));
    return lines;
}

// Puts both outcomes of a lookup into one string, so that a lookup which succeeds by mistake shows
// the file it found. Exceptions other than InputError are not caught here and fail the test.
QString findFailure(const QString& name, const QString& folder)
{
    try {
        const Model model = ModelLibrary::find(name, folder);
        return QStringLiteral("found ") + model.path;
    } catch (const InputError& error) {
        return error.message();
    }
}

} // namespace

// Qt Test takes a slot ending in _data as the source of rows for the slot of the same name without
// the suffix. Renaming one of a pair means renaming the other.
class TestModels : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void scansTheFolderAndItsCategories();
    void tellsInOneLineWhatCouldNotBeRead();
    void countsPastTheLimitAsMore_data();
    void countsPastTheLimitAsMore();
    void searchFoldsCaseAndAccents_data();
    void searchFoldsCaseAndAccents();
    void findsAModelByNameOrCategory();
    void refusesNamesWindowsCannotKeep_data();
    void refusesNamesWindowsCannotKeep();
    void savesIntoItsCategory();
    void linksInTheFolderAreLeftOut();
    void savingNeverWritesThroughALink_data();
    void savingNeverWritesThroughALink();
    void boundsWhatTheLibraryReads();

private:
    // Null until the first init, so folder() and outside() must not be called before it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Only builds a path: the models folder does not exist until a test writes or saves into it.
    QString folder() const { return dir_->filePath(QStringLiteral("Modèles")); }
    QString outside() const { return dir_->filePath(QStringLiteral("Dehors")); }
};

// Qt Test calls this before each test function and again before each data row. Replacing the
// pointer destroys the former QTemporaryDir, which removes its files from the disk.
void TestModels::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// A model's size is what it makes with its default values: repeats count once per copy, and
// what sits below a repeated folder once per copy of that folder.
void TestModels::scansTheFolderAndItsCategories()
{
    QVERIFY(writeFile(folder() + "/Photo.quimbel",
                      layoutBytes({"+{date=AAAA-MM-JJ} {saisie=Sujet=Séance}", "  +RAW",
                                   "  +Export", "  -notes.txt"},
                                  "Une séance photo")));
    // Three classes, each with the months 09 to 12 then 01 to 06, which is 10: 3 + 3 × 10 = 33
    // folders. cahier.txt comes once per month folder (30) and liste.txt once per class (3), hence
    // 33 files.
    QVERIFY(writeFile(
        folder() + "/Écoles/Élèves 10.quimbel",
        layoutBytes({"+Classe {1..3}", "  +{mois=09..06}", "    -cahier.txt", "  -liste.txt"})));
    QVERIFY(writeFile(folder() + "/Écoles/Élèves 9.quimbel", layoutBytes({"+A"})));
    // Neither this file nor the model two levels down may be listed: one lacks the extension, the
    // other sits below a category. The empty problem shows that both are passed over without
    // complaint.
    QVERIFY(writeFile(folder() + "/lisez-moi.txt", "pas un modèle"));
    QVERIFY(writeFile(folder() + "/Écoles/Archives/Vieux.quimbel", layoutBytes({"+Trop bas"})));

    const ModelFolder found = ModelLibrary::scan(folder());

    QCOMPARE(found.problem, QString());
    // The order is checked too: the model without a category comes first, and 9 comes before 10,
    // which a plain character comparison would reverse.
    QCOMPARE(listed(found.models), QStringList({"/Photo (3 dossiers, 1 fichier)",
                                                "Écoles/Élèves 9 (1 dossier, 0 fichier)",
                                                "Écoles/Élèves 10 (33 dossiers, 33 fichiers)"}));
    const Model& photo = found.models.front();
    QCOMPARE(photo.origin, Model::Origin::Mine);
    QCOMPARE(photo.description, QStringLiteral("Une séance photo"));
    QCOMPARE(photo.path, QFileInfo(folder() + "/Photo.quimbel").absoluteFilePath());
    // Loading keeps the variables of a name as written; nothing is filled in at this stage.
    QCOMPARE(ModelLibrary::load(photo).folders.front()->name,
             std::string("{date=AAAA-MM-JJ} {saisie=Sujet=Séance}"));
}

void TestModels::tellsInOneLineWhatCouldNotBeRead()
{
    const QString missing = folder() + "/Partage";
    const ModelFolder none = ModelLibrary::scan(missing);
    QVERIFY(none.models.empty());
    QCOMPARE(none.problem,
             "Dossier des modèles introuvable : " + QDir::toNativeSeparators(missing));

    QVERIFY(writeFile(folder() + "/Bon.quimbel", layoutBytes({"+A"})));
    // The JSON stops after its first member and cannot be parsed, yet Bon.quimbel beside it must
    // still be listed.
    QVERIFY(writeFile(folder() + "/Abîmé.quimbel", "{\"format\": \"quimbel-layout\","));
    ModelFolder some = ModelLibrary::scan(folder());
    QCOMPARE(listed(some.models), QStringList({"/Bon (1 dossier, 0 fichier)"}));
    QCOMPARE(some.problem, QStringLiteral("1 modèle illisible ignoré : Abîmé.quimbel"));

    // An empty file is unreadable too, and one inside a category adds to the same total: 1 + 1 =
    // 2. The check stops at « dont » so as not to depend on which file is named.
    QVERIFY(writeFile(folder() + "/Cat/Vide.quimbel", ""));
    some = ModelLibrary::scan(folder());
    QVERIFY2(some.problem.startsWith("2 modèles illisibles ignorés, dont "),
             qPrintable(some.problem));
}

// Two-way repeats multiply: 63 of them already pass what a 64-bit count holds.
void TestModels::countsPastTheLimitAsMore_data()
{
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QString>("size");
    // 2^19 = 524 288 is under a million and shown exactly. 2^63 is one more than the largest
    // signed 64-bit number and 2^64 wraps to 0 in an unsigned one, so an overflow would show here
    // as a wrong size.
    QTest::newRow("19 repeats") << 19 << "524 288 dossiers, 524 288 fichiers";
    QTest::newRow("63 repeats") << 63 << "plus de 1 000 000 dossiers, plus de 1 000 000 fichiers";
    QTest::newRow("64 repeats") << 64 << "plus de 1 000 000 dossiers, plus de 1 000 000 fichiers";
}

void TestModels::countsPastTheLimitAsMore()
{
    QFETCH(int, repeats);
    QFETCH(QString, size);
    // All the repeats are in one folder name, which exists only inside the layout file and never
    // on disk. The file below comes once per copy, so both counts are equal.
    QVERIFY(writeFile(folder() + "/Grand.quimbel",
                      layoutBytes({"+" + QString("{1..2}").repeated(repeats), "  -f.txt"})));

    const ModelFolder found = ModelLibrary::scan(folder());

    QCOMPARE(listed(found.models), QStringList{"/Grand (" + size + ")"});
}

void TestModels::searchFoldsCaseAndAccents_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    QTest::newRow("name without accents") << "eleve" << true;
    QTest::newRow("upper case") << "ÉLÈVES" << true;
    QTest::newRow("category") << "enseignement" << true;
    QTest::newRow("description") << "trimestre" << true;
    // « trim » comes from the description and « enseig » from the category: each word is looked
    // for on its own, and part of a word is enough.
    QTest::newRow("words anywhere, in any order") << "trim enseig" << true;
    QTest::newRow("one word missing") << "eleve photo" << false;
    QTest::newRow("empty") << "" << true;
}

void TestModels::searchFoldsCaseAndAccents()
{
    QFETCH(QString, query);
    QFETCH(bool, found);
    QVERIFY(writeFile(folder() + "/Enseignement/Suivi des Élèves.quimbel",
                      layoutBytes({"+A"}, "Par trimestre")));
    const ModelFolder scanned = ModelLibrary::scan(folder());
    // Ends the test if the scan found nothing, before front() is called on an empty list.
    QCOMPARE(scanned.models.size(), std::size_t(1));
    // The query is folded here, by the caller, before it is handed to matches.
    QCOMPARE(scanned.models.front().matches(FoldedText::fold(query)), found);
}

// The console names a model by its name alone, or with its category when two share a name; the
// user's own model is meant before a shipped one of the same name.
void TestModels::findsAModelByNameOrCategory()
{
    QVERIFY(writeFile(folder() + "/Clients/Dossier client.quimbel", layoutBytes({"+Clients"})));
    QVERIFY(writeFile(folder() + "/Fournisseurs/Dossier client.quimbel",
                      layoutBytes({"+Fournisseurs"})));
    QVERIFY(writeFile(folder() + "/Photo.quimbel", layoutBytes({"+Photo"})));

    QCOMPARE(findFailure("photo", folder()),
             "found " + QFileInfo(folder() + "/Photo.quimbel").absoluteFilePath());
    QCOMPARE(findFailure("fournisseurs/DOSSIER CLIENT", folder()),
             "found " +
                 QFileInfo(folder() + "/Fournisseurs/Dossier client.quimbel").absoluteFilePath());
    // The name alone fits two models, so the lookup refuses to choose and lists both with their
    // categories.
    QCOMPARE(findFailure("Dossier client", folder()),
             QStringLiteral("Plusieurs modèles s'appellent « Dossier client » : Clients/Dossier "
                            "client, Fournisseurs/Dossier client. Précisez la catégorie "
                            "(modele:Catégorie/Nom)."));
    QCOMPARE(findFailure("Inconnu", folder()),
             QStringLiteral("Aucun modèle ne s'appelle « Inconnu » (quimbel-cli modeles les "
                            "énumère)."));

    // With no shipped model, there is nothing for the user's own to come before.
    if (ModelLibrary::shipped().empty())
        return;
    const Model& shipped = ModelLibrary::shipped().front();
    // Same category and name as the shipped model, so the path found is what tells which of the
    // two was taken.
    const QString own = ModelLibrary::pathFor(folder(), shipped.category, shipped.name);
    QVERIFY(writeFile(own, layoutBytes({"+Le mien"})));
    QCOMPARE(findFailure(shipped.name, folder()), "found " + QFileInfo(own).absoluteFilePath());
}

void TestModels::refusesNamesWindowsCannotKeep_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("problem");
    // An empty problem column means that the name and category are accepted.
    QTest::newRow("plain") << "Année scolaire"
                           << "Écoles" << QString();
    QTest::newRow("no category") << "Projet"
                                 << "" << QString();
    QTest::newRow("empty") << ""
                           << ""
                           << "Le nom du modèle est vide.";
    QTest::newRow("blank") << "   "
                           << ""
                           << "Le nom du modèle est vide.";
    QTest::newRow("slash") << "a/b"
                           << ""
                           << "Le nom ne peut contenir ni « / » ni « \\ ».";
    QTest::newRow("backslash in category") << "a"
                                           << "x\\y"
                                           << "La catégorie ne peut contenir ni « / » ni « \\ ».";
    QTest::newRow("colon") << "Client : Dupont"
                           << ""
                           << "Le nom « Client : Dupont » n'est pas un nom de fichier valide "
                              "sous Windows.";
    QTest::newRow("device name") << "CON"
                                 << ""
                                 << "Le nom « CON » n'est pas un nom de fichier "
                                    "valide sous Windows.";
    // « .. » has no forbidden character, but as a category it would lead to the parent of the
    // models folder.
    QTest::newRow("dot dot category")
        << "a"
        << ".."
        << "La catégorie « .. » n'est pas un nom de fichier valide sous Windows.";
    QTest::newRow("trailing dot") << "Projet."
                                  << ""
                                  << "Le nom « Projet. » n'est pas un nom de fichier valide sous "
                                     "Windows.";
}

void TestModels::refusesNamesWindowsCannotKeep()
{
    QFETCH(QString, name);
    QFETCH(QString, category);
    QFETCH(QString, problem);
    // An accepted name gives an empty optional, which becomes the empty string those rows expect.
    QCOMPARE(ModelLibrary::problemWithName(name, category).value_or(QString()), problem);
}

void TestModels::savesIntoItsCategory()
{
    // The models folder does not exist yet: it must still count as writable, and save then has to
    // create it along with the category.
    QVERIFY(ModelLibrary::canWriteIn(folder()));
    const QString path = ModelLibrary::save(folder(), "Écoles", "Année", "Une année",
                                            outlineTree({"+Trimestre {1..3}"}));
    QCOMPARE(path, folder() + "/Écoles/Année.quimbel");
    QCOMPARE(contents(path), layoutBytes({"+Trimestre {1..3}"}, "Une année"));
    QCOMPARE(listed(ModelLibrary::scan(folder()).models),
             QStringList({"Écoles/Année (3 dossiers, 0 fichier)"}));
    // No file, hidden ones included, may be left directly in the models folder. The category does
    // not show because the filter takes files only.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Saving under the same name replaces the earlier model, and its description goes too: the
    // bytes equal a layout written without one.
    ModelLibrary::save(folder(), "Écoles", "Année", QString(), outlineTree({"+Mois"}));
    QCOMPARE(contents(path), layoutBytes({"+Mois"}));
}

// A file or a category that is a link leads outside the folder, or back into it (a category
// linking to « . » would list every model twice): the library leaves links out, and `modele:`
// finds nothing through them.
void TestModels::linksInTheFolderAreLeftOut()
{
#ifndef Q_OS_UNIX
    // On Windows, QFile::link makes a shortcut file instead of a symbolic link.
    QSKIP("symbolic links of POSIX");
#else
    QVERIFY(writeFile(folder() + "/Vrai.quimbel", layoutBytes({"+Vrai"})));
    QVERIFY(writeFile(outside() + "/x.quimbel", layoutBytes({"+Dehors"})));
    // QFile::link takes the target first, then the path of the link. The three links lead to
    // readable models, so only their being links can keep them out.
    QVERIFY(QFile::link(outside() + "/x.quimbel", folder() + "/Lien.quimbel"));
    QVERIFY(QFile::link(outside(), folder() + "/CatLien"));
    QVERIFY(QFile::link(".", folder() + "/Ici"));

    const ModelFolder found = ModelLibrary::scan(folder());

    // Links are left out silently and do not count as unreadable models.
    QCOMPARE(found.problem, QString());
    QCOMPARE(listed(found.models), QStringList({"/Vrai (1 dossier, 0 fichier)"}));
    const QString none = QStringLiteral("Aucun modèle ne s'appelle « %1 » (quimbel-cli modeles "
                                        "les énumère).");
    QCOMPARE(findFailure("CatLien/x", folder()), none.arg("CatLien/x"));
    QCOMPARE(findFailure("Lien", folder()), none.arg("Lien"));
    QCOMPARE(findFailure("Ici/Vrai", folder()), none.arg("Ici/Vrai"));
#endif
}

// A link where the model or its category goes would have the layout written outside the
// folder: saving is refused, and what the link leads to stays as it was.
void TestModels::savingNeverWritesThroughALink_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("link");   // below the models folder, to the folder outside
    QTest::addColumn<QString>("target"); // in the folder outside
    QTest::addColumn<QString>("reason");
    QTest::newRow("model to a file outside") << ""
                                             << "Projet.quimbel"
                                             << "autre.quimbel"
                                             << "un lien occupe la place de ce modèle";
    // The target does not exist: a check that follows links would see a free place, and writing
    // would then create the file outside.
    QTest::newRow("model to nothing yet") << ""
                                          << "Projet.quimbel"
                                          << "absent.quimbel"
                                          << "un lien occupe la place de ce modèle";
    // With an empty target the link leads to the outside folder itself, where Projet.quimbel would
    // land.
    QTest::newRow("category to a folder outside") << "Cat"
                                                  << "Cat"
                                                  << ""
                                                  << "un lien occupe la place de cette catégorie";
}

void TestModels::savingNeverWritesThroughALink()
{
#ifndef Q_OS_UNIX
    QSKIP("symbolic links of POSIX");
#else
    QFETCH(QString, category);
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QVERIFY(writeFile(outside() + "/autre.quimbel", "à garder"));
    // A link cannot be made in a missing folder, and nothing has created this one yet.
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(QFile::link(outside() + u'/' + target, folder() + u'/' + link));
    const QString path = ModelLibrary::pathFor(folder(), category, "Projet");

    // Stays empty if save does not throw, and the comparison below then fails.
    QString message;
    try {
        ModelLibrary::save(folder(), category, "Projet", "Un projet", outlineTree({"+Projet"}));
    } catch (const OutputError& error) {
        message = error.message();
    }

    QCOMPARE(message, QStringLiteral("Échec de l'enregistrement : %1 (%2)")
                          .arg(QDir::toNativeSeparators(path), reason));
    // A file created through one of the links would add a name to this list. Overwriting
    // autre.quimbel would not, which is why its content is compared as well.
    QCOMPARE(QDir(outside()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"autre.quimbel"});
    QCOMPARE(contents(outside() + "/autre.quimbel"), QByteArray("à garder"));
#endif
}

// Junk or huge files in the models folder cannot hold up the library: a file over the size
// limit is not read and counts as damaged, and a long description is cut.
void TestModels::boundsWhatTheLibraryReads()
{
    // One byte over the limit, the smallest size that must be refused.
    QVERIFY(
        writeFile(folder() + "/Gros.quimbel", QByteArray(ModelLibrary::maxModelBytes + 1, ' ')));
    const QString longText(ModelLibrary::maxDescriptionLength + 500, u'é');
    QVERIFY(writeFile(folder() + "/Bavard.quimbel", layoutBytes({"+A"}, longText)));

    const ModelFolder found = ModelLibrary::scan(folder());

    QCOMPARE(listed(found.models), QStringList({"/Bavard (1 dossier, 0 fichier)"}));
    QCOMPARE(found.models.front().description,
             longText.left(ModelLibrary::maxDescriptionLength) + QStringLiteral("…"));
    QCOMPARE(found.problem, QStringLiteral("1 modèle illisible ignoré : Gros.quimbel"));
    // Looking the file up by name gives the reason, where the scan gives only its name.
    QVERIFY2(findFailure("gros", folder()).endsWith("le fichier dépasse 4 Mio."),
             qPrintable(findFailure("gros", folder())));
    QCOMPARE(findFailure("bavard", folder()),
             "found " + QFileInfo(folder() + "/Bavard.quimbel").absoluteFilePath());
}

QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
