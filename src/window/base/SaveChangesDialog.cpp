/*
 * Asks one question with three buttons and hands the answer to a callback. A button's place in the
 * list is its Answer value, which serves both to turn a click into an answer and to find a button
 * again. Clicks and dismissal all end in finish, which goes on only if closeOnce allows it.
 */
#include "SaveChangesDialog.h"

#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"

#include <QLabel>

SaveChangesDialog* SaveChangesDialog::ask(QWidget* anchor, const QString& layoutName, Done done)
{
    auto* text = new QLabel(QStringLiteral("« %1 » contient des modifications qui ne sont pas "
                                           "enregistrées.")
                                .arg(layoutName));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    // Must follow the order of Answer: Save, Discard, Cancel. The constructor rearranges them for
    // display only.
    const QList<MaterialButton*> buttons{
        new MaterialButton(QStringLiteral("Enregistrer"), MaterialButton::Kind::Raised),
        new MaterialButton(QStringLiteral("Ne pas enregistrer"), MaterialButton::Kind::Flat),
        new MaterialButton(QStringLiteral("Annuler"), MaterialButton::Kind::Flat)};
    auto* dialog = new SaveChangesDialog(anchor->window(), text, buttons, std::move(done));
    dialog->open();
    buttons.front()->setFocus();
    return dialog;
}

SaveChangesDialog::SaveChangesDialog(QWidget* window, QWidget* content,
                                     const QList<MaterialButton*>& buttons, Done done)
    : DialogOverlay(window, QStringLiteral("Enregistrer les modifications ?"), content,
                    {buttons[1], buttons[2], buttons[0]}),
      buttons_(buttons), done_(std::move(done))
{
    for (int i = 0; i < buttons_.size(); ++i)
        connect(buttons_[i], &QAbstractButton::clicked, this, [this, i] { finish(Answer(i)); });
    // Leaving without choosing counts as Cancel, so the changes are neither saved nor dropped.
    connect(this, &DialogOverlay::dismissed, this, [this] { finish(Answer::Cancel); });
}

MaterialButton* SaveChangesDialog::button(Answer answer) const
{
    return buttons_[int(answer)];
}

void SaveChangesDialog::finish(Answer answer)
{
    if (!closeOnce())
        return;
    // Moved out of the member first: the callback then depends only on locals, even if it leads to
    // the dialog's destruction.
    const Done done = std::exchange(done_, nullptr);
    guard([&] { done(answer); });
}
