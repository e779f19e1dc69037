/*
 * Takes a creation from its questions to its report and its undo. run() and runTrees() ask through
 * ConfirmDialog where needed, then start() counts the entries and hands the work to LongWork,
 * which calls showProgress() on the way and finish() at the end. The CreationReport moves between
 * three members: running_ while the run goes, lastRun_ once it can be undone, undoing_ while the
 * undo goes. The worker writes the report during a run, so this side reads it only afterwards.
 * undoLastRun() takes the same path through startTask() and ends in finishUndo().
 */
#include "CreationRunner.h"

#include "ConfirmDialog.h"
#include "MessageBar.h"
#include "Platform.h"
#include "RunPanel.h"
#include "document/LayoutDocument.h"
#include "layout/base/FrenchText.h"
#include "layout/base/Limits.h"
#include "layout/filling/FilledLayout.h"
#include "layout/plan/Destination.h"
#include "layout/plan/UndoReport.h"
#include "layout/plan/VolumeProbe.h"
#include "tree/OutsideNames.h"
#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTime>
#include <QUrl>

namespace
{

// In pixels of the application's font, not in characters.
constexpr int maxPathWidth = 480;

// The report with a long failing path cut in its middle, so that the failing name at its end
// stays in view.
CreationReport shortened(const CreationReport& report)
{
    // Serves for its message() alone: the record is not copied, so the undo needs the full report
    // in lastRun_.
    CreationReport shown;
    shown.total = report.total;
    shown.done = report.done;
    shown.cancelled = report.cancelled;
    shown.failureReason = report.failureReason;
    shown.failedPath = QFontMetrics(QApplication::font())
                           .elidedText(report.failedPath, Qt::ElideMiddle, maxPathWidth);
    return shown;
}

// Why a layout cannot be made as filled in; the form of values says it before it comes to this.
QString refusal(const FilledLayout& filled)
{
    // Called once canRun() is false; a layout that is not too large must then hold at least one
    // error, as front() on an empty list is undefined.
    if (filled.isTooLarge())
        return QStringLiteral("Le modèle ferait plus de %1 éléments.")
            .arg(FrenchText::number(Limits::maxFilledItems));
    const FillError& first = filled.errors().front();
    return QStringLiteral("Création impossible : %1 — %2").arg(first.path, first.reason());
}

} // namespace

CreationRunner::CreationRunner(LayoutDocument& document, MessageBar& messages, RunPanel& panel,
                               UrlOpener& opener, QObject* parent)
    : QObject(parent), document_(document), messages_(messages), panel_(panel), opener_(opener),
      work_(new LongWork([&messages](const QString& error) { messages.showMessage(error); }, this))
{
    connect(work_, &LongWork::busyChanged, this, &CreationRunner::busyChanged);
    // A work that failed leaves no report: an undo that failed is offered again.
    connect(work_, &LongWork::finished, this, [this] {
        // finishUndo() empties undoing_, so a value still here belongs to an undo that did not get
        // that far.
        if (undoing_)
            lastRun_ = std::move(undoing_);
        running_.reset();
    });
    // Connected after the slot above, since Qt calls slots in the order of their connection: a
    // listener of finished() finds running_ and lastRun_ already settled.
    connect(work_, &LongWork::finished, this, &CreationRunner::finished);
    connect(&panel_, &RunPanel::cancelRequested, this, &CreationRunner::cancel);
}

CreationRunner::~CreationRunner() = default;

void CreationRunner::run(const QString& directory, const FillValues& values, qsizetype blocked,
                         std::function<bool()> stillFree)
{
    // The run makes the names as filled in now, whatever the layout becomes meanwhile.
    std::shared_ptr<const FilledLayout> filled =
        std::make_shared<FilledLayout>(FilledLayout::fill(document_.folders(), values));
    if (!filled->canRun()) {
        messages_.showMessage(refusal(*filled));
        return;
    }
    const std::size_t outside = OutsideNames::outsideCount(filled->roots());
    // Without a question, go runs before run() returns; after one, stillFree() has to be asked, as
    // the answer may come much later.
    const bool asks = blocked > 0 || outside > 0;
    auto go = [this, directory, asks, stillFree = std::move(stillFree), filled] {
        // A plain run counts no trees, so a count left by runTrees() must not reach its summary.
        trees_.reset();
        // The pointer passed on leads to the roots but shares ownership of the whole FilledLayout,
        // which thus lives as long as the run holds its trees.
        if (!asks || stillFree())
            start(directory, std::shared_ptr<const Folders>(filled, &filled->roots()));
    };
    // The questions come in turn: with 2 items blocked and 3 outside, « Créer quand même » on the
    // first opens the second, and go runs after that one. A refusal at either drops go.
    if (blocked == 0) {
        askOutside(outside, std::move(go));
        return;
    }
    ConfirmDialog::ask(
        &panel_, QStringLiteral("Créer malgré le blocage ?"),
        QStringLiteral(
            "Vérifier a trouvé %1 : la création s'arrêtera au premier. Créer quand même ?")
            .arg(FrenchText::count(qint64(blocked), QStringLiteral("élément bloqué"),
                                   QStringLiteral("éléments bloqués"))),
        QStringLiteral("Créer quand même"),
        [this, outside, go = std::move(go)] { askOutside(outside, go); });
}

void CreationRunner::runTrees(const QString& directory, std::shared_ptr<const Folders> roots,
                              std::optional<std::size_t> trees, std::function<bool()> stillFree,
                              std::optional<FileIdentity> folderIdentity)
{
    const std::size_t outside = OutsideNames::outsideCount(*roots);
    askOutside(outside, [=, this, stillFree = std::move(stillFree)] {
        // trees_ changes only when the run starts, so a refusal leaves the count that goes with
        // the last run.
        if (outside == 0 || stillFree()) {
            trees_ = trees;
            start(directory, roots, folderIdentity);
        }
    });
}

// Runs `then` at once when the layout makes no item outside the chosen folder, and otherwise on
// « Créer quand même ».
void CreationRunner::askOutside(std::size_t outside, std::function<void()> then)
{
    if (outside == 0) {
        then();
        return;
    }
    ConfirmDialog::ask(&panel_, QStringLiteral("Créer hors du dossier choisi ?"),
                       QStringLiteral("Ce modèle crée %1 hors du dossier choisi.")
                           .arg(FrenchText::count(qint64(outside), QStringLiteral("élément"),
                                                  QStringLiteral("éléments"))),
                       QStringLiteral("Créer quand même"), std::move(then));
}

void CreationRunner::start(const QString& directory, std::shared_ptr<const Folders> trees,
                           std::optional<FileIdentity> folderIdentity)
{
    total_ = qint64(countEntries(treesOf(*trees)));
    // With several roots there is no single one to open, so root_ stays empty and showReport()
    // falls back on the folder chosen.
    root_ = trees->size() == 1 ? QString::fromStdString(trees->front()->name) : QString();
    running_ = std::make_shared<CreationReport>();
    // From here the former run can no longer be undone, even if this one fails.
    lastRun_.reset();
    auto destinationLine = std::make_shared<QString>();
    // The run holds its trees: the layout may go, once the page's end has stopped it (abandon()).
    // Its destination is found there too, as a share may be slow to answer.
    startTask(
        [report = running_, trees, directory, folderIdentity, destinationLine,
         target = chosenTarget_ ? chosenTarget_() : QStringLiteral("auto")](
            const std::atomic<bool>& cancelled, std::atomic<qint64>& progress) {
            // target was read when this function was built, on the caller's thread, so
            // chosenTarget_ is not called from the worker.
            const Destination destination =
                Destination::resolve(target, directory, VolumeProbe::system());
            // A local disk leaves the line empty, and showReport() then adds none.
            if (destination.kind != DestinationKind::Local)
                *destinationLine = destination.line();
            *report = CreationReport::run(*trees, directory, cancelled, progress, folderIdentity);
        },
        [this, directory, destinationLine] { finish(directory, *destinationLine); });
}

void CreationRunner::startTask(BackgroundTask::Work work, std::function<void()> then)
{
    work_->start(
        std::move(work), [this] { showProgress(); }, std::move(then));
}

void CreationRunner::cancel()
{
    work_->cancel();
}

void CreationRunner::abandon()
{
    work_->abandon();
}

void CreationRunner::showProgress()
{
    const QString done = FrenchText::number(work_->progress());
    const QString total =
        FrenchText::count(total_, QStringLiteral("élément"), QStringLiteral("éléments"));
    // undoing_ tells which work is going, as a run and an undo share total_ and the strip.
    if (undoing_)
        panel_.showProgress(QStringLiteral("Suppression en cours : %1 sur %2").arg(done, total),
                            work_->progress(), total_, QStringLiteral("Arrêter"));
    else
        panel_.showProgress(QStringLiteral("Création en cours : %1 sur %2").arg(done, total),
                            work_->progress(), total_);
}

void CreationRunner::finish(const QString& directory, QString destinationLine)
{
    lastRun_ = std::move(running_);
    destinationLine_ = std::move(destinationLine);
    messages_.showMessage(shortened(*lastRun_).message());
    showReport(directory);
}

void CreationRunner::forgetReport()
{
    // During a run or an undo the strip shows its progress, which must stay; the mark is dropped
    // all the same.
    if (reportShown_ && !isRunning())
        panel_.clear();
    reportShown_ = false;
}

void CreationRunner::showReport(const QString& chosen)
{
    // The tree made, when the run made one root that stands as a folder; else the folder chosen.
    const QString made = chosen + u'/' + root_;
    // On Windows, C:\Projets and the root Client give C:\Projets/Client, which becomes
    // C:/Projets/Client for Qt's file classes and C:\Projets\Client for display. A root that is a
    // file, or was not made, leaves the folder chosen.
    const QString directory =
        !root_.isEmpty() && QFileInfo(QDir::fromNativeSeparators(made)).isDir()
            ? QDir::toNativeSeparators(QDir::fromNativeSeparators(made))
            : chosen;
    auto* open =
        new MaterialButton(QStringLiteral("Ouvrir le dossier"), MaterialButton::Kind::Flat);
    // directory is held by value, so the button keeps to its own run's folder whatever root_
    // becomes.
    connect(open, &QAbstractButton::clicked, this, [this, directory] {
        guard([&] {
            opener_.open(
                QUrl::fromLocalFile(QDir::fromNativeSeparators(directory)),
                [this, directory](bool opened) {
                    if (!opened)
                        messages_.showMessage(
                            QStringLiteral("Impossible d'ouvrir le dossier %1").arg(directory));
                });
        });
    });
    QList<MaterialButton*> actions{open};
    if (lastRun_->record.size() > 0)
        actions << undoButton();
    const RunPanel::Outcome outcome = !lastRun_->failureReason.isEmpty()
                                          ? RunPanel::Outcome::Failure
                                      : lastRun_->succeeded() ? RunPanel::Outcome::Success
                                                              : RunPanel::Outcome::Neutral;
    const QString summary =
        trees_ ? CreationReport::ofTrees(*trees_, lastRun_->summary()) : lastRun_->summary();
    // Marked as this run's: the folder it went into, and when.
    const QString when = QStringLiteral("Dans %1, à %2")
                             .arg(chosen, QTime::currentTime().toString(QStringLiteral("HH:mm")));
    QStringList lines{shortened(*lastRun_).message(), summary};
    if (!destinationLine_.isEmpty())
        lines << destinationLine_;
    panel_.showReport(lines, actions, outcome, when);
    reportShown_ = true;
}

MaterialButton* CreationRunner::undoButton()
{
    // Made anew for each report, since the panel takes the button over and deletes it at its next
    // change of state.
    auto* undo =
        new MaterialButton(QStringLiteral("Annuler la création"), MaterialButton::Kind::Flat);
    connect(undo, &QAbstractButton::clicked, this, [this] { guard([this] { undoLastRun(); }); });
    return undo;
}

// The record is the worker's until the end; what a stopped undo left can be undone later, since
// the record keeps the entries not yet handled, the folders above the removed ones among them.
void CreationRunner::undoLastRun()
{
    // Empty before the first run, while a run or an undo is going, and after a completed undo.
    if (!lastRun_)
        return;
    // The move makes canUndoLastRun() false and isUndoing() true, so a second click finds nothing
    // to start.
    undoing_ = std::move(lastRun_);
    total_ = qint64(undoing_->record.size());
    auto report = std::make_shared<UndoReport>();
    startTask(
        [report, run = undoing_](const std::atomic<bool>& cancelled,
                                 std::atomic<qint64>& progress) {
            *report = UndoReport::run(run->record, cancelled, progress);
        },
        [this, report] { finishUndo(*report); });
}

void CreationRunner::finishUndo(const UndoReport& report)
{
    // Emptied first, so that isUndoing() is false by the time the report shows. After a stop the
    // same report goes back to lastRun_ with the entries that are left; after a complete undo it
    // is let go, and no button is offered.
    const auto undone = std::move(undoing_);
    QList<MaterialButton*> actions;
    if (report.stopped()) {
        lastRun_ = undone;
        actions << undoButton();
    }
    panel_.showReport({report.message()}, actions);
    messages_.showMessage(report.message());
}
