/*
 * Runs comparisons off the window's thread and carries each result to the view, to a CSV file or
 * to a creation run. The public entries each describe a job and meet in start(), which closes the
 * result shown, hands the job to LongWork and lets finish() publish the outcome. The job writes
 * its report into a shared Result, which becomes shown_ only if a report came back. View and model
 * read that report in place, so they must let go of it before shown_ is released.
 */
#include "ComparisonActions.h"

#include "ComparisonView.h"
#include "document/LayoutDocument.h"
#include "layout/base/BackgroundTask.h"
#include "layout/base/FrenchText.h"
#include "layout/base/InputError.h"
#include "layout/base/OutputError.h"
#include "layout/compare/ComparisonCsv.h"
#include "layout/compare/Completion.h"
#include "layout/compare/LayoutComparison.h"
#include "layout/compare/RootPattern.h"
#include "layout/filling/FilledLayout.h"
#include "layout/filling/FormFields.h"
#include "layout/filling/RememberedValues.h"
#include "widgets/Guard.h"
#include "window/base/CreationRunner.h"
#include "window/base/LongWork.h"
#include "window/base/MessageBar.h"
#include "window/base/RunPanel.h"
#include "window/values/ValuesRequest.h"

#include <QDir>
#include <algorithm>

namespace
{

// The fields of the form, less those whose value each subfolder's name gives: their labels.
QHash<QString, QString> dropCapturedFields(const Folders& roots, FormFields& fields)
{
    // A key that any one root's name captures leaves the form for all the roots, so the keys are
    // gathered from every root before a field is judged.
    QStringList captured;
    for (const auto& root : roots)
        captured << RootPattern(QString::fromStdString(root->name)).keys();
    QHash<QString, QString> labels;
    // The predicate does two jobs: it picks the fields to erase and saves their labels on the way,
    // as the label is gone once the field is erased.
    std::erase_if(fields.fields, [&](const FormField& field) {
        if (!captured.contains(field.key))
            return false;
        labels.insert(field.key, field.label);
        return true;
    });
    return labels;
}

// The values to remember: those given, but for the labels each subfolder's name gives, which
// keep what they had.
FillValues withRemembered(const FillValues& given, const FillValues& remembered,
                          const QHash<QString, QString>& captured)
{
    // Starting from what was given keeps the new answers; only captured keys are put back. With «
    // [Nom] » given and « Durand » remembered, « Durand » is kept; with nothing remembered, the
    // key is removed, so the bracketed text is never saved.
    FillValues kept = given;
    for (auto it = captured.begin(); it != captured.end(); ++it) {
        if (remembered.values.contains(it.key()))
            kept.values[it.key()] = remembered.values.value(it.key());
        else
            kept.values.remove(it.key());
    }
    return kept;
}

} // namespace

// A comparison and what it compared: the filled-in roots that the report points to, unless it
// holds its own.
struct ComparisonActions::Result {
    QString folder;
    // The completion's report counts the trees it completes: subfolders, or rows of a table.
    bool countsTrees = false;
    // Keeps the filled-in trees alive as long as the report that points into them. Set by
    // compareRoots(), left null when each subfolder is compared.
    std::shared_ptr<const Folders> roots;
    // Empty until the job ends, and still empty if the comparison gave no report, which finish()
    // announces as stopped.
    std::optional<ComparisonReport> report;
};

ComparisonActions::ComparisonActions(ValuesRequest& values, Platform platform,
                                     CreationRunner& runner, MessageBar& messages, RunPanel& panel,
                                     std::function<bool()> pageBusy, QObject* parent)
    : QObject(parent), values_(values), platform_(platform), runner_(runner), messages_(messages),
      panel_(panel), view_(new ComparisonView), pageBusy_(std::move(pageBusy)),
      work_(new LongWork([&messages](const QString& error) { messages.showMessage(error); }, this))
{
    // LongWork's signals are passed on as this object's own; the view's signals, which only say
    // what was asked, are acted on here.
    connect(work_, &LongWork::busyChanged, this, &ComparisonActions::busyChanged);
    connect(work_, &LongWork::finished, this, &ComparisonActions::finished);
    connect(&panel_, &RunPanel::cancelRequested, this, &ComparisonActions::cancel);
    connect(view_, &ComparisonView::exportAsked, this, &ComparisonActions::exportReport);
    connect(view_, &ComparisonView::completeAsked, this, &ComparisonActions::complete);
    connect(view_, &ComparisonView::closeAsked, this, &ComparisonActions::closeResult);
}

ComparisonActions::~ComparisonActions() = default;

bool ComparisonActions::isComparing() const
{
    return work_->isRunning();
}

QWidget* ComparisonActions::window() const
{
    return values_.host().window();
}

// An empty answer means an empty layout, work already going or a dialog cancelled. Only the first
// shows a message; callers just return.
std::optional<QString> ComparisonActions::chooseFolder()
{
    if (values_.folders().empty()) {
        messages_.showMessage(QStringLiteral("Le modèle est vide : rien à comparer."));
        return std::nullopt;
    }
    if (isComparing() || pageBusy_())
        return std::nullopt;
    return platform_.chooser.chooseDirectory(window(), values_.chosenFolder().value_or(QString()));
}

void ComparisonActions::compareWithDisk()
{
    const std::optional<QString> folder = chooseFolder();
    if (!folder)
        return;
    // The folder is captured by value, so the callback does not rely on this function's local
    // variable.
    values_.ask(QStringLiteral("Comparer"), [this, folder = *folder](const FillValues& given) {
        FillValues values = given;
        // The folder picked in the dialog replaces any directory that came with the form's values.
        values.chosenDirectory = folder;
        const auto filled =
            std::make_shared<FilledLayout>(FilledLayout::fill(values_.folders(), values));
        // This pointer shares ownership of the whole FilledLayout but points at its roots, so the
        // roots stay valid while anyone holds it, without being copied.
        compareRoots(folder, std::shared_ptr<const Folders>(filled, &filled->roots()), false);
    });
}

void ComparisonActions::compareTrees(const QString& folder, Folders roots)
{
    // Does nothing, without a message, while a comparison or other work of the page is going. The
    // trees are moved into shared storage that the job and the Result both hold.
    if (!isComparing() && !pageBusy_())
        compareRoots(folder, std::make_shared<const Folders>(std::move(roots)), true);
}

void ComparisonActions::compareRoots(const QString& folder, std::shared_ptr<const Folders> roots,
                                     bool countsTrees)
{
    auto result = std::make_shared<Result>();
    result->folder = folder;
    result->countsTrees = countsTrees;
    result->roots = roots;
    // The job holds its own share of the roots, since it reads them from another thread. Its
    // callback overwrites the progress rather than adding to it, so showProgress() displays the
    // last count reported.
    start(result,
          [roots, folder](const std::atomic<bool>& cancelled, std::atomic<qint64>& progress) {
              return LayoutComparison::compare(
                  *roots, folder, [&progress](qint64 read) { progress = read; }, cancelled);
          });
}

void ComparisonActions::compareEachSubfolder()
{
    const std::optional<QString> folder = chooseFolder();
    if (!folder)
        return;
    FillValues values = RememberedValues::load(values_.document().filePath());
    values.chosenDirectory = *folder;
    askEachSubfolderValues(*folder, std::move(values));
}

// The form shows the names with what a subfolder's name gives as « [Nom] », which is never
// kept among the values remembered; each subfolder gives its own.
void ComparisonActions::askEachSubfolderValues(const QString& folder, FillValues values)
{
    const Folders& roots = values_.folders();
    FormFields fields = FormFields::of(roots);
    const QHash<QString, QString> captured = dropCapturedFields(roots, fields);
    // A question needs the form even if every label already has a value.
    const bool asks =
        std::any_of(fields.fields.begin(), fields.fields.end(),
                    [](const FormField& field) { return field.kind == FormField::Kind::question; });
    const auto compare = [this, folder](const FillValues& given) {
        auto result = std::make_shared<Result>();
        result->folder = folder;
        // One tree per subfolder, so complete() will give the run a count.
        result->countsTrees = true;
        // The comparison reads the layout, which stays as it is while editing is paused.
        start(result, [roots = &values_.folders(), given,
                       folder](const std::atomic<bool>& cancelled, std::atomic<qint64>& progress) {
            return LayoutComparison::compareEachSubfolder(
                *roots, given, folder, [&progress](qint64 read) { progress = read; }, cancelled);
        });
    };
    // Tested before the bracketed names are put in below, which would pass for values. When
    // nothing is left to ask, the comparison starts at once and nothing is saved.
    if (!asks && LayoutComparison::labelsLeftOpen(roots, values).isEmpty()) {
        compare(values);
        return;
    }
    // Copied before the bracketed names overwrite the captured keys, so that withRemembered() can
    // restore the earlier values.
    const FillValues remembered = values;
    for (auto it = captured.begin(); it != captured.end(); ++it)
        values.values.insert(it.key(), u'[' + it.value() + u']');
    // Taken now, so the values are saved under the document for which the form was opened.
    const QString path = values_.document().filePath();
    values_.askFields(fields, values, QStringLiteral("Comparer"),
                      [path, captured, remembered, compare](const FillValues& given) {
                          RememberedValues::save(path, withRemembered(given, remembered, captured));
                          compare(given);
                      });
}

void ComparisonActions::start(std::shared_ptr<Result> result, Compare compare)
{
    // The earlier result goes first, so the old report is not on show while the new comparison
    // runs.
    closeResult();
    work_->start(
        [result, compare = std::move(compare)](const std::atomic<bool>& cancelled,
                                               std::atomic<qint64>& progress) {
            // Written by the job, and read by finish() through the same shared Result.
            result->report = compare(cancelled, progress);
        },
        [this] { showProgress(); }, [this, result] { finish(result); });
}

void ComparisonActions::showProgress()
{
    panel_.showProgress(QStringLiteral("Comparaison en cours : %1")
                            .arg(FrenchText::count(work_->progress(), QStringLiteral("élément lu"),
                                                   QStringLiteral("éléments lus"))),
                        0, 0, QStringLiteral("Arrêter"));
}

void ComparisonActions::cancel()
{
    work_->cancel();
}

void ComparisonActions::abandon()
{
    work_->abandon();
}

void ComparisonActions::finish(const std::shared_ptr<Result>& result)
{
    // The progress goes from the panel whether a report came or not.
    panel_.clear();
    if (result->report) {
        // Set before the signal, because a listener that calls isShowingResult() must already get
        // true. The list takes the focus last, once the page has had the signal to bring the view
        // forward.
        shown_ = result;
        view_->showReport(*result->report, result->folder);
        emit resultShownChanged();
        view_->focusList();
    } else {
        messages_.showMessage(QStringLiteral("Comparaison arrêtée."));
    }
}

void ComparisonActions::closeResult()
{
    // With nothing shown there is no signal either, so start() can call this every time.
    if (!shown_)
        return;
    // The model holds a plain pointer into the report: it must drop it before reset() can free the
    // report.
    view_->clear();
    shown_.reset();
    emit resultShownChanged();
}

void ComparisonActions::exportReport()
{
    if (!shown_)
        return;
    const auto path = platform_.files.saveFile(window(), QStringLiteral("Exporter le rapport"),
                                               QStringLiteral("Rapport CSV (*.csv)"),
                                               QStringLiteral("comparaison.csv"));
    if (!path)
        return;
    // A failed write ends in its own message, and the return keeps the success message from
    // following it.
    try {
        ComparisonCsv::write(*shown_->report, *path);
    } catch (const OutputError& error) {
        messages_.showMessage(error.message());
        return;
    }
    messages_.showMessage(
        QStringLiteral("Rapport exporté : %1").arg(QDir::toNativeSeparators(*path)));
}

// The run makes only what is missing, into the folders as named on disk; its report counts the
// subfolders, or the rows' trees, completed.
void ComparisonActions::complete()
{
    if (!shown_ || pageBusy_())
        return;
    // The missing trees, the folder and its identity are all taken out of shown_ before
    // closeResult() empties it.
    const auto trees = std::make_shared<const Folders>(Completion::missingOf(*shown_->report));
    // Without a count when a single layout was compared with the folder, as its roots are not
    // subfolders or rows to be counted.
    const std::optional<std::size_t> count =
        shown_->countsTrees ? std::optional(trees->size()) : std::nullopt;
    const QString folder = shown_->folder;
    // The identity recorded by the comparison, not one read now, so the run is given the folder
    // that was actually compared.
    const FileIdentity identity = shown_->report->folderIdentity;
    closeResult();
    // The run gets a test to call, not an answer: pageBusy_() is asked again whenever the test is
    // called.
    runner_.runTrees(
        folder, trees, count, [this] { return !pageBusy_(); }, identity);
}
