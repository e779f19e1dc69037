/*
 * Turns --date and each --valeur into the values that fill a layout, then fills it. The layout's
 * own form fields decide which labels are accepted and whether a text is kept as it is or read as
 * yes or no. Options that cannot be used throw UsageError before the filling starts; a filled
 * layout that cannot run has its reasons told on standard error, then InputError carries the
 * caller's closing sentence.
 */
#include "RunValues.h"

#include "Console.h"
#include "UsageError.h"
#include "layout/base/FoldedText.h"
#include "layout/base/FrenchText.h"
#include "layout/base/Limits.h"
#include "layout/base/YesNo.h"
#include "layout/filling/FormFields.h"

#include <QDir>

namespace
{

QDate dateOf(const QString& text)
{
    if (text.isEmpty())
        return QDate::currentDate();
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw UsageError(QStringLiteral("--date attend une date AAAA-MM-JJ : « %1 »").arg(text));
    // A valid QDate can still lie before year 1, hence this second test.
    if (date.year() < 1)
        throw UsageError(
            QStringLiteral("--date attend une année à partir de l'an 1 : « %1 »").arg(text));
    return date;
}

FillValues valuesFor(const Folders& roots, const CliRequest& request)
{
    FillValues values;
    values.date = dateOf(request.date);
    values.chosenDirectory = request.second;
    const FormFields asked = FormFields::of(roots);
    for (const QString& given : request.values) {
        // The first « = » splits, so a text may hold others: « Code=a=b » gives the label « Code »
        // and the text « a=b ». « Code= » gives an empty text, which is not refused here.
        const qsizetype at = given.indexOf(u'=');
        if (at < 0)
            throw UsageError(QStringLiteral("--valeur attend Libellé=texte : « %1 »").arg(given));
        // Folded so that it can be compared with the keys of the form fields; messages quote the
        // label as typed.
        const QString key = FoldedText::fold(given.left(at));
        const QString text = given.mid(at + 1);
        const auto field = std::find_if(asked.fields.begin(), asked.fields.end(),
                                        [&key](const FormField& f) { return f.key == key; });
        // A mistyped label stops the run instead of being silently ignored.
        if (field == asked.fields.end())
            throw UsageError(
                QStringLiteral("--valeur : le modèle ne demande pas « %1 »").arg(given.left(at)));
        if (field->kind != FormField::Kind::question) {
            values.values.insert(key, text);
        } else if (const auto answer = YesNo::parse(text)) {
            values.answers.insert(key, *answer);
        } else {
            throw UsageError(
                QStringLiteral("--valeur : « %1 » se répond par oui ou non").arg(field->label));
        }
    }
    return values;
}

// Each missing label and each name that cannot be made, a line each on standard error.
void tellRefusal(const FilledLayout& filled, const QString& folder)
{
    if (filled.isTooLarge())
        Console::err(QStringLiteral("Modèle refusé : il ferait plus de %1 éléments")
                         .arg(FrenchText::number(Limits::maxFilledItems)));
    for (const QString& label : filled.missingLabels())
        Console::err(QStringLiteral("Valeur manquante : « %1 » (--valeur \"%1=…\")").arg(label));
    // Missing values are skipped here, as their labels have just been told above.
    for (const FillError& error : filled.errors())
        if (error.problem.kind != NameProblem::Kind::missingValue)
            Console::err(
                QStringLiteral("Nom impossible : %1 — %2")
                    .arg(QDir::toNativeSeparators(folder + u'/' + error.path), error.reason()));
}

} // namespace

namespace RunValues
{

FilledLayout filled(const Folders& roots, const CliRequest& request, const QString& outcome)
{
    FilledLayout filled = FilledLayout::fill(roots, values(roots, request));
    if (!filled.canRun()) {
        tellRefusal(filled, request.second);
        throw InputError(outcome);
    }
    return filled;
}

FillValues values(const Folders& roots, const CliRequest& request)
{
    return valuesFor(roots, request);
}

} // namespace RunValues
