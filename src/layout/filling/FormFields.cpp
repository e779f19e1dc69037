/*
 * Gathers what a layout asks for by walking its folders, the question of each before its name. A
 * name holding a brace is parsed, and its parts become fields, in the order met. The list of bound
 * names travels with the walk: a folder's name returns it with its own repeats added, and file
 * names only read it.
 */
#include "FormFields.h"

#include "NameTemplate.h"
#include "layout/base/FoldedText.h"
#include "tree/TreeWalk.h"

#include <QSet>

namespace
{

class Collector
{
public:
    FormFields found;

    // `bound`: the names bound by repeats above, which hide the date's keywords.
    QStringList visitName(const std::string& name, const QStringList& bound)
    {
        if (NameTemplate::isPlain(name))
            return bound;
        found.hasTokens = true;
        const NameTemplate parsed = NameTemplate::parse(QString::fromStdString(name));
        // The name's own repeats count before any part is looked at, so a token standing left of
        // its repeat is hidden too.
        QStringList inside = bound + parsed.bindings();
        for (const NamePart& part : parsed.parts())
            visitPart(part, inside);
        return inside;
    }

    void visitQuestion(const std::string& question)
    {
        if (question.empty())
            return;
        FormField field;
        field.kind = FormField::Kind::question;
        field.label = QString::fromStdString(question).trimmed();
        add(std::move(field));
    }

private:
    void visitPart(const NamePart& part, const QStringList& bound)
    {
        switch (part.kind) {
        case NamePart::Kind::variable: {
            const bool dated = part.text != u"parent" && part.text != u"suivant";
            // A bound `mois` also gives the month's name: « {mois=09..06} {mois nom} » needs no
            // date.
            const bool monthBound = part.text.startsWith(u"mois") && bound.contains(u"mois");
            if (dated && !monthBound && !bound.contains(part.text))
                found.usesDate = true;
            break;
        }
        case NamePart::Kind::dateFormat:
            found.usesDate = true;
            break;
        case NamePart::Kind::input:
        case NamePart::Kind::choice: {
            FormField field;
            field.kind = part.kind == NamePart::Kind::input ? FormField::Kind::input
                                                            : FormField::Kind::choice;
            field.label = part.text;
            field.items = part.items;
            // `items[0]` exists: a choice left without items is parsed as an error part, never as
            // a choice.
            field.fallback = part.kind == NamePart::Kind::input ? part.fallback : part.items[0];
            add(std::move(field));
            break;
        }
        default:
            break;
        }
    }

    void add(FormField field)
    {
        field.key = FoldedText::fold(field.label);
        // The first use of a label decides its kind, default and items; later ones are dropped, as
        // is a label that folds to nothing.
        if (!field.key.isEmpty() && !keys_.contains(field.key)) {
            keys_.insert(field.key);
            found.fields.push_back(std::move(field));
        }
    }

    QSet<QString> keys_;
};

} // namespace

FormFields FormFields::of(const Folders& roots)
{
    Collector collector;
    walkTree(
        roots, QStringList(),
        [&collector](const QStringList& bound, const FolderStructure& folder, std::size_t) {
            collector.visitQuestion(folder.question);
            return collector.visitName(folder.name, bound);
        },
        [&collector](const QStringList& bound, const FolderStructure& folder, std::size_t index) {
            collector.visitName(folder.files[index], bound);
        });
    return std::move(collector.found);
}
