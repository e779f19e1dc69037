#include "ValuesForm.h"

#include "FilledTreeModel.h"
#include "layout/base/FrenchText.h"
#include "layout/base/Limits.h"
#include "layout/filling/FrenchDate.h"
#include "tree/TreeWalk.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/Guard.h"
#include "widgets/LinkButton.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

// Fields beyond this height scroll, so that the preview keeps its room.
constexpr int maxFieldsHeight = 300;
// In a low window the fields scroll down to about one field, so that the form keeps its title
// and its buttons in the window.
constexpr int minFieldsHeight = 64;
// Warnings beyond these are not listed: the first ones say what to look at.
constexpr int maxWarnings = 3;

QLabel* makeLine(int pixels)
{
    auto* line = new QLabel;
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setFont(Typeface::font(pixels));
    return line;
}

void setInk(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, color);
    w->setPalette(palette);
}

QString quoted(const QString& text)
{
    return QStringLiteral("« ") + text + QStringLiteral(" »");
}

// A label as written: « & » would otherwise mark a shortcut key.
QString withoutMnemonic(QString label)
{
    return label.replace(u'&', QStringLiteral("&&"));
}

// A tick box in line with the text of the fields, only as wide as itself, so that a click
// beside it does nothing.
QWidget* indented(QWidget* control)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 4, 0, 4);
    row->addWidget(control);
    row->addStretch(1);
    return box;
}

// A list with its label above it, as a text field carries its own.
QWidget* labelled(const QString& label, QWidget* control)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 6, 0, 6);
    column->setSpacing(4);
    auto* caption = makeLine(Theme::captionText);
    caption->setText(withoutMnemonic(label));
    caption->setForegroundRole(QPalette::Mid);
    caption->setBuddy(control);
    column->addWidget(caption);
    column->addWidget(control, 0, Qt::AlignLeft);
    return box;
}

} // namespace

ValuesForm* ValuesForm::ask(QWidget* anchor, const Folders& roots, const FormFields& fields,
                            const FillValues& start, const QString& goOnText, Done done,
                            Done forTable)
{
    auto* content = new QWidget;
    new QVBoxLayout(content);
    auto* cancel = new MaterialButton(QStringLiteral("Annuler"), MaterialButton::Kind::Flat);
    auto* goOn = new MaterialButton(goOnText, MaterialButton::Kind::Raised);
    QList<QAbstractButton*> buttons{cancel, goOn};
    MaterialButton* table = nullptr;
    if (forTable) {
        table =
            new MaterialButton(QStringLiteral("Créer pour une liste…"), MaterialButton::Kind::Flat);
        buttons.prepend(table);
    }
    auto* form = new ValuesForm(anchor->window(), roots, fields, start, content, buttons, cancel,
                                goOn, std::move(done));
    if (table)
        connect(table, &QAbstractButton::clicked, form,
                [form, forTable = std::move(forTable)] { form->finish(forTable); });
    form->open();
    form->focusFirstField();
    return form;
}

ValuesForm::ValuesForm(QWidget* window, const Folders& roots, const FormFields& fields,
                       const FillValues& start, QWidget* content,
                       const QList<QAbstractButton*>& buttons, MaterialButton* cancel,
                       MaterialButton* goOn, Done done)
    : DialogOverlay(window, title, content, buttons), start_(start), date_(start.date),
      model_(new FilledTreeModel(this)),
      fill_(new PreviewFill(
          roots, [this](PreviewFill::Result result) { showFill(std::move(result)); }, this)),
      cancel_(cancel), goOn_(goOn), done_(std::move(done))
{
    auto* column = static_cast<QVBoxLayout*>(content->layout());
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(0);
    if (!fields.fields.empty())
        column->addWidget(makeFields(fields, start));
    if (fields.usesDate)
        column->addWidget(makeDate());
    column->addWidget(makePreview(), 1);
    connect(cancel, &QAbstractButton::clicked, this, [this] { finish(nullptr); });
    connect(goOn, &QAbstractButton::clicked, this, [this] { finish(done_); });
    setDefaultButton(goOn);
    connect(this, &DialogOverlay::dismissed, this, [this] { finish(nullptr); });
    applyTheme();
    refill();
}

QWidget* ValuesForm::makeFields(const FormFields& fields, const FillValues& start)
{
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(8);
    for (const FormField& field : fields.fields)
        column->addWidget(makeField(field, start));
    auto* scroll = new QScrollArea;
    scroll->setWidget(inside);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    inside->setAutoFillBackground(false);
    const int wanted = std::min(inside->sizeHint().height(), maxFieldsHeight);
    scroll->setMaximumHeight(wanted);
    scroll->setMinimumHeight(std::min(wanted, minFieldsHeight));
    return scroll;
}

QWidget* ValuesForm::makeField(const FormField& field, const FillValues& start)
{
    const auto given = start.values.constFind(field.key);
    switch (field.kind) {
    case FormField::Kind::input: {
        auto* input = new FloatingLabelField(
            field.label, given != start.values.cend() ? *given : field.fallback);
        connect(input->lineEdit(), &QLineEdit::textChanged, this,
                [this] { guard([this] { refill(); }); });
        readers_.push_back(
            [input, key = field.key](FillValues& values) { values.values[key] = input->text(); });
        return input;
    }
    case FormField::Kind::choice: {
        auto* list = new QComboBox;
        list->addItems(field.items);
        list->setAccessibleName(field.label);
        list->setMinimumWidth(160);
        if (given != start.values.cend() && field.items.contains(*given))
            list->setCurrentText(*given);
        connect(list, &QComboBox::currentIndexChanged, this,
                [this] { guard([this] { refill(); }); });
        readers_.push_back([list, key = field.key](FillValues& values) {
            values.values[key] = list->currentText();
        });
        return labelled(field.label, list);
    }
    case FormField::Kind::question: {
        auto* box = new QCheckBox(withoutMnemonic(field.label));
        box->setChecked(start.answers.value(field.key, true));
        connect(box, &QCheckBox::toggled, this, [this] { guard([this] { refill(); }); });
        readers_.push_back(
            [box, key = field.key](FillValues& values) { values.answers[key] = box->isChecked(); });
        return indented(box);
    }
    }
    Q_UNREACHABLE();
}

// « Date utilisée : 4 août 2027 » and a link that shows a field to change it.
QWidget* ValuesForm::makeDate()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 4, 0, 8);
    row->setSpacing(8);
    dateLine_ = makeLine(Theme::bodyText);
    dateLine_->setWordWrap(false);
    changeDate_ = new LinkButton(QStringLiteral("Changer"));
    changeDate_->setFont([] {
        QFont f = Typeface::font(Theme::buttonText);
        f.setUnderline(true);
        return f;
    }());
    dateEdit_ = new QDateEdit(date_);
    dateEdit_->setAccessibleName(QStringLiteral("Date utilisée"));
    dateEdit_->setLocale(QLocale(QLocale::French, QLocale::France));
    dateEdit_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dateEdit_->setCalendarPopup(true);
    dateEdit_->hide();
    row->addWidget(dateLine_);
    row->addWidget(changeDate_);
    row->addWidget(dateEdit_);
    row->addStretch(1);
    connect(changeDate_, &QAbstractButton::clicked, this, [this] {
        dateEdit_->show();
        dateEdit_->setFocus(Qt::OtherFocusReason);
        changeDate_->hide();
    });
    connect(dateEdit_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        guard([this, date] {
            date_ = date;
            showDate();
            refill();
        });
    });
    showDate();
    return box;
}

void ValuesForm::showDate()
{
    dateLine_->setText(QStringLiteral("Date utilisée : ") + FrenchDate::longDate(date_));
}

QWidget* ValuesForm::makePreview()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);

    auto* heading = new QHBoxLayout;
    auto* name = makeLine(Theme::buttonText);
    name->setText(QStringLiteral("Aperçu"));
    name->setFont(Typeface::font(Theme::buttonText, QFont::Medium));
    count_ = makeLine(Theme::buttonText);
    count_->setForegroundRole(QPalette::Mid);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    heading->addWidget(name);
    heading->addWidget(count_, 1);
    column->addLayout(heading);
    destinationLine_ = makeLine(Theme::buttonText);
    destinationLine_->hide();
    column->addWidget(destinationLine_);

    preview_ = new QTreeView;
    preview_->setModel(model_);
    // A new tree shows whole; a tree refilled with other names stays as the user left it.
    connect(model_, &QAbstractItemModel::modelReset, preview_, &QTreeView::expandAll);
    preview_->setAccessibleName(QStringLiteral("Aperçu"));
    preview_->setHeaderHidden(true);
    preview_->setUniformRowHeights(true);
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setFrameShape(QFrame::NoFrame);
    preview_->setTextElideMode(Qt::ElideMiddle);
    preview_->setIndentation(20);
    preview_->setMinimumHeight(120);
    column->addWidget(preview_, 1);

    errors_ = makeLine(Theme::buttonText);
    warnings_ = makeLine(Theme::buttonText);
    warnings_->setForegroundRole(QPalette::Mid);
    column->addWidget(errors_);
    column->addWidget(warnings_);
    return box;
}

void ValuesForm::showDestination(const Destination& destination)
{
    destinationLine_->setText(destination.line());
    destinationLine_->show();
    model_->setDestination(destination);
}

FillValues ValuesForm::values() const
{
    FillValues values = start_;
    values.date = date_;
    for (const auto& read : readers_)
        read(values);
    return values;
}

// The whole tree is filled in again: one value may change names anywhere in it. Until the
// fill ends, what the preview shows is not what go-on would give.
void ValuesForm::refill()
{
    fill_->fill(values());
    if (fill_->isFilling())
        goOn_->setEnabled(false);
}

void ValuesForm::showFill(PreviewFill::Result result)
{
    model_->show(std::move(result.filled));
    QString count = FrenchText::foldersAndFiles(result.folders, result.files);
    if (model_->isCut())
        count += QStringLiteral(" (aperçu des %1 premiers)")
                     .arg(FrenchText::number(FilledTreeModel::maxRows));
    count_->setText(count);
    showNotes();
}

void ValuesForm::showNotes()
{
    const FilledLayout& filled = model_->filled();
    QStringList errors;
    if (filled.isTooLarge())
        errors << QStringLiteral("Le modèle ferait plus de %1 éléments : réduisez ses répétitions.")
                      .arg(FrenchText::number(Limits::maxFilledItems));
    if (!filled.errors().empty()) {
        const FillError& first = filled.errors().front();
        errors << quoted(first.path) + QStringLiteral(" : ") + first.reason();
        if (const qint64 more = qint64(filled.errors().size()) - 1; more > 0)
            errors << QStringLiteral("et ") +
                          FrenchText::count(more, QStringLiteral("autre nom à corriger"),
                                            QStringLiteral("autres noms à corriger"));
    }
    errors_->setText(errors.join(u'\n'));
    errors_->setVisible(!errors.isEmpty());
    goOn_->setEnabled(filled.canRun());
    goOn_->setAccessibleDescription(errors_->text());

    QStringList warnings;
    for (const QString& token : model_->unknownTokens().mid(0, maxWarnings))
        warnings << token + QStringLiteral(" n'est pas une variable connue : le nom sera créé "
                                           "tel quel");
    warnings_->setText(warnings.join(u'\n'));
    warnings_->setVisible(!warnings.isEmpty());
}

void ValuesForm::applyTheme()
{
    // The application's palette is the theme; a widget's own follows it only once its change
    // event has come.
    const bool dark = Theme::isDark(QApplication::palette());
    model_->setDarkMode(dark);
    setInk(errors_, Theme::errorColor(dark));
    // The preview sits on the page's colour, a well in the card, so that its edge shows.
    QPalette well = preview_->palette();
    well.setColor(QPalette::Base, Theme::palette(dark).color(QPalette::Window));
    preview_->setPalette(well);
}

void ValuesForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyTheme();
    DialogOverlay::changeEvent(event);
}

void ValuesForm::cancel()
{
    finish(nullptr);
}

void ValuesForm::finish(Done then)
{
    const FillValues given = values();
    if (!closeOnce())
        return;
    done_ = nullptr;
    if (then)
        guard([&] { then(given); });
}
