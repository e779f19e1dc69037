#pragma once

#include "widgets/DialogOverlay.h"

#include <QStringList>
#include <functional>
#include <optional>

class FloatingLabelField;
class MaterialButton;
class QLabel;

struct NameRequest {
    QString title;
    QString label;
    QString text;
    QString confirm;
    // For a name of the layout, what the repeats of the folders above it bind: while the field
    // holds a brace, the final name for today is shown under it, or why a variable is wrong.
    std::optional<QStringList> boundAbove = std::nullopt;
};

// The dialog that asks for one name, modal over the dimmed window. The confirm button gives
// back the field's text exactly as it stands (possibly empty); "Annuler", a click outside and
// Escape give back nothing. Each opening makes a fresh field, which does not take the focus.
// A name with a control character (a pasted newline, a tab) cannot be made on disk: while the
// field holds one, a message under it says so and the confirm button is disabled.
// For a name of the layout, a line under the field follows the typing while it holds a brace:
// « Nom final : Dupont - 2027 », or the first variable used wrongly and why.
class NameDialog : public DialogOverlay
{
    Q_OBJECT
public:
    using Done = std::function<void(const std::optional<QString>&)>;

    // Opens the dialog over `anchor`'s window and returns at once; `done` runs when it closes.
    static NameDialog* ask(QWidget* anchor, const NameRequest& request, Done done);

    FloatingLabelField* field() const { return field_; }
    QLabel* message() const { return message_; }
    QLabel* preview() const { return preview_; }
    MaterialButton* cancelButton() const { return cancel_; }
    MaterialButton* confirmButton() const { return confirm_; }

private:
    NameDialog(QWidget* window, const NameRequest& request, FloatingLabelField* field,
               QLabel* message, QLabel* preview, MaterialButton* cancel, MaterialButton* confirm,
               Done done);
    void checkName();
    void showPreview();
    void finish(const std::optional<QString>& result);

    FloatingLabelField* field_;
    QLabel* message_;
    QLabel* preview_;
    std::optional<QStringList> boundAbove_;
    MaterialButton* cancel_;
    MaterialButton* confirm_;
    Done done_;
};
