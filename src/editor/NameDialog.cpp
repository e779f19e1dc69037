#include "NameDialog.h"

#include "tree/ControlCharacters.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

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
    message->hide();
    return message;
}

QWidget* fieldWithMessage(FloatingLabelField* field, QLabel* message)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(field);
    column->addWidget(message);
    return content;
}

} // namespace

NameDialog* NameDialog::ask(QWidget* anchor, const NameRequest& request, Done done)
{
    auto* field = new FloatingLabelField(request.label, request.text);
    auto* cancel = new MaterialButton(QStringLiteral("Annuler"), MaterialButton::Kind::Flat);
    auto* confirm = new MaterialButton(request.confirm, MaterialButton::Kind::Raised);
    auto* dialog = new NameDialog(anchor->window(), request, field, makeMessage(), cancel, confirm,
                                  std::move(done));
    dialog->open();
    return dialog;
}

NameDialog::NameDialog(QWidget* window, const NameRequest& request, FloatingLabelField* field,
                       QLabel* message, MaterialButton* cancel, MaterialButton* confirm, Done done)
    : DialogOverlay(window, request.title, fieldWithMessage(field, message), {cancel, confirm}),
      field_(field), message_(message), cancel_(cancel), confirm_(confirm), done_(std::move(done))
{
    connect(cancel, &QAbstractButton::clicked, this, [this] { finish(std::nullopt); });
    connect(confirm, &QAbstractButton::clicked, this, [this] { finish(field_->text()); });
    connect(this, &DialogOverlay::dismissed, this, [this] { finish(std::nullopt); });
    connect(field->lineEdit(), &QLineEdit::textChanged, this, &NameDialog::checkName);
    checkName();
}

void NameDialog::checkName()
{
    const bool refused = hasControlCharacter(field_->text().toStdString());
    message_->setVisible(refused);
    confirm_->setEnabled(!refused);
    field_->lineEdit()->setAccessibleDescription(refused ? message_->text() : QString());
}

void NameDialog::finish(const std::optional<QString>& result)
{
    if (!closeOnce())
        return;
    const Done done = std::exchange(done_, nullptr);
    guard([&] { done(result); });
}
