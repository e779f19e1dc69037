#pragma once

#include "LongWork.h"
#include "layout/filling/FillValues.h"
#include "layout/plan/CreationReport.h"
#include "tree/FolderStructure.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class LayoutDocument;
class MaterialButton;
class MessageBar;
class RunPanel;
class FilledLayout;
class UrlOpener;
struct UndoReport;

// Runs the creation of the layout on a worker thread, shows its progress and its report, and
// offers to open the folder and to undo the run; a run that a check has found blocked, or that
// would make items outside the chosen folder, is asked about first. The undo runs like the run,
// on a worker thread with its progress. A run works on its own copy of the trees, filled in when
// it starts, so that what it makes is what was asked whatever the layout becomes; busyChanged
// (true) still tells the page to pause editing and other work until busyChanged(false), and
// leaving the layout waits for the run or the undo to stop (see abandon()).
class CreationRunner : public QObject
{
    Q_OBJECT
public:
    CreationRunner(LayoutDocument& document, MessageBar& messages, RunPanel& panel,
                   UrlOpener& opener, QObject* parent);
    ~CreationRunner() override;

    // A run or an undo is going.
    bool isRunning() const { return work_->isRunning(); }
    bool isUndoing() const { return undoing_ != nullptr; }
    // Starts a run into `directory` of the layout filled in with `values`, or first asks, one
    // question after the other, when a check of this very layout and folder found `blocked` items
    // (« Vérifier a trouvé 2 éléments bloqués : la création s'arrêtera au premier. Créer quand même
    // ? ») and when the layout names items outside it (« Créer hors du dossier choisi ? »). Once
    // every question is answered « Créer quand même », the run starts if `stillFree()` says that no
    // other work has begun meanwhile.
    void run(const QString& directory, const FillValues& values, qsizetype blocked,
             std::function<bool()> stillFree);
    // Starts a run into `directory` of trees already filled in, as one run with one report and
    // one undo: the rows of a table, or what a comparison found missing. The report counts the
    // trees when `trees` is given (« 50 arborescences : 1 200 dossiers et 150 fichiers créés »).
    // Asks first, as run() does, when the trees name items outside the folder. With
    // `folderIdentity`, the run goes only into that very folder (the one a comparison read).
    void runTrees(const QString& directory, std::shared_ptr<const Folders> roots,
                  std::optional<std::size_t> trees, std::function<bool()> stillFree,
                  std::optional<FileIdentity> folderIdentity = std::nullopt);
    // The word of the destination chosen beside the folder (« auto » when not set): a report of
    // a run into a destination other than a local disk names it.
    void setChosenTarget(std::function<QString()> chosenTarget)
    {
        chosenTarget_ = std::move(chosenTarget);
    }
    void cancel();
    // Stops a run or an undo that is going and waits for its thread, without a report: for the
    // window's end, before the layout goes.
    void abandon();
    // Removes what the last run made and is unchanged since, on a worker thread with its
    // progress and « Arrêter »; offered until the next run, and after a stop for what is left.
    void undoLastRun();
    bool canUndoLastRun() const { return lastRun_ != nullptr; }
    // Takes the last run's report off the strip, when it is there: the layout or the chosen
    // folder it was made for has changed.
    void forgetReport();

signals:
    void busyChanged(bool busy);
    void finished();

private:
    void askOutside(std::size_t outside, std::function<void()> then);
    void start(const QString& directory, std::shared_ptr<const Folders> roots,
               std::optional<FileIdentity> folderIdentity = std::nullopt);
    void startTask(BackgroundTask::Work work, std::function<void()> then);
    void showProgress();
    void finish(const QString& directory, QString destinationLine);
    void finishUndo(const UndoReport& report);
    void showReport(const QString& directory);
    MaterialButton* undoButton();

    LayoutDocument& document_;
    MessageBar& messages_;
    RunPanel& panel_;
    UrlOpener& opener_;
    LongWork* work_;
    // Entries of the run or the undo going, for its progress; the report of the run going, and
    // that of the run being undone, are the worker's until the end.
    qint64 total_ = 0;
    std::shared_ptr<CreationReport> running_;
    std::shared_ptr<CreationReport> undoing_;
    std::shared_ptr<CreationReport> lastRun_;
    // The trees of the last run when it counted them.
    std::optional<std::size_t> trees_;
    // The one root the run going or the last run made, which « Ouvrir le dossier » opens.
    QString root_;
    bool reportShown_ = false;
    std::function<QString()> chosenTarget_;
    // « Destination : clé USB (exFAT) » for the last run; empty on a local disk.
    QString destinationLine_;
};
