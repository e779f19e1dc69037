#include "ValuesRequest.h"

#include "document/LayoutDocument.h"
#include "layout/filling/FilledLayout.h"
#include "layout/filling/FormFields.h"
#include "layout/filling/RememberedValues.h"
#include "layout/plan/Destination.h"
#include "layout/plan/VolumeProbe.h"

ValuesRequest::ValuesRequest(QWidget& host, LayoutDocument& document, ChosenFolder chosenFolder,
                             ChosenTarget chosenTarget)
    : host_(host), document_(document), chosenFolder_(std::move(chosenFolder)),
      chosenTarget_(std::move(chosenTarget))
{
}

const Folders& ValuesRequest::folders() const
{
    return document_.folders();
}

void ValuesRequest::ask(const QString& goOnText, ValuesForm::Done then,
                        ValuesForm::Done forTable) const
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
    const QString path = document_.filePath();
    FillValues start = RememberedValues::load(path);
    start.chosenDirectory = values.chosenDirectory;
    const auto remembered = [path](ValuesForm::Done then) {
        return [path, then = std::move(then)](const FillValues& given) {
            RememberedValues::save(path, given);
            then(given);
        };
    };
    askFields(fields, start, goOnText, remembered(std::move(then)),
              forTable ? remembered(std::move(forTable)) : ValuesForm::Done());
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
