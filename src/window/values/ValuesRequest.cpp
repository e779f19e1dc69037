/*
 * Decides whether filling in a layout needs the form, and keeps the values given so that later
 * runs can go ahead without it. ask() tries the chosen folder alone, then the values kept in
 * given_, and opens the form when neither will do. The callbacks given to ask() pass through
 * remembered() on their way to the form, so the values are stored before the caller's continuation
 * runs. given_ and givenLine_ change together, followed by givenChanged(), and are dropped when
 * the document is replaced.
 */
#include "ValuesRequest.h"

#include "document/LayoutDocument.h"
#include "layout/filling/FilledLayout.h"
#include "layout/filling/FormFields.h"
#include "layout/filling/FrenchDate.h"
#include "layout/filling/RememberedValues.h"
#include "layout/plan/Destination.h"
#include "layout/plan/VolumeProbe.h"

namespace
{

// An answer that was not given counts as yes, and another value as the field's fallback, so a
// question left alone reads « Avec vidéos ? oui ».
QString lineOf(const FormFields& fields, const FillValues& values)
{
    QStringList parts;
    for (const FormField& field : fields.fields) {
        if (field.kind == FormField::Kind::question)
            parts << field.label + u' ' +
                         (values.answers.value(field.key, true) ? QStringLiteral("oui")
                                                                : QStringLiteral("non"));
        else
            parts << field.label + QStringLiteral(" = ") +
                         values.values.value(field.key, field.fallback);
    }
    if (fields.usesDate)
        parts << FrenchDate::longDate(values.date);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

ValuesRequest::ValuesRequest(QWidget& host, LayoutDocument& document, ChosenFolder chosenFolder,
                             ChosenTarget chosenTarget)
    : host_(host), document_(document), chosenFolder_(std::move(chosenFolder)),
      chosenTarget_(std::move(chosenTarget))
{
    // Another layout asks its own values.
    connect(&document_, &LayoutDocument::replaced, this, [this] {
        given_.reset();
        givenLine_.clear();
        emit givenChanged();
    });
}

void ValuesRequest::keep(const FillValues& given)
{
    // Saved under the document's file path, which is also what load() is given when given_ is
    // empty.
    RememberedValues::save(document_.filePath(), given);
    given_ = given;
    givenLine_ = lineOf(FormFields::of(folders()), given);
    emit givenChanged();
}

ValuesForm::Done ValuesRequest::remembered(ValuesForm::Done then)
{
    return [this, then = std::move(then)](const FillValues& given) {
        // Keeping comes first: `then` may already read given() and givenLine(). An empty `then` is
        // accepted, as change() passes one.
        keep(given);
        if (then)
            then(given);
    };
}

const Folders& ValuesRequest::folders() const
{
    return document_.folders();
}

void ValuesRequest::ask(const QString& goOnText, ValuesForm::Done then, ValuesForm::Done forTable)
{
    FillValues values;
    values.chosenDirectory = chosenFolder().value_or(QString());
    const FormFields fields = FormFields::of(folders());
    // A layout without a brace in its names fills in as written: it is not filled in twice.
    if (!fields.needsForm() &&
        (!fields.hasTokens || FilledLayout::fill(folders(), values).canRun())) {
        then(values);
        return;
    }
    FillValues start = given_ ? *given_ : RememberedValues::load(document_.filePath());
    // The kept values may hold the folder of an earlier run; the current one must replace it
    // before the fill is tried.
    start.chosenDirectory = values.chosenDirectory;
    if (given_ && FilledLayout::fill(folders(), start).canRun()) {
        then(start);
        return;
    }
    // remembered() returns a callable even for an empty function, so an absent forTable is passed
    // on empty rather than wrapped.
    askFields(fields, start, goOnText, remembered(std::move(then)),
              forTable ? remembered(std::move(forTable)) : ValuesForm::Done());
}

void ValuesRequest::change()
{
    FillValues start = given_ ? *given_ : RememberedValues::load(document_.filePath());
    start.chosenDirectory = chosenFolder().value_or(QString());
    askFields(FormFields::of(folders()), start, QStringLiteral("Valider"), remembered({}));
}

ValuesForm* ValuesRequest::askFields(const FormFields& fields, const FillValues& start,
                                     const QString& goOnText, ValuesForm::Done then,
                                     ValuesForm::Done forTable) const
{
    auto* form = ValuesForm::ask(&host_, folders(), fields, start, goOnText, std::move(then),
                                 std::move(forTable));
    if (const auto folder = chosenFolder())
        form->showDestination(
            Destination::resolve(chosenTarget_(), *folder, VolumeProbe::system()));
    // The form reads the layout as it stands: a change under it closes it, as « Annuler » does.
    QObject::connect(&document_, &LayoutDocument::changed, form, &ValuesForm::cancel);
    return form;
}
