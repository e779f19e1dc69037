#pragma once

#include "layout/compare/ComparisonReport.h"
#include "tree/FolderStructure.h"
#include "window/base/Platform.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class ComparisonView;
class CreationRunner;
class MessageBar;
class LongWork;
class QWidget;
class RunPanel;
struct FillValues;
class ValuesRequest;

// Folders on disk compared with the layout, touching nothing: « Comparer avec le disque… » fills
// the layout in with the form's values and compares its roots with a chosen folder; « Comparer
// chaque sous-dossier… » compares every subfolder of it with the root its name matches. The
// comparison runs off the window's thread with its progress and « Arrêter », editing paused
// (busyChanged) since it may read the layout; its result shows where the tree goes
// (ComparisonView), to export as CSV, or to complete: what is missing is made by the run of
// CreationRunner, with its report and its undo, and nothing else is touched.
class ComparisonActions : public QObject
{
    Q_OBJECT
public:
    // `pageBusy` tells whether other work of the page is going.
    ComparisonActions(ValuesRequest& values, Platform platform, CreationRunner& runner,
                      MessageBar& messages, RunPanel& panel, std::function<bool()> pageBusy,
                      QObject* parent);
    ~ComparisonActions() override;

    void compareWithDisk();
    // Asks the form only for what the subfolders' names do not give: when a label is left
    // without a value (none given before for this layout, no default), or the layout asks a
    // question. Otherwise the values last given for this layout are taken, with today's date.
    void compareEachSubfolder();
    // Trees already filled in (the rows of a table), each compared with the folder of its name
    // in `folder`.
    void compareTrees(const QString& folder, Folders roots);
    bool isComparing() const;
    void cancel();
    // Stops a comparison going and waits for its thread, without a result: for the page's end,
    // before the layout goes.
    void abandon();

    bool isShowingResult() const { return shown_ != nullptr; }
    void closeResult();
    ComparisonView* view() const { return view_; }

signals:
    void busyChanged(bool busy);
    void finished();
    // The result came or went: the page shows the tree or the result.
    void resultShownChanged();

private:
    struct Result;
    using Compare = std::function<std::optional<ComparisonReport>(
        const std::atomic<bool>& cancelled, std::atomic<qint64>& progress)>;

    std::optional<QString> chooseFolder();
    void askEachSubfolderValues(const QString& folder, FillValues values);
    void compareRoots(const QString& folder, std::shared_ptr<const Folders> roots,
                      bool countsTrees);
    void start(std::shared_ptr<Result> result, Compare compare);
    void showProgress();
    void finish(const std::shared_ptr<Result>& result);
    QWidget* window() const;
    void exportReport();
    void complete();

    ValuesRequest& values_;
    Platform platform_;
    CreationRunner& runner_;
    MessageBar& messages_;
    RunPanel& panel_;
    ComparisonView* view_;
    std::function<bool()> pageBusy_;
    LongWork* work_;
    std::shared_ptr<Result> shown_;
};
