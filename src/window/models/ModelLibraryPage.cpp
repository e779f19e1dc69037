/*
 * Wires the search field, the list of models and the background reading of the user's folder into
 * one page. Typing refilters the rows; a choice in the list arrives as a row number, is turned
 * into a Model and leaves as a signal. readMine() starts a reading, and finishReading() puts its
 * result in the rows. Nothing is read from the folder by the constructor: until readMine() has run
 * to its end, the rows show the line that says a reading is under way.
 */
#include "ModelLibraryPage.h"

#include "ModelDelegate.h"
#include "ModelListModel.h"
#include "ModelListView.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"
#include "window/base/LongWork.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

ModelLibraryPage::ModelLibraryPage(QWidget* parent)
    : QWidget(parent), rows_(new ModelListModel(ModelLibrary::shipped(), this)),
      reading_(new LongWork([](const QString& error) { qCWarning(lcQuimbel) << error; }, this))
{
    connect(reading_, &LongWork::finished, this, &ModelLibraryPage::mineRead);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(makeTop());
    makeList();
    column->addWidget(list_, 1);
    // The context lets Escape work whichever child of the page has the focus, and leaves the key
    // alone in the rest of the window.
    auto* escape =
        new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (canGoBack_)
            guard([this] { emit backAsked(); });
    });
    // Has to come after makeTop(), which creates the button that this hides.
    setCanGoBack(false);
}

QWidget* ModelLibraryPage::makeTop()
{
    auto* top = new QWidget;
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    search_ = new FloatingLabelField(QStringLiteral("Rechercher un modèle"), QString());
    // The action and the tool button renamed below exist only once the clear button is enabled.
    search_->lineEdit()->setClearButtonEnabled(true);
    // The field's clear button, Qt's own, is read out by its action's text.
    for (QAction* action : search_->lineEdit()->actions())
        if (action->objectName() == QLatin1String("_q_qlineeditclearaction")) {
            action->setText(QStringLiteral("Effacer la recherche"));
            action->setToolTip(action->text());
        }
    for (QToolButton* button : search_->lineEdit()->findChildren<QToolButton*>())
        button->setAccessibleName(QStringLiteral("Effacer la recherche"));
    // The line edit gets its keys before the page does, so Down has to be caught by a filter.
    search_->lineEdit()->installEventFilter(this);
    connect(search_->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { guard([this, &text] { rows_->setQuery(text); }); });
    back_ = new MaterialButton(QStringLiteral("Retour au modèle"), MaterialButton::Kind::Flat);
    connect(back_, &QAbstractButton::clicked, this,
            [this] { guard([this] { emit backAsked(); }); });
    row->addWidget(search_, 1);
    row->addWidget(back_, 0, Qt::AlignVCenter);
    return top;
}

// A list view's rows stay « showing » to assistive technology while the view is hidden: out of
// sight behind the tree, the list holds none.
void ModelLibraryPage::showEvent(QShowEvent* event)
{
    // The rows come back before the base class handles the event, so the list is filled again as
    // the page appears.
    rows_->setOutOfSight(false);
    QWidget::showEvent(event);
}

void ModelLibraryPage::hideEvent(QHideEvent* event)
{
    rows_->setOutOfSight(true);
    QWidget::hideEvent(event);
}

void ModelLibraryPage::makeList()
{
    list_ = new ModelListView;
    list_->setAccessibleName(QStringLiteral("Modèles"));
    list_->setModel(rows_);
    // A view does not own its delegate; the parent given here is what deletes it.
    list_->setItemDelegate(new ModelDelegate(list_));
    connect(list_, &ModelListView::chosen, this, [this](int row) {
        // A row that holds no model gives nullptr and is dropped. The signal carries a reference
        // into the rows' own models, which the next reading may replace: a receiver that keeps the
        // model must copy it.
        if (const Model* model = rows_->modelAt(row))
            emit modelChosen(*model);
    });
    connect(list_, &ModelListView::menuAsked, this, &ModelLibraryPage::showMenu);
    connect(list_, &ModelListView::leftAtTop, this, &ModelLibraryPage::focusSearch);
    // The current model stays current when a search or a reading changes the rows around it.
    connect(rows_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Taken before the reset, because afterwards the view has no current index and the Model
        // may be gone; the path outlives both. Without a current index, row() is -1, modelAt()
        // gives nullptr and the path is emptied.
        const Model* model = rows_->modelAt(list_->currentIndex().row());
        currentPath_ = model ? model->path : QString();
    });
    // setModel() above connected the view's own reset first, so the view has already dropped its
    // current index when this one is set. Connected before setModel(), this choice would be wiped
    // again.
    connect(rows_, &QAbstractItemModel::modelReset, this, [this] {
        if (const int row = rows_->rowOf(currentPath_); row >= 0)
            list_->setCurrentIndex(rows_->index(row, 0));
    });
}

bool ModelLibraryPage::isReading() const
{
    return reading_->isRunning();
}

void ModelLibraryPage::readMine()
{
    const QString folder = ModelLibrary::folder();
    // shownFolder_ changes only when a reading ends. With A shown, a call for B empties the user's
    // models; a call for A before B ends skips setReading(), but the rows are already in that
    // state.
    if (folder != shownFolder_)
        rows_->setReading();
    // A reading of an older choice goes on by itself until it sees it is cancelled, unheard.
    auto found = std::make_shared<ModelFolder>();
    // Both functions share `found`, so a cancelled reading still has somewhere to write. The
    // folder is captured by value: the one recorded at the end is the one that was scanned, even
    // if the setting has changed meanwhile.
    reading_->start(
        [found, folder](const std::atomic<bool>& cancelled, std::atomic<qint64>&) {
            *found = ModelLibrary::scan(folder, &cancelled);
        },
        {}, [this, found, folder] { finishReading(folder, std::move(*found)); });
}

// A folder that gave a problem also counts as shown, so reading it again leaves the problem's line
// in place until the new result arrives.
void ModelLibraryPage::finishReading(const QString& folder, ModelFolder found)
{
    shownFolder_ = folder;
    rows_->setMine(std::move(found));
}

void ModelLibraryPage::setCanGoBack(bool canGoBack)
{
    canGoBack_ = canGoBack;
    back_->setVisible(canGoBack);
}

void ModelLibraryPage::focusSearch()
{
    search_->lineEdit()->setFocus(Qt::OtherFocusReason);
}

QStringList ModelLibraryPage::categories() const
{
    // Built from the models read, not from the visible rows, so a search does not shorten it.
    // While another folder is being read it is empty.
    QStringList categories;
    for (const Model& model : rows_->mine())
        if (!model.category.isEmpty() && !categories.contains(model.category))
            categories.append(model.category);
    return categories;
}

void ModelLibraryPage::goToFirstModel()
{
    // When no model shows, the focus stays in the search field.
    if (const int row = list_->firstModelRow(); row >= 0) {
        list_->setFocus(Qt::TabFocusReason);
        list_->setCurrentIndex(rows_->index(row, 0));
    }
}

bool ModelLibraryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == search_->lineEdit() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        guard([this] { goToFirstModel(); });
        // Down is swallowed even when there was no model to go to.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// « Ouvrir » for every model; « Modifier le modèle » for the user's own, which are files of theirs.
void ModelLibraryPage::showMenu(int row, const QPoint& at)
{
    const Model* model = rows_->modelAt(row);
    if (!model)
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(QStringLiteral("Actions de « %1 »").arg(model->name));
    // popup() returns at once, and a reading may replace the models while the menu is open; the
    // actions therefore hold a copy, not the pointer.
    const Model chosen = *model;
    connect(menu->addAction(QStringLiteral("Ouvrir")), &QAction::triggered, this,
            [this, chosen] { guard([this, &chosen] { emit modelChosen(chosen); }); });
    if (model->origin == Model::Origin::Mine)
        connect(menu->addAction(QStringLiteral("Modifier le modèle")), &QAction::triggered, this,
                [this, chosen] { guard([this, &chosen] { emit editAsked(chosen); }); });
    menu->popup(at);
}
