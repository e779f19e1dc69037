#pragma once

#include "ValuesForm.h"
#include "tree/FolderStructure.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class LayoutDocument;
class QWidget;
struct FormFields;

// Asking for the values that the layout being edited is filled in with: the form « Valeurs du
// modèle » over `host`, started from the values last given for this layout and the chosen
// folder, which remembers what is given; the form closes, as « Annuler » does, when the layout
// changes under it. The page and the comparison both ask through it, so neither needs the other.
// Values once given serve every run, check and comparison of the layout without asking again,
// until the layout is replaced or they are changed (change()); the form asks only when they no
// longer fill the layout in cleanly. The form's preview marks the names that the chosen folder's
// destination refuses.
class ValuesRequest : public QObject
{
    Q_OBJECT
public:
    using ChosenFolder = std::function<std::optional<QString>()>;
    // The word of the destination chosen beside the folder: « auto », « onedrive », …
    using ChosenTarget = std::function<QString()>;

    ValuesRequest(QWidget& host, LayoutDocument& document, ChosenFolder chosenFolder,
                  ChosenTarget chosenTarget);

    QWidget& host() const { return host_; }
    LayoutDocument& document() const { return document_; }
    const Folders& folders() const;
    std::optional<QString> chosenFolder() const { return chosenFolder_(); }
    const std::optional<FillValues>& given() const { return given_; }
    // The values given, in a line: « Client = Dupont · Avec vidéos ? non · 31 août 2027 ».
    QString givenLine() const { return givenLine_; }

    // Runs `then` with the values: at once, with today's date, when the layout asks nothing and
    // fills in cleanly; otherwise once the form is gone on with its `goOnText` button. A cancelled
    // form runs nothing. `forTable`, when given, is offered on the form as « Créer pour une
    // liste… ».
    void ask(const QString& goOnText, ValuesForm::Done then, ValuesForm::Done forTable = {});
    // The form for `fields` only, its fields filled from `start`.
    ValuesForm* askFields(const FormFields& fields, const FillValues& start,
                          const QString& goOnText, ValuesForm::Done then,
                          ValuesForm::Done forTable = {}) const;
    // The form on the values given, to change them; nothing else follows.
    void change();

signals:
    void givenChanged();

private:
    QWidget& host_;
    LayoutDocument& document_;
    void keep(const FillValues& given);
    ValuesForm::Done remembered(ValuesForm::Done then);

    ChosenFolder chosenFolder_;
    std::optional<FillValues> given_;
    QString givenLine_;
    ChosenTarget chosenTarget_;
};
