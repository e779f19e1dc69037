#include "NamePreview.h"

#include "FilledLayout.h"
#include "NameTemplate.h"

namespace
{

QString escaped(QString text)
{
    return text.replace(u'{', QStringLiteral("{{")).replace(u'}', QStringLiteral("}}"));
}

bool needsMore(const NamePart& part)
{
    return part.kind == NamePart::Kind::next ||
           (part.kind == NamePart::Kind::variable && part.text == u"parent");
}

// `name` written again with each repeat down to one value, its first or its last, and what a
// name alone cannot fill in escaped. A repeat keeps its binding and runs over that value twice
// (« {mois=09;09} »): a list of one item would be no repeat at all.
QString narrowed(const NameTemplate& parsed, bool last)
{
    QString name;
    for (const NamePart& part : parsed.parts()) {
        if (part.kind == NamePart::Kind::text) {
            name += escaped(part.text);
        } else if (needsMore(part)) {
            name += escaped(part.token);
        } else if (part.kind == NamePart::Kind::repeat) {
            const QString& value = last ? part.items.constLast() : part.items.constFirst();
            const QString bound = part.binding.isEmpty() ? QString() : part.binding + u'=';
            name += u'{' + bound + value + u';' + value + u'}';
        } else {
            name += part.token;
        }
    }
    return name;
}

QStringList firstAndLastOf(const NameTemplate& parsed, const QDate& date)
{
    const bool repeated = parsed.copies() > 1;
    Folders roots;
    for (const bool last : {false, true})
        if (!last || repeated)
            roots.push_back(
                std::make_unique<FolderStructure>(narrowed(parsed, last).toStdString()));
    FillValues values;
    values.date = date;
    const FilledLayout filled = FilledLayout::fill(roots, values);
    QStringList names{QString::fromStdString(filled.roots().front()->name)};
    if (repeated)
        names << QString::fromStdString(filled.roots().back()->name);
    return names;
}

} // namespace

namespace NamePreview
{

QStringList firstAndLast(QStringView name, const QDate& date)
{
    return firstAndLastOf(NameTemplate::parse(name), date);
}

QString line(QStringView name, const QDate& date)
{
    const NameTemplate parsed = NameTemplate::parse(name);
    const QStringList names = firstAndLastOf(parsed, date);
    if (names.size() == 1)
        return QStringLiteral("Nom final : ") + names.front();
    return QStringLiteral("Noms finaux : %1 … %2 (×%3)")
        .arg(names.front(), names.back())
        .arg(parsed.copies());
}

} // namespace NamePreview
