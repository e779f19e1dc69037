#include "Commands.h"
#include "Console.h"
#include "LayoutInput.h"
#include "layout/filling/FormFields.h"

#include <QDate>

namespace
{

QString kindOf(FormField::Kind kind)
{
    switch (kind) {
    case FormField::Kind::input:
        return QStringLiteral("saisie");
    case FormField::Kind::choice:
        return QStringLiteral("choix");
    case FormField::Kind::question:
        break;
    }
    return QStringLiteral("question");
}

} // namespace

namespace Commands
{

// One line for each thing the layout asks: its kind, its label (a choice's items after it), its
// default: « choix « Format » (RAW ; JPEG), par défaut « RAW » ». A layout that takes the date
// says so last.
ExitStatus values(const CliRequest& request)
{
    const FormFields asked = FormFields::of(LayoutInput::read(request.first, request.modelsFolder));
    for (const FormField& field : asked.fields) {
        QString line =
            kindOf(field.kind) + QStringLiteral(" « ") + field.label + QStringLiteral(" »");
        if (field.kind == FormField::Kind::choice)
            line += QStringLiteral(" (") + field.items.join(QStringLiteral(" ; ")) + u')';
        const QString fallback =
            field.kind == FormField::Kind::question ? QStringLiteral("oui") : field.fallback;
        line += fallback.isEmpty()
                    ? QStringLiteral(", sans valeur par défaut")
                    : QStringLiteral(", par défaut « ") + fallback + QStringLiteral(" »");
        Console::out(line);
    }
    if (asked.usesDate)
        Console::out(QStringLiteral("date du jour : ") +
                     QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                     QStringLiteral(" (--date pour une autre)"));
    return ExitStatus::done;
}

} // namespace Commands
