#include "../support/TestFiles.h"
#include "layout/base/InputError.h"
#include "layout/files/LayoutFormat.h"
#include "layout/filling/FilledLayout.h"
#include "layout/models/ModelLibrary.h"
#include "layout/plan/CreationReport.h"
#include "layout/plan/Plan.h"
#include "tree/TreeWalk.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using testfiles::pathsOf;

namespace
{

// The shipped models, or nothing when one cannot be read: `unread` then says which and why.
std::vector<Model> shippedModels(QString& unread)
{
    try {
        return ModelLibrary::shipped();
    } catch (const InputError& error) {
        unread = error.message();
        return {};
    }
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

// A model at the top of :/models would have no category, and resources left out of the build
// would leave the library short.
void ShippedModelsTest::modelsAreCompiledIn()
{
    QString unread;
    QSet<QString> paths;
    for (const Model& model : shippedModels(unread)) {
        QVERIFY2(!model.category.isEmpty(), qPrintable(model.path));
        paths.insert(model.path);
    }
    QVERIFY2(unread.isEmpty(), qPrintable(unread));
    QVERIFY2(paths.size() >= 12, qPrintable(QStringList(paths.values()).join(u", ")));
}

void ShippedModelsTest::createsWithItsDefaults_data()
{
    QTest::addColumn<Model>("model");
    QString unread;
    for (const Model& model : shippedModels(unread))
        QTest::newRow((model.category + u'/' + model.name).toUtf8().constData()) << model;
    if (!unread.isEmpty())
        QFAIL(qPrintable(unread));
}

void ShippedModelsTest::createsWithItsDefaults()
{
    QFETCH(Model, model);
    const QString name = model.category + u'/' + model.name;
    const QByteArray bytes = testfiles::contents(model.path);

    LayoutFormat::Contents read;
    try {
        read = LayoutFormat::readContents(bytes);
    } catch (const InputError& error) {
        QFAIL(problem(name, {}, error.message()).constData());
    }
    QVERIFY2(
        !read.description.isEmpty() && read.description.size() <= 90,
        problem(name, {}, QStringLiteral("description « %1 »").arg(read.description)).constData());
    QVERIFY2(LayoutFormat::write(read.folders, read.description) == bytes,
             problem(name, {}, QStringLiteral("pas écrit comme Quimbel l'écrit")).constData());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FillValues values;
    values.date = QDate(2026, 9, 15);
    values.chosenDirectory = dir.path();
    const FilledLayout filled = FilledLayout::fill(read.folders, values);
    for (const FillError& error : filled.errors())
        QFAIL(problem(name, error.path, error.reason()).constData());
    QVERIFY2(filled.missingLabels().isEmpty(),
             problem(name, {}, filled.missingLabels().join(u", ")).constData());
    QVERIFY(filled.canRun());
    const ItemCounts counts = countFoldersAndFiles(filled.roots());
    // The size the library shows is what the model makes.
    QCOMPARE(model.folders, qint64(counts.folders));
    QCOMPARE(model.files, qint64(counts.files));

    const Plan plan = Plan::check(filled, dir.path());
    for (const PlanItem& item : plan.items())
        QVERIFY2(item.status == PlanStatus::New && !item.warnings,
                 problem(name, item.path, Plan::details(item)).constData());
    QCOMPARE(plan.totals().newItems, qsizetype(counts.folders + counts.files));

    const std::atomic<bool> neverCancelled{false};
    std::atomic<qint64> progress{0};
    const CreationReport report =
        CreationReport::run(filled.roots(), dir.path(), neverCancelled, progress);
    QVERIFY2(report.succeeded(),
             problem(name, report.failedPath, report.failureReason).constData());
    QCOMPARE(report.foldersMade, qint64(counts.folders));
    QCOMPARE(report.filesMade, qint64(counts.files));
    const QStringList made = testfiles::entriesBelow(dir.path());
    for (const QString& path : pathsOf(filled.roots()))
        QVERIFY2(made.contains(path), problem(name, path, QStringLiteral("absent")).constData());
    QCOMPARE(made.size(), qsizetype(counts.folders + counts.files));
}

QTEST_GUILESS_MAIN(ShippedModelsTest)
#include "tst_shippedmodels.moc"
