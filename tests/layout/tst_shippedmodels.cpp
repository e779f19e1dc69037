#include "../support/TestFiles.h"
#include "layout/CreationReport.h"
#include "layout/FilledLayout.h"
#include "layout/InputError.h"
#include "layout/LayoutFormat.h"
#include "layout/Plan.h"
#include "tree/TreeWalk.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QString modelsRoot = QStringLiteral(":/models");

// Every model compiled into the layout library, "Catégorie/Nom.quimbel", sorted.
QStringList shippedModels()
{
    QStringList models;
    QDirIterator it(modelsRoot, {QStringLiteral("*.quimbel")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        models << QDir(modelsRoot).relativeFilePath(it.next());
    models.sort();
    return models;
}

// Every filled-in item, "a/b/" for a folder and "a/b/f" for a file, as entriesBelow names them.
QStringList pathsOf(const Folders& roots)
{
    QStringList paths;
    walkTree(
        roots, QString(),
        [&paths](const QString& above, const FolderStructure& folder, std::size_t) {
            const QString path = above + QString::fromStdString(folder.name) + u'/';
            paths << path;
            return path;
        },
        [&paths](const QString& above, const FolderStructure& folder, std::size_t index) {
            paths << above + QString::fromStdString(folder.files[index]);
        });
    return paths;
}

// The bytes Quimbel writes for the same folders: the file without its description's line.
QByteArray withoutDescription(QByteArray bytes)
{
    const qsizetype at = bytes.indexOf("\n  \"description\": ");
    return at < 0 ? bytes : bytes.remove(at, bytes.indexOf('\n', at + 1) - at);
}

std::vector<const FolderStructure*> pointersTo(const Folders& roots)
{
    std::vector<const FolderStructure*> pointers;
    for (const auto& root : roots)
        pointers.push_back(root.get());
    return pointers;
}

QByteArray problem(const QString& model, const QString& path, const QString& why)
{
    const QString where = path.isEmpty() ? model : model + QStringLiteral(" : ") + path;
    return (where + QStringLiteral(" — ") + why).toUtf8();
}

} // namespace

// The models shipped with Quimbel, read from the resources as the model library reads them:
// each one must be ready to use as it comes, so each is read, filled in with its defaults,
// checked against an empty folder and created there.
class ShippedModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void modelsAreCompiledIn();
    void createsWithItsDefaults_data();
    void createsWithItsDefaults();
};

void ShippedModelsTest::modelsAreCompiledIn()
{
    const QStringList models = shippedModels();
    QVERIFY2(models.size() >= 12, qPrintable(models.join(u", ")));
    for (const QString& model : models)
        QVERIFY2(model.count(u'/') == 1, qPrintable(model + QStringLiteral(" : pas de catégorie")));
}

void ShippedModelsTest::createsWithItsDefaults_data()
{
    QTest::addColumn<QString>("model");
    for (const QString& model : shippedModels())
        QTest::newRow(model.toUtf8().constData()) << model;
}

void ShippedModelsTest::createsWithItsDefaults()
{
    QFETCH(QString, model);
    const QByteArray bytes = testfiles::contents(modelsRoot + u'/' + model);

    Folders roots;
    try {
        roots = LayoutFormat::read(bytes);
    } catch (const InputError& error) {
        QFAIL(problem(model, {}, error.message()).constData());
    }
    const QString description =
        QJsonDocument::fromJson(bytes).object().value(QStringLiteral("description")).toString();
    QVERIFY2(!description.isEmpty() && description.size() <= 90,
             problem(model, {}, QStringLiteral("description « %1 »").arg(description)).constData());
    QVERIFY2(LayoutFormat::write(roots) == withoutDescription(bytes),
             problem(model, {}, QStringLiteral("pas écrit comme Quimbel l'écrit")).constData());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FillValues values;
    values.date = QDate(2026, 9, 15);
    values.chosenDirectory = dir.path();
    const FilledLayout filled = FilledLayout::fill(roots, values);
    for (const FillError& error : filled.errors())
        QFAIL(problem(model, error.path, error.reason).constData());
    QVERIFY2(filled.missingLabels().isEmpty(),
             problem(model, {}, filled.missingLabels().join(u", ")).constData());
    QVERIFY(filled.canRun());

    const Plan plan = Plan::check(filled, dir.path());
    for (const PlanItem& item : plan.items())
        QVERIFY2(item.status == PlanStatus::New && !item.warnings,
                 problem(model, item.path, Plan::details(item)).constData());
    const ItemCounts counts = countFoldersAndFiles(filled.roots());
    QCOMPARE(plan.totals().newItems, qsizetype(counts.folders + counts.files));

    const std::atomic<bool> neverCancelled{false};
    std::atomic<qint64> progress{0};
    const CreationReport report =
        CreationReport::run(pointersTo(filled.roots()), dir.path(), neverCancelled, progress);
    QVERIFY2(report.succeeded(),
             problem(model, report.failedPath, report.failureReason).constData());
    QCOMPARE(report.foldersMade, qint64(counts.folders));
    QCOMPARE(report.filesMade, qint64(counts.files));
    const QStringList made = testfiles::entriesBelow(dir.path());
    for (const QString& path : pathsOf(filled.roots()))
        QVERIFY2(made.contains(path), problem(model, path, QStringLiteral("absent")).constData());
    QCOMPARE(made.size(), qsizetype(counts.folders + counts.files));
}

QTEST_GUILESS_MAIN(ShippedModelsTest)
#include "tst_shippedmodels.moc"
