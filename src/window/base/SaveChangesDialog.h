#pragma once

#include "widgets/DialogOverlay.h"

#include <functional>

class MaterialButton;

// Asks, over the dimmed window, what to do with unsaved changes before they would be lost.
class SaveChangesDialog : public DialogOverlay
{
    Q_OBJECT
public:
    enum class Answer { Save, Discard, Cancel };
    using Done = std::function<void(Answer)>;

    // Opens the dialog over `anchor`'s window and returns at once; `done` runs when it closes.
    static SaveChangesDialog* ask(QWidget* anchor, const QString& layoutName, Done done);

    MaterialButton* button(Answer answer) const;

private:
    SaveChangesDialog(QWidget* window, QWidget* content, const QList<MaterialButton*>& buttons,
                      Done done);
    void finish(Answer answer);

    QList<MaterialButton*> buttons_; // in the order of Answer
    Done done_;
};
