/*
 * Asks for a model's name, description and category, and hands them to a callback if the user
 * saves. ask() creates the dialog, fills it with fields, checks the starting values and opens it
 * without waiting for an answer. From then on each edit runs check(), which sets the message and
 * enables or disables saving, while the buttons and a dismissal all end in finish().
 */
#include "SaveModelDialog.h"

#include "layout/models/ModelLibrary.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

QLabel* makeLine(const QString& text)
{
    auto* line = new QLabel(text);
    // Folder names and typed text may hold characters such as < or &, which have to appear as they
    // are and not as markup.
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setContentsMargins(12, 0, 12, 0);
    line->setFont(Typeface::font(Theme::buttonText));
    return line;
}

} // namespace

SaveModelDialog* SaveModelDialog::ask(QWidget* anchor, const ModelRequest& start,
                                      const QStringList& categories, const QString& folder,
                                      Done done)
{
    auto* content = new QWidget;
    auto* cancel = new MaterialButton(QStringLiteral("Annuler"), MaterialButton::Kind::Flat);
    auto* save = new MaterialButton(QStringLiteral("Enregistrer"), MaterialButton::Kind::Raised);
    auto* dialog = new SaveModelDialog(anchor->window(), content, cancel, save, std::move(done));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The fields connect to the dialog, so it must exist before they are made; `content` is handed
    // to it empty and filled here.
    column->addWidget(dialog->makeFields(start, categories, folder));
    // Run before opening, so that an unacceptable starting name shows its message and disables
    // saving from the outset.
    dialog->check();
    dialog->open();
    dialog->focusFirstField();
    return dialog;
}

SaveModelDialog::SaveModelDialog(QWidget* window, QWidget* content, MaterialButton* cancel,
                                 MaterialButton* save, Done done)
    : DialogOverlay(window, title, content, {cancel, save}), cancel_(cancel), save_(save),
      done_(std::move(done))
{
    connect(cancel, &QAbstractButton::clicked, this, [this] { finish(false); });
    connect(save, &QAbstractButton::clicked, this, [this] { finish(true); });
    setDefaultButton(save);
    connect(this, &DialogOverlay::dismissed, this, [this] { finish(false); });
}

QWidget* SaveModelDialog::makeFields(const ModelRequest& start, const QStringList& categories,
                                     const QString& folder)
{
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    name_ = new FloatingLabelField(QStringLiteral("Nom"), start.name);
    description_ = new FloatingLabelField(QStringLiteral("Description"), start.description);
    category_ = new FloatingLabelField(QStringLiteral("Catégorie"), start.category);
    auto* offered = new QCompleter(categories, category_);
    // Typing « fac » also offers an existing « Factures », which helps to avoid a second category
    // that differs only in case.
    offered->setCaseSensitivity(Qt::CaseInsensitive);
    category_->lineEdit()->setCompleter(offered);
    // The description is watched as well, though check() looks only at the name and the category.
    for (FloatingLabelField* field : {name_, description_, category_}) {
        column->addWidget(field);
        connect(field->lineEdit(), &QLineEdit::textChanged, this,
                [this] { guard([this] { check(); }); });
    }
    auto* where =
        makeLine(QStringLiteral("Dossier des modèles : ") + QDir::toNativeSeparators(folder));
    where->setForegroundRole(QPalette::Mid);
    column->addWidget(where);
    message_ = makeLine(QString());
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText,
                     Theme::errorColor(Theme::isDark(QApplication::palette())));
    message_->setPalette(palette);
    column->addWidget(message_);
    return fields;
}

void SaveModelDialog::check()
{
    // Trimmed just as in finish(), so the texts checked are the texts given back.
    const auto problem =
        ModelLibrary::problemWithName(name_->text().trimmed(), category_->text().trimmed());
    message_->setText(problem.value_or(QString()));
    message_->setVisible(problem.has_value());
    save_->setEnabled(!problem);
    // Lets a screen reader say why the button is disabled; without a problem the text is empty and
    // clears the earlier reason.
    save_->setAccessibleDescription(message_->text());
}

void SaveModelDialog::finish(bool save)
{
    // Read before closing, so the answer does not depend on what closing does to the fields.
    const ModelRequest given{name_->text().trimmed(), description_->text().trimmed(),
                             category_->text().trimmed()};
    // A second call, such as a dismissal after a click, stops here and cannot run the callback
    // again.
    if (!closeOnce())
        return;
    // Moved into a local, so the function being run no longer belongs to the dialog. When the user
    // cancels, it is released unused at the end of this call, with whatever it had captured.
    const Done done = std::exchange(done_, nullptr);
    if (save)
        guard([&] { done(given); });
}
