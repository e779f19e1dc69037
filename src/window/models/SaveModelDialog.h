#pragma once

#include "widgets/DialogOverlay.h"

#include <functional>

class FloatingLabelField;
class MaterialButton;
class QLabel;

// What a layout is saved in the library as.
struct ModelRequest {
    QString name;
    QString description;
    QString category; // empty: none
};

// « Enregistrer comme modèle », modal over the dimmed window: the model's name, its one-line
// description and its category (the existing ones offered as it is typed), and the folder it
// goes to. A name or a category
// that cannot be a file's shows why under the fields and keeps « Enregistrer » disabled.
// « Enregistrer », or Enter while it is enabled, gives back what was typed; « Annuler », a click
// outside and Escape give back nothing.
class SaveModelDialog : public DialogOverlay
{
    Q_OBJECT
public:
    using Done = std::function<void(const ModelRequest&)>;
    static inline const QString title = QStringLiteral("Enregistrer comme modèle");

    // Opens over `anchor`'s window, filled from `start`, and returns at once; `done` runs only
    // on « Enregistrer ».
    static SaveModelDialog* ask(QWidget* anchor, const ModelRequest& start,
                                const QStringList& categories, const QString& folder, Done done);

    FloatingLabelField* nameField() const { return name_; }
    FloatingLabelField* descriptionField() const { return description_; }
    FloatingLabelField* categoryField() const { return category_; }
    QLabel* message() const { return message_; }
    MaterialButton* saveButton() const { return save_; }
    MaterialButton* cancelButton() const { return cancel_; }

protected:
private:
    SaveModelDialog(QWidget* window, QWidget* content, MaterialButton* cancel, MaterialButton* save,
                    Done done);
    QWidget* makeFields(const ModelRequest& start, const QStringList& categories,
                        const QString& folder);
    void check();
    void finish(bool save);

    FloatingLabelField* name_ = nullptr;
    FloatingLabelField* description_ = nullptr;
    FloatingLabelField* category_ = nullptr;
    QLabel* message_ = nullptr;
    MaterialButton* cancel_;
    MaterialButton* save_;
    Done done_;
};
