#pragma once

#include "PreviewFill.h"
#include "layout/filling/FillValues.h"
#include "layout/filling/FilledLayout.h"
#include "layout/filling/FormFields.h"
#include "widgets/DialogOverlay.h"

#include <QDate>
#include <functional>
#include <vector>

class FilledTreeModel;
struct Destination;
class LinkButton;
class MaterialButton;
class QAbstractButton;
class QDateEdit;
class QLabel;
class QTreeView;

// The form of the values a layout asks before a check or a run, modal over the dimmed window:
// one field per label in the order of first use (a text for an input, a list for a choice, a
// tick box for each question of optional folders), the date of the run when the names take it,
// and the tree filled in, refilled at every keystroke (PreviewFill: on a worker for a large
// layout, the go-on button disabled until the fill of the latest values ends), its first rows
// shown (FilledTreeModel::maxRows) and its whole count. A name that cannot be made
// shows in red with its reason and keeps the go-on button disabled; braces that hold no variable
// are told of, not refused. The go-on button, or Enter while it is enabled, gives back the
// values; « Annuler », a click outside and Escape give back nothing. Before a run, the button
// « Créer pour une liste… » closes the form and gives back its values for a table's rows to
// start from.
class ValuesForm : public DialogOverlay
{
    Q_OBJECT
public:
    using Done = std::function<void(const FillValues&)>;
    static inline const QString title = QStringLiteral("Valeurs du modèle");

    // Opens over `anchor`'s window, its fields filled from `start` (else with the layout's
    // defaults), and returns at once; `done` runs only on go-on. The form fills a copy of
    // `roots` taken now.
    // `forTable`, when given, adds « Créer pour une liste… », which runs it instead of `done`.
    static ValuesForm* ask(QWidget* anchor, const Folders& roots, const FormFields& fields,
                           const FillValues& start, const QString& goOnText, Done done,
                           Done forTable = {});

    // The values as the form stands; those of `start` that no field asks for (a label that a
    // folder's name gives) as they came.
    FillValues values() const;
    // Closes the form as « Annuler » does.
    void cancel();
    // « Destination : OneDrive — Entreprise (synchronisé) » above the preview, which then marks
    // the names the destination refuses.
    void showDestination(const Destination& destination);

    MaterialButton* goOnButton() const { return goOn_; }
    MaterialButton* cancelButton() const { return cancel_; }
    QTreeView* preview() const { return preview_; }
    const FilledTreeModel& previewModel() const { return *model_; }
    QLabel* countLine() const { return count_; }
    QLabel* errorLine() const { return errors_; }
    QLabel* warningLine() const { return warnings_; }
    QLabel* dateLine() const { return dateLine_; }
    QLabel* destinationLine() const { return destinationLine_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    ValuesForm(QWidget* window, const Folders& roots, const FormFields& fields,
               const FillValues& start, QWidget* content, const QList<QAbstractButton*>& buttons,
               MaterialButton* cancel, MaterialButton* goOn, Done done);
    QWidget* makeFields(const FormFields& fields, const FillValues& start);
    QWidget* makeField(const FormField& field, const FillValues& start);
    QWidget* makeDate();
    QWidget* makePreview();
    void showDate();
    void refill();
    void showFill(PreviewFill::Result result);
    void showNotes();
    void applyTheme();
    // Runs `then`, if any, with the values, once the form is closed.
    void finish(Done then);

    FillValues start_;
    QDate date_;
    // Each field writes its value, or its answer, into the values.
    std::vector<std::function<void(FillValues&)>> readers_;
    FilledTreeModel* model_;
    PreviewFill* fill_;
    QTreeView* preview_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* errors_ = nullptr;
    QLabel* warnings_ = nullptr;
    QLabel* dateLine_ = nullptr;
    QLabel* destinationLine_ = nullptr;
    LinkButton* changeDate_ = nullptr;
    QDateEdit* dateEdit_ = nullptr;
    MaterialButton* cancel_;
    MaterialButton* goOn_;
    Done done_;
};
