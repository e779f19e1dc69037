#include "NameDialog.h"

#include "widgets/FloatingLabelField.h"
#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"

NameDialog* NameDialog::ask(QWidget* anchor, const NameRequest& request, Done done)
{
    auto* field = new FloatingLabelField(request.label, request.text);
    auto* cancel = new MaterialButton(QStringLiteral("Annuler"), MaterialButton::Kind::Flat);
    auto* confirm = new MaterialButton(request.confirm, MaterialButton::Kind::Raised);
    auto* dialog =
        new NameDialog(anchor->window(), request, field, cancel, confirm, std::move(done));
    dialog->open();
    return dialog;
}

NameDialog::NameDialog(QWidget* window, const NameRequest& request, FloatingLabelField* field,
                       MaterialButton* cancel, MaterialButton* confirm, Done done)
    : DialogOverlay(window, request.title, field, {cancel, confirm}), field_(field),
      cancel_(cancel), confirm_(confirm), done_(std::move(done))
{
    connect(cancel, &QAbstractButton::clicked, this, [this] { finish(std::nullopt); });
    connect(confirm, &QAbstractButton::clicked, this, [this] { finish(field_->text()); });
    connect(this, &DialogOverlay::dismissed, this, [this] { finish(std::nullopt); });
}

void NameDialog::finish(const std::optional<QString>& result)
{
    if (!done_)
        return;
    const Done done = std::exchange(done_, nullptr);
    close();
    guard([&] { done(result); });
}
