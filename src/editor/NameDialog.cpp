/*
 * Builds a dialog around one text field, checks the text at each change and hands the outcome to a
 * callback. ask() makes the field, labels and buttons first, because the base class takes them as
 * its content; the constructor then connects them. checkName() sets the message and the confirm
 * button and refreshes the preview through showPreview(). Both buttons and a dismissal end in
 * finish().
 */
#include "NameDialog.h"

#include "layout/filling/NamePreview.h"
#include "layout/filling/NameTemplate.h"
#include "tree/ControlCharacters.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

QLabel* makeMessage()
{
    auto* message = new QLabel(QStringLiteral("Le nom ne peut pas contenir de caractère de "
                                              "contrôle (retour à la ligne, tabulation…)."));
    message->setWordWrap(true);
    message->setContentsMargins(12, 4, 12, 0);
    message->setFont(Typeface::font(Theme::captionText));
    QPalette palette = message->palette();
    palette.setColor(QPalette::WindowText, Theme::red);
    message->setPalette(palette);
    // Hidden until checkName() finds a control character.
    message->hide();
    return message;
}

QLabel* makePreview()
{
    auto* preview = new QLabel;
    // The preview repeats what was typed; with automatic format detection, a name such as <b>x</b>
    // would be shown as bold text.
    preview->setTextFormat(Qt::PlainText);
    preview->setWordWrap(true);
    preview->setContentsMargins(12, 4, 12, 0);
    preview->setFont(Typeface::font(Theme::captionText));
    preview->hide();
    return preview;
}

QWidget* fieldWithMessage(FloatingLabelField* field, QLabel* message, QLabel* preview)
{
    // A hidden label takes no room in the layout, so the field stands alone until there is
    // something to say.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(field);
    column->addWidget(message);
    column->addWidget(preview);
    return content;
}

// The first variable of `name` used wrongly, and why: « {mois=13..2} : les mois vont de 1 à 12 ».
QString firstMisuse(const QString& name)
{
    // Kept in a local so that it outlives the loop over its parts.
    const NameTemplate parsed = NameTemplate::parse(name);
    for (const NamePart& part : parsed.parts())
        if (part.kind == NamePart::Kind::error)
            return part.token + QStringLiteral(" : ") + part.fallback;
    return QString();
}

} // namespace

NameDialog* NameDialog::ask(QWidget* anchor, const NameRequest& request, Done done)
{
    auto* field = new FloatingLabelField(request.label, request.text);
    auto* cancel = new MaterialButton(QStringLiteral("Annuler"), MaterialButton::Kind::Flat);
    auto* confirm = new MaterialButton(request.confirm, MaterialButton::Kind::Raised);
    auto* dialog = new NameDialog(anchor->window(), request, field, makeMessage(), makePreview(),
                                  cancel, confirm, std::move(done));
    dialog->open();
    return dialog;
}

NameDialog::NameDialog(QWidget* window, const NameRequest& request, FloatingLabelField* field,
                       QLabel* message, QLabel* preview, MaterialButton* cancel,
                       MaterialButton* confirm, Done done)
    : DialogOverlay(window, request.title, fieldWithMessage(field, message, preview),
                    {cancel, confirm}),
      field_(field), message_(message), preview_(preview), boundAbove_(request.boundAbove),
      cancel_(cancel), confirm_(confirm), done_(std::move(done))
{
    connect(cancel, &QAbstractButton::clicked, this, [this] { finish(std::nullopt); });
    connect(confirm, &QAbstractButton::clicked, this, [this] { finish(field_->text()); });
    connect(this, &DialogOverlay::dismissed, this, [this] { finish(std::nullopt); });
    connect(field->lineEdit(), &QLineEdit::textChanged, this, &NameDialog::checkName);
    // The starting text was set before the signal was connected, so it has to be checked once
    // here.
    checkName();
}

void NameDialog::checkName()
{
    const bool refused = hasControlCharacter(field_->text().toStdString());
    message_->setVisible(refused);
    confirm_->setEnabled(!refused);
    // Must come before the description is put together, which reads the preview's text and
    // visibility.
    showPreview();
    // A refusal goes before the preview. isVisibleTo() is used because the first check runs in the
    // constructor, before the dialog is open, when isVisible() would be false.
    const QString said = refused                       ? message_->text()
                         : preview_->isVisibleTo(this) ? preview_->text()
                                                       : QString();
    field_->lineEdit()->setAccessibleDescription(said);
}

void NameDialog::showPreview()
{
    const QString name = field_->text();
    // An empty list still counts as set: only nullopt turns the preview off. This test also
    // protects the dereference of boundAbove_ below.
    const bool shown = boundAbove_ && name.contains(u'{');
    preview_->setVisible(shown);
    if (!shown)
        return;
    const QString misuse = firstMisuse(name);
    preview_->setText(misuse.isEmpty() ? NamePreview::line(name, QDate::currentDate(), *boundAbove_)
                                       : misuse);
    // The same label shows previews and errors in turn, so the colour is set each time; otherwise
    // the error colour would stay after the name is corrected.
    QPalette palette = preview_->palette();
    const bool dark = Theme::isDark(QApplication::palette());
    palette.setColor(QPalette::WindowText, misuse.isEmpty()
                                               ? Theme::palette(dark).color(QPalette::Text)
                                               : Theme::errorColor(dark));
    preview_->setPalette(palette);
}

void NameDialog::finish(const std::optional<QString>& result)
{
    // Several signals lead here; the callback runs only if closeOnce() agrees.
    if (!closeOnce())
        return;
    // Moved into a local so that the callback does not depend on this dialog's members while it
    // runs, and what it captured is released afterwards.
    const Done done = std::exchange(done_, nullptr);
    guard([&] { done(result); });
}
