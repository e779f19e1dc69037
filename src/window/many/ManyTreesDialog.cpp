/*
 * Builds the modal dialog that turns a table into one tree per row, and keeps its buttons in step
 * with what has been read. Pasting and opening both end in read(), which starts one background
 * task; its finished signal leads to finishReading(), which stores the result in trees_ and
 * refreshes rows, totals and buttons. A non-null task_ means that a read is under way, and blocks
 * a second one. Closing goes through finish(), which empties done_ so that the callback cannot run
 * twice. Comparing takes the same path with the callback swapped.
 */
#include "ManyTreesDialog.h"

#include "ManyTreesModel.h"
#include "layout/base/BackgroundTask.h"
#include "layout/base/FrenchText.h"
#include "layout/base/InputError.h"
#include "layout/base/Limits.h"
#include "layout/filling/FormFields.h"
#include "widgets/Guard.h"
#include "widgets/Icons.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"
#include "window/base/Platform.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace
{

// Wide enough for a row's line, its folders and its state side by side.
constexpr int panelWidth = 760;

// Plain text keeps a "<" in a column label or an error message from being taken for markup, which
// QLabel would otherwise guess at.
QLabel* makeLine(const QString& text = {})
{
    auto* line = new QLabel(text);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setFont(Typeface::font(Theme::buttonText));
    return line;
}

void setInk(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, color);
    w->setPalette(palette);
}

// What the dialog expects: one row per tree, and the columns that the layout's labels read.
QString introText(const Folders& layout)
{
    QString text = QStringLiteral("Une arborescence par ligne du tableau, dont la première ligne "
                                  "nomme les colonnes.");
    QStringList labels;
    for (const FormField& field : FormFields::of(layout).fields)
        labels << field.label;
    if (!labels.isEmpty())
        text += QStringLiteral(" Colonnes reconnues : ") + labels.join(QStringLiteral(", ")) + u'.';
    return text;
}

// « 3 lignes, dont 1 en erreur : 4 dossiers et 2 fichiers pour les lignes sans erreur »
QString totalsText(const ManyTreesTotals& totals)
{
    // Tested first: with 0 rows and 0 errors the comparison below would hold too, and the text
    // would say that all the lines are in error.
    if (totals.rows == 0)
        return QStringLiteral("Le tableau n'a aucune ligne de valeurs.");
    QString text =
        FrenchText::count(totals.rows, QStringLiteral("ligne"), QStringLiteral("lignes"));
    // With no usable row the text stops here, without folder and file counts: 2 rows with 2 errors
    // give « 2 lignes, toutes en erreur », 1 row with 1 error gives « 1 ligne, en erreur ».
    if (totals.rowsInError == totals.rows)
        return text + (totals.rows == 1 ? QStringLiteral(", en erreur")
                                        : QStringLiteral(", toutes en erreur"));
    if (totals.rowsInError > 0)
        text += QStringLiteral(", dont %1 en erreur").arg(FrenchText::number(totals.rowsInError));
    text += QStringLiteral(" : ") + FrenchText::foldersAndFiles(totals.folders, totals.files);
    if (totals.rowsInError > 0)
        text += QStringLiteral(" pour les lignes sans erreur");
    return text;
}

} // namespace

ManyTreesDialog* ManyTreesDialog::ask(QWidget* anchor, FileDialogs& files, const Folders& layout,
                                      const FillValues& base, Done done, Done compare)
{
    auto* content = new QWidget;
    // The constructor casts this layout back to a QVBoxLayout, so the content must have it before
    // the dialog is built.
    new QVBoxLayout(content);
    auto* cancel = new MaterialButton(QStringLiteral("Annuler"), MaterialButton::Kind::Flat);
    auto* goOn = new MaterialButton(QStringLiteral("Créer"), MaterialButton::Kind::Raised);
    auto* compareButton =
        compare ? new MaterialButton(QStringLiteral("Comparer"), MaterialButton::Kind::Flat)
                : nullptr;
    // The buttons at the foot of the dialog, left to right.
    QList<QAbstractButton*> buttons{cancel, goOn};
    if (compareButton)
        buttons.insert(1, compareButton);
    auto* dialog =
        new ManyTreesDialog(anchor->window(), files, layout, base, content, buttons, cancel, goOn,
                            std::move(done), compareButton, std::move(compare));
    dialog->open();
    return dialog;
}

// The make functions fill the members that applyTheme() and showGoOn() use, so those two calls
// come last. The layout is copied into a shared constant object, which the worker can read while
// the caller's own layout goes on changing.
ManyTreesDialog::ManyTreesDialog(QWidget* window, FileDialogs& files, const Folders& layout,
                                 const FillValues& base, QWidget* content,
                                 const QList<QAbstractButton*>& buttons, MaterialButton* cancel,
                                 MaterialButton* goOn, Done done, MaterialButton* compareButton,
                                 Done compare)
    : DialogOverlay(window, title, content, buttons), files_(files),
      layout_(std::make_shared<const Folders>(copyOf(layout))), base_(base),
      model_(new ManyTreesModel(this)), goOn_(goOn), done_(std::move(done)),
      compareButton_(compareButton), compare_(std::move(compare))
{
    setMaximumPanelWidth(panelWidth);
    auto* column = static_cast<QVBoxLayout*>(content->layout());
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(8);
    auto* intro = makeLine(introText(*layout_));
    intro->setForegroundRole(QPalette::Mid);
    column->addWidget(intro);
    column->addWidget(makeSources());
    column->addWidget(makeBusyLine());
    column->addWidget(makeErrorLine());
    column->addWidget(makeRows(), 1);
    connect(cancel, &QAbstractButton::clicked, this, [this] { finish(false); });
    connect(goOn, &QAbstractButton::clicked, this, [this] { guard([this] { finish(true); }); });
    setDefaultButton(goOn);
    if (compareButton_)
        connect(compareButton_, &QAbstractButton::clicked, this,
                [this] { guard([this] { compareRows(); }); });
    connect(this, &DialogOverlay::dismissed, this, [this] { finish(false); });
    // Ctrl+V anywhere in the dialog, as « Coller ».
    auto* paste =
        new QShortcut(QKeySequence::Paste, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // The shortcut stays active while a read is running, unlike the two source buttons; the test
    // in read() is what turns a second table away then.
    connect(paste, &QShortcut::activated, this, [this] { guard([this] { pasteTable(); }); });
    applyTheme();
    showGoOn();
}

// A worker still reading is waited for: it reads its own copy of the layout, and not for long.
ManyTreesDialog::~ManyTreesDialog() = default;

QWidget* ManyTreesDialog::makeSources()
{
    auto* paste = new MaterialButton(QStringLiteral("Coller"), MaterialButton::Kind::Flat);
    auto* open =
        new MaterialButton(QStringLiteral("Ouvrir un fichier…"), MaterialButton::Kind::Flat);
    connect(paste, &QAbstractButton::clicked, this, [this] { guard([this] { pasteTable(); }); });
    connect(open, &QAbstractButton::clicked, this, [this] { guard([this] { openTable(); }); });
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(paste);
    row->addWidget(open);
    row->addStretch(1);
    sources_ = {paste, open};
    return box;
}

QWidget* ManyTreesDialog::makeBusyLine()
{
    busyLine_ = new QWidget;
    auto* row = new QHBoxLayout(busyLine_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    busy_ = new QProgressBar;
    // An equal minimum and maximum of 0 make QProgressBar show a moving busy indicator instead of
    // a share done.
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setFixedSize(120, 6);
    busy_->setAccessibleName(QStringLiteral("Lecture du tableau"));
    row->addWidget(busy_);
    row->addWidget(makeLine(QStringLiteral("Lecture du tableau…")), 1);
    busyLine_->hide();
    return busyLine_;
}

QWidget* ManyTreesDialog::makeErrorLine()
{
    errorBox_ = new QWidget;
    auto* row = new QHBoxLayout(errorBox_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    errorIcon_ = new QLabel(Icons::text(Glyph::Error));
    errorIcon_->setFont(Icons::font(20));
    error_ = makeLine();
    error_->setAccessibleDescription(QStringLiteral("Erreur"));
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(errorIcon_, 0, Qt::AlignTop);
    row->addWidget(error_, 1);
    errorBox_->hide();
    return errorBox_;
}

QWidget* ManyTreesDialog::makeRows()
{
    table_ = new QTableView;
    // The model comes before the header sizes below: QHeaderView has no sections to resize until a
    // model gives it columns.
    table_->setModel(model_);
    table_->setAccessibleName(QStringLiteral("Lignes du tableau"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrows move through its rows.
    table_->setTabKeyNavigation(false);
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setMinimumHeight(3 * 28);
    table_->verticalHeader()->hide();
    // Rows of one height: a table of thousands of rows lays out without measuring each.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(28);
    QHeaderView* header = table_->horizontalHeader();
    header->resizeSection(ManyTreesModel::Line, 64);
    header->resizeSection(ManyTreesModel::Roots, 240);
    header->setStretchLastSection(true);

    totals_ = makeLine();
    ignored_ = makeLine();
    ignored_->setForegroundRole(QPalette::Mid);
    leaveOut_ = new QCheckBox(QStringLiteral("Laisser de côté les lignes en erreur"));
    connect(leaveOut_, &QCheckBox::toggled, this, [this](bool on) {
        guard([this, on] {
            model_->setLeavingOut(on);
            showGoOn();
        });
    });

    rows_ = new QWidget;
    auto* column = new QVBoxLayout(rows_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(table_, 1);
    column->addWidget(totals_);
    column->addWidget(ignored_);
    column->addWidget(leaveOut_);
    rows_->hide();
    return rows_;
}

void ManyTreesDialog::pasteTable()
{
    // The text is taken here, on the GUI thread, because QClipboard must not be used from the
    // worker that runs the lambda.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        showError(QStringLiteral("Le presse-papiers ne contient aucun tableau."));
        return;
    }
    read([text](const ValueTable::GoOn& goOn) { return ValueTable::fromText(text, goOn); });
}

void ManyTreesDialog::openTable()
{
    // read() tests this too, but only after a file has been chosen; testing here keeps the file
    // dialog from opening for nothing.
    if (task_)
        return;
    const auto path = files_.openFile(window(), QStringLiteral("Ouvrir un tableau"),
                                      QStringLiteral("Tableaux (*.csv *.tsv *.txt)"));
    // A file dialog closed without a choice starts no read. The path is captured by value, as the
    // lambda outlives this call.
    if (path)
        read([path = *path](const ValueTable::GoOn& goOn) {
            return ValueTable::fromFile(path, QFileInfo(path).fileName(), goOn);
        });
}

// Runs `table` and then the filling on a worker thread, and returns without waiting. The worker
// gets its own copy of base_, the shared constant layout and a shared slot for the result, so it
// touches no member of the dialog. The slot stays empty if reading or filling throws.
void ManyTreesDialog::read(std::function<ValueTable(const ValueTable::GoOn& goOn)> table)
{
    if (task_)
        return;
    reading_ = std::make_shared<std::optional<ManyTrees>>();
    // « Annuler » stops the work between two rows, so that the dialog closes at once.
    task_ = std::make_unique<BackgroundTask>(
        [result = reading_, layout = layout_, base = base_,
         table = std::move(table)](const std::atomic<bool>& cancelled, std::atomic<qint64>&) {
            const ValueTable::GoOn goOn = [&cancelled](qint64) { return !cancelled; };
            *result = ManyTrees::fill(*layout, table(goOn), base, goOn);
        });
    connect(task_.get(), &BackgroundTask::finished, this,
            [this] { guard([this] { finishReading(); }); });
    for (QWidget* source : sources_)
        source->setEnabled(false);
    busyLine_->show();
    // task_ is already set, so this disables « Créer » during the read, even when rows from an
    // earlier table are still shown.
    showGoOn();
    task_->start();
}

// What was read replaces the rows shown; a table that cannot be read leaves them as they were.
void ManyTreesDialog::finishReading()
{
    // Both are moved out first: task_ must be null before showGoOn() below, or the button would
    // stay disabled, and the task object has to live until its failure has been rethrown.
    const auto task = std::move(task_);
    const auto result = std::move(reading_);
    busyLine_->hide();
    for (QWidget* source : sources_)
        source->setEnabled(true);
    try {
        // Comes before trees_ is touched: an InputError jumps to the catch, and the earlier trees
        // stay in step with the rows still shown.
        task->rethrowFailure();
        trees_ = std::move(*result);
        errorBox_->hide();
        showTrees();
    } catch (const InputError& error) {
        showError(error.message());
    }
    showGoOn();
    emit tableRead();
}

void ManyTreesDialog::showError(const QString& message)
{
    error_->setText(message);
    errorBox_->show();
    // Showing a label is not enough for a screen reader to speak it; the alert event announces the
    // message.
    QAccessibleEvent alert(error_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ManyTreesDialog::showTrees()
{
    model_->show(trees_->rows());
    const ManyTreesTotals totals = trees_->totals();
    totals_->setText(totalsText(totals));
    ignored_->setText(trees_->ignoredColumnsLine());
    ignored_->setVisible(!trees_->ignoredColumns().isEmpty());
    // Hiding the box doesn't untick it: the choice carries over to the next table, and with no row
    // in error keptRows() subtracts 0.
    leaveOut_->setVisible(totals.rowsInError > 0);
    rows_->show();
}

// With 3 rows of which 1 is in error, gives 3 while the box is unticked and 2 once it is ticked;
// before a first table it gives 0.
qint64 ManyTreesDialog::keptRows() const
{
    if (!trees_)
        return 0;
    const ManyTreesTotals totals = trees_->totals();
    return totals.rows - (leaveOut_->isChecked() ? totals.rowsInError : 0);
}

// « Créer 2 arborescences », enabled once no row in error is kept.
void ManyTreesDialog::showGoOn()
{
    const qint64 kept = keptRows();
    const bool errorsKept = trees_ && trees_->totals().rowsInError > 0 && !leaveOut_->isChecked();
    goOn_->setText(kept > 0 ? QStringLiteral("Créer ") +
                                  FrenchText::count(kept, QStringLiteral("arborescence"),
                                                    QStringLiteral("arborescences"))
                            : QStringLiteral("Créer"));
    // Needs no read under way, at least one row kept and no error among them. With 3 rows and 1
    // error the button reads « Créer 3 arborescences » but is disabled; ticking the box makes it «
    // Créer 2 arborescences », enabled. If all rows are in error, ticking leaves 0 rows and a
    // disabled « Créer ».
    goOn_->setEnabled(!task_ && kept > 0 && !errorsKept);
    if (compareButton_)
        compareButton_->setEnabled(goOn_->isEnabled());
    goOn_->setAccessibleDescription(
        errorsKept ? QStringLiteral("Des lignes sont en erreur : corrigez le tableau ou "
                                    "laissez-les de côté.")
                   : QString());
}

void ManyTreesDialog::applyTheme()
{
    const bool dark = Theme::isDark(QApplication::palette());
    model_->setDarkMode(dark);
    setInk(error_, Theme::errorColor(dark));
    setInk(errorIcon_, Theme::errorColor(dark));
    // The rows sit on the page's colour, a well in the card, so that their edge shows.
    QPalette well = table_->palette();
    well.setColor(QPalette::Base, Theme::palette(dark).color(QPalette::Window));
    table_->setPalette(well);
}

void ManyTreesDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyTheme();
    DialogOverlay::changeEvent(event);
}

void ManyTreesDialog::cancel()
{
    finish(false);
}

// Going on and cancelling both end here. A call made after the callback has been taken, or one
// refused by closeOnce(), does nothing. With `goOn` true, trees_ must be set: the buttons that
// lead here with true are enabled only when keptRows() is above 0, which requires it.
void ManyTreesDialog::finish(bool goOn)
{
    if (!done_ || !closeOnce())
        return;
    // Emptied before the callback runs, so that a call to finish() made during it returns at once.
    const Done done = std::exchange(done_, nullptr);
    if (task_)
        task_->cancel();
    std::optional<ManyTreesRun> run;
    if (goOn)
        run = trees_->takeRun();
    if (run)
        guard([&] { done(std::move(*run)); });
}

// The rows' trees go to the comparison as they would go to the run.
void ManyTreesDialog::compareRows()
{
    if (!done_ || !compare_)
        return;
    // finish() hands the run to whatever done_ holds, so swapping the callback is enough; the
    // original one is dropped and won't be called.
    done_ = std::exchange(compare_, nullptr);
    finish(true);
}
