/*
 * Asks a question with two answers and runs a callback on one of them. ask() builds the label and
 * both buttons, opens the dialog and returns without waiting; the two buttons and a dismissal all
 * end in finish(), which closes the dialog and runs the callback only for the action button.
 */
#include "ConfirmDialog.h"

#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"

#include <QLabel>

ConfirmDialog* ConfirmDialog::ask(QWidget* anchor, const QString& title, const QString& text,
                                  const QString& action, std::function<void()> confirmed)
{
    return ask(anchor, title, text, action, QStringLiteral("Annuler"), std::move(confirmed));
}

ConfirmDialog* ConfirmDialog::ask(QWidget* anchor, const QString& title, const QString& text,
                                  const QString& action, const QString& keep,
                                  std::function<void()> confirmed)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // Names put into the question are shown as typed, even when they look like markup.
    label->setTextFormat(Qt::PlainText);
    auto* cancel = new MaterialButton(keep, MaterialButton::Kind::Flat);
    auto* act = new MaterialButton(action, MaterialButton::Kind::Raised);
    auto* dialog =
        new ConfirmDialog(anchor->window(), title, label, cancel, act, std::move(confirmed));
    dialog->open();
    cancel->setFocus(); // the safe answer is the one Enter gives
    return dialog;
}

ConfirmDialog::ConfirmDialog(QWidget* window, const QString& title, QWidget* content,
                             MaterialButton* cancel, MaterialButton* action,
                             std::function<void()> confirmed)
    : DialogOverlay(window, title, content, {cancel, action}), cancel_(cancel), action_(action),
      confirmed_(std::move(confirmed))
{
    connect(cancel, &QAbstractButton::clicked, this, [this] { finish(false); });
    connect(action, &QAbstractButton::clicked, this, [this] { finish(true); });
    connect(this, &DialogOverlay::dismissed, this, [this] { finish(false); });
}

void ConfirmDialog::finish(bool confirmed)
{
    // When closeOnce() refuses, the answer is dropped and the callback does not run.
    if (!closeOnce())
        return;
    // Taken out of the member, the callback is released with all it captured when finish()
    // returns, after a refusal too.
    const auto then = std::exchange(confirmed_, nullptr);
    if (confirmed)
        guard(then);
}
