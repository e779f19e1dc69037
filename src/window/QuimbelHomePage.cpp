/*
 * Builds the page and joins its controls to the objects that do the work: the runner, imports,
 * comparisons, models and checks. Edits go to the document, whose changed signal drops an outdated
 * check and leads to redisplay(), which picks what the middle area shows. Creating and checking
 * first need a chosen directory, then values from askValues(), and only then start work. The
 * workers report through setBusy(), which pauses editing, and through runFinished, which
 * stopWork() waits for before it goes on. The constructor's order matters, since later helpers
 * receive widgets and objects made earlier.
 */
#include "QuimbelHomePage.h"

#include "CheckSummary.h"
#include "CreditFooter.h"
#include "DestinationChoice.h"
#include "ImportActions.h"
#include "PlanMarks.h"
#include "WindowActions.h"
#include "document/LayoutDocument.h"
#include "editor/FolderEditor.h"
#include "layout/base/AppSettings.h"
#include "layout/base/FrenchText.h"
#include "layout/filling/FilledLayout.h"
#include "layout/filling/FormFields.h"
#include "layout/filling/RememberedValues.h"
#include "layout/plan/Plan.h"
#include "layout/plan/VolumeProbe.h"
#include "widgets/Guard.h"
#include "widgets/HeaderBar.h"
#include "widgets/IconButton.h"
#include "widgets/LinkButton.h"
#include "widgets/MaterialButton.h"
#include "widgets/PageStack.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"
#include "window/base/ConfirmDialog.h"
#include "window/base/CreationRunner.h"
#include "window/base/LayoutSession.h"
#include "window/base/LongWork.h"
#include "window/base/MessageBar.h"
#include "window/base/RunPanel.h"
#include "window/compare/ComparisonActions.h"
#include "window/compare/ComparisonView.h"
#include "window/many/ManyTreesDialog.h"
#include "window/models/ModelActions.h"
#include "window/models/ModelLibraryPage.h"
#include "window/values/ValuesForm.h"
#include "window/values/ValuesRequest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>

namespace
{

// The setting of « Affichage compact ».
const QString compactKey = QStringLiteral("affichage/compact");

// The button is made without a parent, so the caller must put it in a layout, which gives it one.
// The receiver is the connection's context: once it is destroyed, a click no longer runs the
// action.
MaterialButton* raisedButton(const QString& text, QObject* receiver,
                             const std::function<void()>& action)
{
    auto* button = new MaterialButton(text, MaterialButton::Kind::Raised);
    QObject::connect(button, &QAbstractButton::clicked, receiver, [action] { guard(action); });
    return button;
}

// The verb fills the %1 of the questions in whenWorkStopped(): with OpenLayout during a
// comparison, the user reads « Une comparaison est en cours. L'arrêter et ouvrir un autre modèle ?
// » above a button « Arrêter et ouvrir ».
struct LeavingWords {
    QString verb;   // what follows « L'arrêter et » in the question
    QString action; // the button that stops the work and goes on
};

LeavingWords wordsFor(QuimbelHomePage::Leaving leaving)
{
    // There is no default case: a value added to Leaving needs its own words here, or control
    // reaches Q_UNREACHABLE(), which is undefined behaviour.
    switch (leaving) {
    case QuimbelHomePage::Leaving::Close:
        return {QStringLiteral("fermer"), QStringLiteral("Arrêter et fermer")};
    case QuimbelHomePage::Leaving::NewLayout:
        return {QStringLiteral("commencer un nouveau modèle"),
                QStringLiteral("Arrêter et commencer")};
    case QuimbelHomePage::Leaving::OpenLayout:
        return {QStringLiteral("ouvrir un autre modèle"), QStringLiteral("Arrêter et ouvrir")};
    }
    Q_UNREACHABLE();
}

// The editor is given the address of this object rather than a copy, so it lives as long as the
// program instead of inside makeBody().
const PlanMarks::OutsideMarks outsideMarks;

} // namespace

// Members are initialised in the order of their declaration in the class, not of this list.
// makeHeaderActions() uses document_ and themeButton_ and assigns undoButton_, redoButton_ and
// menuButton_, so all five must be declared before header_. If one of the three buttons were
// declared after it, its nullptr initialiser would wipe the pointer just stored.
QuimbelHomePage::QuimbelHomePage(Platform platform, std::function<void()> toggleTheme,
                                 QWidget* parent)
    : QWidget(parent), platform_(platform), toggleTheme_(std::move(toggleTheme)),
      document_(new LayoutDocument(this)),
      themeButton_(new IconButton(Glyph::DarkMode, Qt::white, QString())),
      header_(new HeaderBar(makeTitle(), makeHeaderActions())),
      footer_(new CreditFooter(platform.opener))
{
    themeButton_->setAccessibleName(QStringLiteral("Changer de thème"));
    connect(themeButton_, &QAbstractButton::clicked, this, [this] { guard(toggleTheme_); });
    connect(document_, &LayoutDocument::changed, this, [this] {
        guard([this] {
            // The marks are left alone here because a change of the layout removes them by itself.
            // The library flag and the comparison result are reset before redisplay(), as
            // showListArea() reads both to choose the page; after an edit the tree is therefore
            // back in view, unless the layout is empty.
            forgetCheck(false);
            libraryAsked_ = false;
            comparisons_->closeResult();
            redisplay();
        });
    });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header_);
    // makeBody() also sets runPanel_, destinationChoice_, library_, listArea_ and the buttons,
    // which the helpers below receive or use, so it has to run before any of them is made.
    page->addWidget(makeBody(), 1);
    page->addWidget(footer_);
    firstStep_->setFocus(); // the keyboard starts on the first step of every run
    // Over the foot of the window, so that it hides the credit line rather than the buttons.
    messages_ = new MessageBar(this);
    connect(footer_, &CreditFooter::cannotOpen, messages_, &MessageBar::showMessage);
    session_ = new LayoutSession(*document_, platform_.files, *messages_, this);
    runner_ = new CreationRunner(*document_, *messages_, *runPanel_, platform_.opener, this);
    // Given as a function so that the choice is read when the runner asks for it, not frozen at
    // what it was when the page was built.
    runner_->setChosenTarget([this] { return destinationChoice_->word(); });
    connect(runner_, &CreationRunner::busyChanged, this, &QuimbelHomePage::setBusy);
    // A run, or its undo, changes the disk that a check looked at; its report takes the strip.
    connect(runner_, &CreationRunner::busyChanged, this, [this](bool busy) {
        if (busy)
            forgetCheck(true);
    });
    // Every kind of work is relayed to the page's own runFinished. stopWork() listens to that one
    // signal, so a worker left out of this relay would keep it waiting for good.
    connect(runner_, &CreationRunner::finished, this, &QuimbelHomePage::runFinished);
    connect(document_, &LayoutDocument::replaced, runner_, &CreationRunner::forgetReport);
    // The keyboard goes back where the run was started, not to the next control that was left
    // enabled while it ran (the theme button, where Space would switch the theme).
    connect(runner_, &CreationRunner::finished, this,
            [this] { createButton_->setFocus(Qt::OtherFocusReason); });
    imports_ = new ImportActions(*document_, platform_, *messages_, *runPanel_, this);
    connect(imports_, &ImportActions::busyChanged, this, &QuimbelHomePage::setBusy);
    connect(imports_, &ImportActions::captureFinished, this, &QuimbelHomePage::runFinished);
    checks_ = new LongWork([this](const QString& error) { messages_->showMessage(error); }, this);
    connect(checks_, &LongWork::busyChanged, this, &QuimbelHomePage::setBusy);
    connect(checks_, &LongWork::finished, this, &QuimbelHomePage::runFinished);
    // The runner, the imports and the comparisons are handed the panel itself; checks_ is not, so
    // the panel's cancel request is joined to it here.
    connect(runPanel_, &RunPanel::cancelRequested, checks_, &LongWork::cancel);
    // As after a run: the keyboard goes back to where the check was asked.
    connect(checks_, &LongWork::finished, this,
            [this] { checkButton_->setFocus(Qt::OtherFocusReason); });
    // Both functions read the page's state at the moment they are called, so a directory or
    // destination chosen later is still taken into account.
    values_ = std::make_unique<ValuesRequest>(
        *this, *document_, [this] { return selectedDirectory_; },
        [this] { return destinationChoice_->word(); });
    connect(values_.get(), &ValuesRequest::givenChanged, this, &QuimbelHomePage::showGivenValues);
    // Takes references to the values and the runner, so both must exist by now. Its view becomes a
    // third page of listArea_, beside the tree and the library.
    comparisons_ = new ComparisonActions(
        *values_, platform_, *runner_, *messages_, *runPanel_, [this] { return isBusy(); }, this);
    listArea_->addWidget(comparisons_->view());
    connect(comparisons_, &ComparisonActions::busyChanged, this, &QuimbelHomePage::setBusy);
    connect(comparisons_, &ComparisonActions::finished, this, &QuimbelHomePage::runFinished);
    connect(comparisons_, &ComparisonActions::resultShownChanged, this,
            &QuimbelHomePage::redisplay);
    models_ =
        new ModelActions(*document_, *session_, platform_.chooser, *messages_, *library_, this);
    connectLibrary();
    // A model shows its first two levels, so that its shape is seen at once.
    connect(models_, &ModelActions::modelOpened, this, [this] {
        // Collects the roots and their direct subfolders, nothing deeper: a model with 2 roots of
        // 3 subfolders each gives a list of 2 + 6 = 8 folders to open.
        std::vector<const FolderStructure*> shown;
        for (const auto& root : folders()) {
            shown.push_back(root.get());
            for (const auto& sub : root->subfolders)
                shown.push_back(sub.get());
        }
        folderList_->open(shown);
    });
    // setBusy() uses actions_ without testing it, so no work may start before this point.
    // commands() is called at once, but the functions it returns look up session_, models_ and the
    // others only when they run.
    actions_ = new WindowActions(this, menuButton_, folderList_, commands());
    connect(session_, &LayoutSession::recentFilesChanged, actions_,
            &WindowActions::showRecentFiles);
    // Stays last: applyTheme() reaches the message bar, the run panel and the comparison view, and
    // the redisplay() after it fills the page for the first time.
    setDarkMode(false);
}

const Folders& QuimbelHomePage::folders() const
{
    return document_->folders();
}

// A run reads the layout as it starts, a comparison of each subfolder all along: both stop
// before the layout goes with the page's children.
QuimbelHomePage::~QuimbelHomePage()
{
    // This body runs while everything is still alive. The unique_ptr members, such as values_ and
    // editor_, go right after it, and the child objects after those.
    runner_->abandon();
    comparisons_->abandon();
    checks_->abandon();
}

QWidget* QuimbelHomePage::makeTitle()
{
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 8, 0, 2);
    row->setSpacing(15);

    auto* logo = new QLabel;
    // The picture is scaled to physical pixels and then told its ratio, so that it stays sharp at
    // 45 logical pixels high: with a ratio of 2 it is 90 pixels tall and is drawn as 45.
    const qreal ratio = devicePixelRatioF();
    QPixmap image = QPixmap(QStringLiteral(":/assets/app_logo2.png"))
                        .scaledToHeight(qRound(45 * ratio), Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    logo->setPixmap(image);
    logo->setFixedHeight(45);

    auto* name = new QLabel(QStringLiteral("Quimbel"));
    name->setFont(Typeface::font(Theme::titleText, QFont::Medium));
    QPalette white = name->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    name->setPalette(white);

    row->addWidget(logo);
    row->addWidget(name);
    row->addStretch(1);
    return title;
}

QWidget* QuimbelHomePage::makeHeaderActions()
{
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QUndoStack* stack = document_->undoStack();
    undoButton_ =
        new IconButton(Glyph::Undo, Qt::white, QStringLiteral("Annuler la dernière action"));
    redoButton_ = new IconButton(Glyph::Redo, Qt::white, QStringLiteral("Rétablir l'action"));
    // The stack's signals tell only of changes, so the buttons need a first state of their own; a
    // new document has nothing to undo or redo.
    undoButton_->setEnabled(false);
    redoButton_->setEnabled(false);
    connect(undoButton_, &QAbstractButton::clicked, stack,
            [stack] { guard([stack] { stack->undo(); }); });
    connect(redoButton_, &QAbstractButton::clicked, stack,
            [stack] { guard([stack] { stack->redo(); }); });
    connect(stack, &QUndoStack::canUndoChanged, undoButton_, &QWidget::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, redoButton_, &QWidget::setEnabled);
    menuButton_ = new IconButton(Glyph::MoreVert, Qt::white, QStringLiteral("Menu"));
    for (QWidget* button : {undoButton_, redoButton_, menuButton_, themeButton_})
        row->addWidget(button);
    return actions;
}

// What the menu and the keys run: leaving the layout waits for work going to stop first.
WindowCommands QuimbelHomePage::commands()
{
    return {
        .newLayout =
            [this] { whenWorkStopped(Leaving::NewLayout, [this] { session_->newLayout(); }); },
        .newFromModel = [this] { showLibrary(); },
        .open = [this] { whenWorkStopped(Leaving::OpenLayout, [this] { session_->open(); }); },
        .openRecent =
            [this](const QString& path) {
                // The path is copied into the inner function, because the question may be answered
                // long after this call has returned and its reference has gone.
                whenWorkStopped(Leaving::OpenLayout, [this, path] { session_->openRecent(path); });
            },
        .recentFiles = [this] { return session_->recentFiles(); },
        .save = [this] { session_->save(); },
        .saveAs = [this] { session_->saveAs(); },
        .saveAsModel = [this] { models_->saveAsModel(); },
        .chooseModelsFolder = [this] { models_->chooseFolder(); },
        .expandAll = [this] { folderList_->expandAll(true); },
        .collapseAll = [this] { folderList_->expandAll(false); },
        .setCompact =
            [this](bool compact) {
                folderList_->setCompact(compact);
                // Saved at each switch under the key that makeBody() reads for the list and that
                // .compact below reads for the menu. When nothing was saved yet, toBool() gives
                // false.
                AppSettings::open()->setValue(compactKey, compact);
            },
        .compact = AppSettings::open()->value(compactKey).toBool(),
        .captureFolder = [this] { imports_->captureFolder(); },
        .importList = [this] { imports_->importList(); },
        .pasteList = [this] { imports_->pasteList(); },
        .copyAsText = [this] { imports_->copyAsText(); },
        .exportList = [this] { imports_->exportList(); },
        .compareWithDisk = [this] { comparisons_->compareWithDisk(); },
        .compareEachSubfolder = [this] { comparisons_->compareEachSubfolder(); },
        .createForTable = [this] { createForTable(); },
        .undo = [this] { document_->undoStack()->undo(); },
        .redo = [this] { document_->undoStack()->redo(); },
    };
}

// The values given for the layout, which serve every run until it is replaced, and the way to
// change them.
QWidget* QuimbelHomePage::makeValuesLine()
{
    valuesLine_ = new QWidget;
    auto* row = new QHBoxLayout(valuesLine_);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(8);
    valuesText_ = new QLabel;
    valuesText_->setFont(Typeface::font(Theme::bodyText));
    valuesText_->setTextFormat(Qt::PlainText);
    valuesText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    valuesText_->setWordWrap(true);
    auto* change = new LinkButton(QStringLiteral("Modifier"));
    change->setAccessibleDescription(QStringLiteral("Modifier les valeurs du modèle"));
    connect(change, &QAbstractButton::clicked, this, [this] {
        guard([this] {
            // This link is not among the widgets that setBusy() disables, so it tests busy_
            // itself: the values must not change under work that is going on.
            if (!busy_)
                values_->change();
        });
    });
    row->addWidget(valuesText_, 1);
    row->addWidget(change, 0, Qt::AlignTop);
    valuesLine_->hide();
    return valuesLine_;
}

void QuimbelHomePage::showGivenValues()
{
    const QString line = values_->givenLine();
    // Values can be given and still leave nothing to print; the line is then hidden rather than
    // showing « Valeurs : » with nothing behind it.
    valuesLine_->setVisible(values_->given() && !line.isEmpty());
    valuesText_->setText(QStringLiteral("Valeurs : ") + line);
}

QWidget* QuimbelHomePage::makeBody()
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);

    auto* select = raisedButton(QStringLiteral("Sélectionner un Répertoire Racine"), this,
                                [this] { selectDirectory(); });
    column->addWidget(select, 0, Qt::AlignLeft);
    firstStep_ = select;
    directoryLine_ = new QLabel;
    directoryLine_->setFont(Typeface::font(Theme::bodyText));
    // A path may hold characters that the label's automatic format would take for markup; plain
    // text shows them as they are.
    directoryLine_->setTextFormat(Qt::PlainText);
    directoryLine_->setContentsMargins(0, 8, 0, 8);
    directoryLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    directoryLine_->setWordWrap(true);
    directoryLine_->hide();
    destinationChoice_ = new DestinationChoice;
    destinationChoice_->hide();
    // A check is made for one destination, so another choice outdates it. The layout itself has
    // not changed, hence the marks must be cleared explicitly. forgetCheck() uses editor_, which
    // is made further down, so the index must not change before that.
    connect(destinationChoice_, &QComboBox::currentIndexChanged, this,
            [this] { guard([this] { forgetCheck(true); }); });
    auto* directoryRow = new QHBoxLayout;
    directoryRow->setSpacing(12);
    directoryRow->addWidget(directoryLine_, 1);
    directoryRow->addWidget(destinationChoice_, 0, Qt::AlignVCenter);
    column->addLayout(directoryRow);
    column->addWidget(makeValuesLine());
    column->addSpacing(20);

    editor_ = std::make_unique<FolderEditor>(*document_);
    editor_->setStandingMarks(&outsideMarks);
    editor_->list()->setCompact(AppSettings::open()->value(compactKey).toBool());
    folderList_ = editor_->list();
    library_ = new ModelLibraryPage;
    listArea_ = new PageStack;
    // The first page added to a stacked widget becomes the current one, which is why
    // showListArea() can count on there being a current page.
    listArea_->addWidget(folderList_);
    listArea_->addWidget(library_);
    column->addWidget(listArea_, 1);
    runPanel_ = new RunPanel;
    column->addWidget(runPanel_);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 8, 0, 0);
    actions->setSpacing(8);
    auto* add =
        raisedButton(QStringLiteral("Ajouter un Dossier Racine"), this, [this] { addFolder(); });
    auto* check = new MaterialButton(QStringLiteral("Vérifier"), MaterialButton::Kind::Flat);
    connect(check, &QAbstractButton::clicked, this,
            [this] { guard([this] { checkStructure(); }); });
    auto* create =
        raisedButton(QStringLiteral("Créer la Structure"), this, [this] { createStructure(); });
    actions->addWidget(add);
    actions->addStretch(1);
    actions->addWidget(check);
    actions->addWidget(create);
    column->addLayout(actions);
    // Undo and redo are missing here because their state also depends on the stack, which
    // setBusy() handles apart. The library is not paused either: a model picked there goes through
    // whenWorkStopped().
    pausedWhileBusy_ = {select, destinationChoice_, folderList_, add, check, create};
    createButton_ = create;
    checkButton_ = check;

    return body;
}

// A model chosen replaces the layout, and one opened to be changed too: work going on it stops
// first.
void QuimbelHomePage::connectLibrary()
{
    connect(library_, &ModelLibraryPage::modelChosen, this, [this](const Model& model) {
        // The model is captured by value: the signal's reference may be gone by the time the user
        // answers the question about stopping work.
        whenWorkStopped(Leaving::NewLayout, [this, model] { models_->openModel(model); });
    });
    connect(library_, &ModelLibraryPage::editAsked, this, [this](const Model& model) {
        whenWorkStopped(Leaving::OpenLayout, [this, model] { models_->editModel(model); });
    });
    connect(library_, &ModelLibraryPage::backAsked, this, &QuimbelHomePage::hideLibrary);
}

void QuimbelHomePage::showLibrary()
{
    libraryAsked_ = true;
    redisplay();
    // showListArea() moves the keyboard only if it was inside the page being replaced. Asked for
    // from the menu, or when already in view, the library would otherwise not get it.
    library_->focusSearch();
}

void QuimbelHomePage::hideLibrary()
{
    libraryAsked_ = false;
    redisplay();
}

void QuimbelHomePage::showListArea()
{
    const bool libraryWanted = libraryAsked_ || folders().empty();
    // An empty layout shows the library whatever libraryAsked_ says, so going back would lead
    // nowhere; the way back is offered only when there is a folder to return to.
    library_->setCanGoBack(!folders().empty());
    // The library comes first, then a comparison result, then the tree. A result covered by the
    // library is thus still there when the library is left without a change of the layout.
    QWidget* wanted = libraryWanted                     ? library_
                      : comparisons_->isShowingResult() ? comparisons_->view()
                                                        : static_cast<QWidget*>(folderList_);
    QWidget* shown = listArea_->currentWidget();
    // redisplay() comes here after every edit. Returning early keeps an unchanged page from taking
    // the focus again and the user's models from being read from disk each time.
    if (shown == wanted)
        return;
    // Must be looked up before the page is switched: hiding the old page takes the focus away from
    // whatever held it there.
    QWidget* focus = QApplication::focusWidget();
    const bool focusFollows = focus && (focus == shown || shown->isAncestorOf(focus));
    // The user's models are read again each time the library comes back: files may have come.
    if (libraryWanted)
        library_->readMine();
    listArea_->setCurrentWidget(wanted);
    if (!focusFollows)
        return;
    if (libraryWanted)
        library_->focusSearch();
    else
        wanted->setFocus(Qt::OtherFocusReason);
}

void QuimbelHomePage::setDarkMode(bool dark)
{
    darkMode_ = dark;
    applyTheme();
    redisplay();
}

void QuimbelHomePage::selectDirectory()
{
    // When the chooser returns nothing, the directory chosen before stays.
    if (const auto chosen = platform_.chooser.chooseDirectory(window()))
        chooseDirectory(*chosen);
}

void QuimbelHomePage::chooseDirectory(const QString& path)
{
    // Choosing the same folder again keeps the check and the report of the last run, which still
    // describe it. The first choice always counts as different, since an empty optional equals no
    // path.
    if (path != selectedDirectory_) {
        forgetCheck(true);
        runner_->forgetReport();
    }
    selectedDirectory_ = path;
    redisplay();
}

void QuimbelHomePage::addFolder()
{
    // A null parent makes the new folder a root. No redisplay() is needed here, as the document's
    // changed signal brings it.
    document_->addFolder(nullptr, "Nouveau Dossier");
}

void QuimbelHomePage::createStructure()
{
    if (!selectedDirectory_) {
        messages_->showMessage(QStringLiteral("Veuillez sélectionner un répertoire racine."));
        return;
    }
    if (busy_)
        return;
    // The form may be gone on with much later, so the functions read the directory and the blocked
    // count when they run. Dereferencing selectedDirectory_ then is sound because, once set, it is
    // only ever replaced by another path, never emptied. The runner also gets a way to ask whether
    // the page is still free.
    askValues(
        QStringLiteral("Créer"),
        [this](const FillValues& values) {
            runner_->run(*selectedDirectory_, values, blockedAtCheck_, [this] { return !busy_; });
        },
        [this](const FillValues& values) { createForTable(values); });
}

void QuimbelHomePage::createForTable()
{
    if (!selectedDirectory_) {
        messages_->showMessage(QStringLiteral("Veuillez sélectionner un répertoire racine."));
        return;
    }
    FillValues base = RememberedValues::load(document_->filePath());
    // The remembered values may carry another directory; the one chosen on the page now takes its
    // place.
    base.chosenDirectory = *selectedDirectory_;
    createForTable(base);
}

void QuimbelHomePage::createForTable(const FillValues& base)
{
    // Tested again because this overload is also reached from the values form, and work may have
    // begun while that was open.
    if (busy_ || !selectedDirectory_)
        return;
    auto* dialog = ManyTreesDialog::ask(
        this, platform_.files, folders(), base,
        [this](ManyTreesRun run) {
            // `run` ends with this callback, so its trees are moved into a shared pointer that the
            // runner can hold for as long as it needs them. They come from the dialog and not from
            // the document.
            runner_->runTrees(*selectedDirectory_,
                              std::make_shared<const Folders>(std::move(run.roots)), run.rows,
                              [this] { return !busy_; });
        },
        [this](ManyTreesRun run) {
            comparisons_->compareTrees(*selectedDirectory_, std::move(run.roots));
        });
    // The rows are the layout as it was filled in: a change under them closes the dialog.
    connect(document_, &LayoutDocument::changed, dialog, &ManyTreesDialog::cancel);
}

void QuimbelHomePage::checkStructure()
{
    if (!selectedDirectory_) {
        messages_->showMessage(QStringLiteral("Veuillez sélectionner un répertoire racine."));
        return;
    }
    askValues(QStringLiteral("Vérifier"), [this](const FillValues& values) {
        // Tested only once the values are known, because other work may have started while the
        // form was open.
        if (busy_)
            return;
        forgetCheck(true);
        // The check reads the layout itself, which stays as it is while editing is paused.
        auto plan = std::make_shared<std::optional<Plan>>();
        // The clock starts before the work, and the copy captured below keeps the same starting
        // point. At 150 ms the panel still shows nothing; from 200 ms on, the count appears.
        QElapsedTimer clock;
        clock.start();
        // The first function works away from the window's thread, so the directory, the values and
        // the destination word are copied beforehand: a widget must not be read from there. The
        // layout goes as a bare pointer, which holds because the destructor abandons the check
        // first. The plan travels in a shared pointer that the first function fills and the last
        // one reads.
        checks_->start(
            // Finding the destination asks the folder's volume, which a share may be slow to
            // answer.
            [plan, roots = &folders(), values, directory = *selectedDirectory_,
             target = destinationChoice_->word()](const std::atomic<bool>& cancelled,
                                                  std::atomic<qint64>& progress) {
                *plan =
                    Plan::check(FilledLayout::fill(*roots, values), directory, cancelled, progress,
                                Destination::resolve(target, directory, VolumeProbe::system()));
            },
            [this, clock] {
                // A check of a few thousand items is over before a progress line would be read.
                if (clock.elapsed() >= 200)
                    runPanel_->showProgress(
                        QStringLiteral("Vérification en cours : %1")
                            .arg(FrenchText::count(checks_->progress(),
                                                   QStringLiteral("élément vu"),
                                                   QStringLiteral("éléments vus"))),
                        0, 0, QStringLiteral("Arrêter"));
            },
            [this, plan] { showCheck(*plan); });
    });
}

void QuimbelHomePage::showCheck(const std::optional<Plan>& plan)
{
    // Comes first so that the progress line also goes when the check was stopped, which an empty
    // plan stands for.
    runPanel_->clear();
    if (!plan) {
        messages_->showMessage(QStringLiteral("Vérification arrêtée."));
        return;
    }
    // Each item of the layout is looked up by its key; one that the plan does not hold gets no
    // mark.
    editor_->showMarks([&plan](const ItemKey& key) -> std::optional<ItemMark> {
        const PlanItem* item = plan->find(key);
        return item ? std::optional(PlanMarks::markOf(*item)) : std::nullopt;
    });
    auto* summary = new CheckSummary(*plan, [this](const ItemKey& key) { editor_->reveal(key); });
    runPanel_->showReport(summary, summary->text());
    checkShown_ = true;
    // Handed to the runner by createStructure(). A check that found 3 blocked items passes 3 to
    // the next run, but 0 once forgetCheck() has been called in between.
    blockedAtCheck_ = plan->totals().blocked;
}

void QuimbelHomePage::askValues(const QString& goOnText,
                                std::function<void(const FillValues&)> then,
                                std::function<void(const FillValues&)> forTable)
{
    values_->ask(goOnText, std::move(then), std::move(forTable));
}

void QuimbelHomePage::forgetCheck(bool marksToo)
{
    if (marksToo)
        editor_->clearMarks();
    // The strip is shared with runs, captures and comparisons. It is cleared only when it holds a
    // check's report, or an ordinary edit would wipe what another kind of work shows there.
    if (checkShown_)
        runPanel_->clear();
    checkShown_ = false;
    blockedAtCheck_ = 0;
}

bool QuimbelHomePage::isWorking() const
{
    // Asks the workers themselves rather than busy_. The same four are cancelled in stopWork() and
    // named in whenWorkStopped(), so a new kind of work has to be added in all three places.
    return runner_->isRunning() || imports_->isCapturing() || comparisons_->isComparing() ||
           checks_->isRunning();
}

void QuimbelHomePage::whenWorkStopped(Leaving leaving, std::function<void()> then)
{
    if (!isWorking()) {
        then();
        return;
    }
    const LeavingWords words = wordsFor(leaving);
    // The words for an import serve as the fallback when none of the branches below applies.
    // Undoing is tested before running, so that a runner reporting both is described as undoing a
    // creation.
    QString title = QStringLiteral("Arrêter l'importation ?");
    QString text = QStringLiteral("Une importation est en cours. L'arrêter et %1 ?");
    if (runner_->isUndoing()) {
        title = QStringLiteral("Arrêter l'annulation ?");
        text = QStringLiteral("L'annulation de la création est en cours. L'arrêter et %1 ?");
    } else if (runner_->isRunning()) {
        title = QStringLiteral("Arrêter la création ?");
        text = QStringLiteral("Une création est en cours. L'arrêter et %1 ?");
    } else if (comparisons_->isComparing()) {
        title = QStringLiteral("Arrêter la comparaison ?");
        text = QStringLiteral("Une comparaison est en cours. L'arrêter et %1 ?");
    } else if (checks_->isRunning()) {
        title = QStringLiteral("Arrêter la vérification ?");
        text = QStringLiteral("Une vérification est en cours. L'arrêter et %1 ?");
    }
    ConfirmDialog::ask(this, title, text.arg(words.verb), words.action, QStringLiteral("Continuer"),
                       [this, then = std::move(then)] { stopWork(then); });
}

// The work may have ended while the question was open; if not, it is told to stop and `then`
// waits for its end, which the window hears of once the work has let go of its thread.
void QuimbelHomePage::stopWork(std::function<void()> then)
{
    if (!isWorking()) {
        then();
        return;
    }
    // Connected before the cancel calls, so that an end coming at once is not missed. Queued,
    // `then` runs from the event loop after the direct handlers of the finish, such as those that
    // give the focus back. Single shot, it runs once; otherwise the end of each later run would
    // close the window or replace the layout again.
    connect(
        this, &QuimbelHomePage::runFinished, this, [then] { guard(then); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    runner_->cancel();
    imports_->cancelCapture();
    comparisons_->cancel();
    checks_->cancel();
}

void QuimbelHomePage::setBusy(bool busy)
{
    // Holds the latest signal and does not count, so the rule is one piece of work at a time: the
    // first to end frees the page.
    busy_ = busy;
    for (QWidget* w : pausedWhileBusy_)
        w->setEnabled(!busy);
    actions_->setPaused(busy);
    QUndoStack* stack = document_->undoStack();
    // After work the state is taken from the stack again, since simply enabling the buttons would
    // offer an undo with nothing to undo.
    undoButton_->setEnabled(!busy && stack->canUndo());
    redoButton_->setEnabled(!busy && stack->canRedo());
}

// The theme reaches the page's own widgets once, when it changes, not at every edit.
void QuimbelHomePage::applyTheme()
{
    header_->setColor(Theme::barColor(darkMode_));
    messages_->setDarkMode(darkMode_);
    // The button shows the theme that a click leads to, not the one in use: in dark mode it bears
    // the light glyph.
    themeButton_->setGlyph(darkMode_ ? Glyph::LightMode : Glyph::DarkMode);
    footer_->setDarkMode(darkMode_);
    runPanel_->setDarkMode(darkMode_);
    comparisons_->view()->setDarkMode(darkMode_);
}

void QuimbelHomePage::redisplay()
{
    showListArea();
    // The path and the destination choice appear together and stay hidden until a directory is
    // chosen, as a destination means nothing without one.
    directoryLine_->setVisible(selectedDirectory_.has_value());
    destinationChoice_->setVisible(selectedDirectory_.has_value());
    if (selectedDirectory_)
        directoryLine_->setText(QStringLiteral("Répertoire sélectionné : ") + *selectedDirectory_);
}
