#include "NamePreview.h"

#include "FilledLayout.h"
#include "NameTemplate.h"

namespace
{

QString escaped(QString text)
{
    return text.replace(u'{', QStringLiteral("{{")).replace(u'}', QStringLiteral("}}"));
}

// A token whose value the name alone cannot tell: the folder above, the disk, or a repeat above
// that binds it, unless the name binds it again itself.
bool needsMore(const NamePart& part, const QStringList& boundAbove, const QStringList& boundHere)
{
    if (part.kind == NamePart::Kind::next)
        return true;
    if (part.kind != NamePart::Kind::variable)
        return false;
    const QString bound = part.text == u"mois nom" ? QStringLiteral("mois") : part.text;
    return part.text == u"parent" || (boundAbove.contains(bound) && !boundHere.contains(bound));
}

// `name` written again with each repeat down to one value, its first or its last, and what a
// name alone cannot fill in escaped. A repeat that binds keeps its binding and runs over that
// value twice (« {mois=09;09} »): a list of one item would be no repeat at all. Another is only
// its value: sixty repeats twice over would make more names than a fill makes.
QString narrowed(const NameTemplate& parsed, bool last, const QStringList& boundAbove)
{
    const QStringList boundHere = parsed.bindings();
    QString name;
    for (const NamePart& part : parsed.parts()) {
        if (part.kind == NamePart::Kind::text) {
            name += escaped(part.text);
        } else if (needsMore(part, boundAbove, boundHere)) {
            name += escaped(part.token);
        } else if (part.kind == NamePart::Kind::repeat) {
            const QString& value = last ? part.items.constLast() : part.items.constFirst();
            if (part.binding.isEmpty())
                name += escaped(value);
            else
                name += u'{' + part.binding + u'=' + value + u';' + value + u'}';
        } else {
            name += part.token;
        }
    }
    return name;
}

// The first and the last final name (one only when the name is not repeated).
QStringList firstAndLast(const NameTemplate& parsed, const QDate& date,
                         const QStringList& boundAbove)
{
    const bool repeated = parsed.copies() > 1;
    Folders roots;
    for (const bool last : {false, true})
        if (!last || repeated)
            roots.push_back(std::make_unique<FolderStructure>(
                narrowed(parsed, last, boundAbove).toStdString()));
    FillValues values;
    values.date = date;
    const FilledLayout filled = FilledLayout::fill(roots, values);
    // Twenty repeats that bind, twice over each, still make too many names: they stay as written.
    const Folders& made = filled.isTooLarge() ? roots : filled.roots();
    QStringList names{QString::fromStdString(made.front()->name)};
    if (repeated)
        names << QString::fromStdString(made.back()->name);
    return names;
}

} // namespace

namespace NamePreview
{

QString line(QStringView name, const QDate& date, const QStringList& boundAbove)
{
    const NameTemplate parsed = NameTemplate::parse(name);
    const QStringList names = firstAndLast(parsed, date, boundAbove);
    if (names.size() == 1)
        return QStringLiteral("Nom final : ") + names.front();
    return QStringLiteral("Noms finaux : %1 … %2 (×%3)")
        .arg(names.front(), names.back(), parsed.copiesText());
}

} // namespace NamePreview
