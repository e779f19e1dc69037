#pragma once

#include "widgets/DialogOverlay.h"

#include <functional>

class MaterialButton;

// A question with one action and « Annuler », over the dimmed window.
class ConfirmDialog : public DialogOverlay
{
    Q_OBJECT
public:
    // Opens over `anchor`'s window and returns at once; `confirmed` runs only if the action
    // button is pressed.
    static ConfirmDialog* ask(QWidget* anchor, const QString& title, const QString& text,
                              const QString& action, std::function<void()> confirmed);
    // The same with `keep` instead of « Annuler », where « Annuler » would read as the action.
    static ConfirmDialog* ask(QWidget* anchor, const QString& title, const QString& text,
                              const QString& action, const QString& keep,
                              std::function<void()> confirmed);

    MaterialButton* actionButton() const { return action_; }
    MaterialButton* cancelButton() const { return cancel_; }

private:
    ConfirmDialog(QWidget* window, const QString& title, QWidget* content, MaterialButton* cancel,
                  MaterialButton* action, std::function<void()> confirmed);
    void finish(bool confirmed);

    MaterialButton* cancel_;
    MaterialButton* action_;
    std::function<void()> confirmed_;
};
