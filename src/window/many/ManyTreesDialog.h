#pragma once

#include "layout/filling/FillValues.h"
#include "layout/filling/ManyTrees.h"
#include "tree/FolderStructure.h"
#include "widgets/DialogOverlay.h"

#include <functional>
#include <memory>
#include <optional>

class BackgroundTask;
class QAbstractButton;
class FileDialogs;
class ManyTreesModel;
class MaterialButton;
class QCheckBox;
class QLabel;
class QProgressBar;
class QTableView;

// « Créer pour une liste », modal over the dimmed window: a table pasted from a spreadsheet, or
// opened from a file, fills the layout in once per row, `base` giving the labels without a
// column. The table is read and filled in on a worker thread, from a copy of the layout, while a
// busy line shows; a table that cannot be read says why, in French, and changes nothing. Before
// anything is written each row shows its line, the root folders it makes and its state (its
// problems, or a root already there), with the totals and the columns left aside. The go-on
// button, « Créer N arborescences », stays disabled while a row in error is kept; the tick
// « Laisser de côté les lignes en erreur » leaves them all out. Going on hands the trees of the
// rows kept to `done`, for one run; « Comparer avec le disque », when offered, hands them over as
// going on does, to be compared with the disk instead. « Annuler », a click outside and Escape
// hand over nothing.
class ManyTreesDialog : public DialogOverlay
{
    Q_OBJECT
public:
    using Done = std::function<void(ManyTreesRun run)>;
    static inline const QString title = QStringLiteral("Créer pour une liste");

    // Opens over `anchor`'s window and returns at once; `done` runs only on go-on, `compare`
    // (« Comparer avec le disque », offered when given) only on its button.
    static ManyTreesDialog* ask(QWidget* anchor, FileDialogs& files, const Folders& layout,
                                const FillValues& base, Done done, Done compare = {});
    ~ManyTreesDialog() override;

    // The table from the clipboard's text, as a spreadsheet copies it (tab-separated); Ctrl+V.
    void pasteTable();
    // The table from a file chosen with the file dialog (« Ouvrir un fichier… »).
    void openTable();
    // Closes the dialog as « Annuler » does.
    void cancel();
    bool isReading() const { return task_ != nullptr; }

    const ManyTreesModel& model() const { return *model_; }
    QTableView* table() const { return table_; }
    QLabel* totalsLine() const { return totals_; }
    QLabel* ignoredLine() const { return ignored_; }
    QLabel* errorLine() const { return error_; }
    QProgressBar* busyBar() const { return busy_; }
    QCheckBox* leaveOutBox() const { return leaveOut_; }
    MaterialButton* goOnButton() const { return goOn_; }

signals:
    // A table was read, or could not be.
    void tableRead();

protected:
    void changeEvent(QEvent* event) override;

private:
    ManyTreesDialog(QWidget* window, FileDialogs& files, const Folders& layout,
                    const FillValues& base, QWidget* content,
                    const QList<QAbstractButton*>& buttons, MaterialButton* cancel,
                    MaterialButton* goOn, Done done, MaterialButton* compareButton, Done compare);
    QWidget* makeSources();
    QWidget* makeBusyLine();
    QWidget* makeErrorLine();
    QWidget* makeRows();
    void read(std::function<ValueTable(const ValueTable::GoOn& goOn)> table);
    void finishReading();
    void showError(const QString& message);
    void showTrees();
    void showGoOn();
    qint64 keptRows() const;
    void applyTheme();
    void finish(bool goOn);
    void compareRows();

    FileDialogs& files_;
    // What the worker fills in: the layout as it was when the dialog opened.
    std::shared_ptr<const Folders> layout_;
    FillValues base_;
    std::unique_ptr<BackgroundTask> task_;
    std::shared_ptr<std::optional<ManyTrees>> reading_;
    std::optional<ManyTrees> trees_;
    ManyTreesModel* model_;
    QList<QWidget*> sources_;
    QWidget* busyLine_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QWidget* errorBox_ = nullptr;
    QLabel* errorIcon_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* rows_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* ignored_ = nullptr;
    QCheckBox* leaveOut_ = nullptr;
    MaterialButton* goOn_;
    Done done_;
    MaterialButton* compareButton_;
    Done compare_;
};
