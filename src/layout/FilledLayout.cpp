/*
 * Turns a layout of name templates into the concrete tree of folders and files for one set of
 * values. FilledLayout::fill() hands walkTree() two callbacks, and the walk carries down, for each
 * source folder, the list of filled copies made from it. A name with repeats yields several
 * copies, each with the scope holding its bindings, so that deeper names can refer to them. Along
 * the way the result also collects where each item came from, notes on troubled names, labels
 * without a value and whether the size limit was passed.
 */
#include "FilledLayout.h"

#include "FoldedText.h"
#include "FrenchDate.h"
#include "Limits.h"
#include "NameTemplate.h"
#include "OutsideNames.h"
#include "tree/TreeWalk.h"
#include "tree/WindowsNames.h"

#include <QDir>
#include <deque>
#include <unordered_map>

namespace
{

// A value a repeat binds for the names below it, in a chain up to the roots.
struct Scope {
    const Scope* up;
    QString name;
    QString value;
    int month; // 0 unless the repeat runs over months
};

// One filled-in copy of a folder, or the chosen directory (no folder) that the roots go in.
struct Copy {
    FolderStructure* folder;
    // Points into the parents' own Copies vector, which must neither go away nor be resized while
    // the copies below are in use. Null for the chosen directory.
    const Copy* up;
    const Scope* scope;
};
using Copies = std::vector<Copy>;

// One result of fillName(). The scope goes on to the copy made from it, which is how a folder's
// bindings reach the names inside.
struct FilledName {
    std::string name;
    const Scope* scope;
    FillNote note;
};

const Scope* boundIn(const Scope* scope, const QString& name)
{
    // The innermost binding wins when the same name is bound twice; null means it is bound nowhere
    // up the chain.
    while (scope && scope->name != name)
        scope = scope->up;
    return scope;
}

QString lastComponent(const QString& name)
{
    // Without a separator both searches give -1 and the whole name is kept; "2024/Ventes" gives
    // "Ventes".
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(slash + 1);
}

bool isDigits(QStringView text)
{
    // Nine digits at most keep the number below one billion, so that adding one cannot overflow.
    // "1234567890" is therefore not taken for a number.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// Fills in the layout along the one walk: each folder is filled in once for every copy of its
// parent, its files once for every copy of the folder.
class Filler
{
public:
    Filler(FilledLayout& out, const FillValues& values)
        : out_(out), values_(values), root_{nullptr, nullptr, nullptr}
    {
    }

    const Copy& root() const { return root_; }
    WalkStep<Copies> enterFolder(const Copies& parents, const FolderStructure& folder);
    void addFile(const Copies& parents, const FolderStructure& folder, std::size_t index);

private:
    void fillName(const std::string& written, const Copy& parent, std::vector<FilledName>& out);
    QString valueOf(const NamePart& part, const Scope* scope, const Copy& parent, FillNote& note);
    QString variable(const NamePart& part, const Scope* scope, const Copy& parent);
    QString given(const NamePart& part, FillNote& note);
    QString nextNumber(const Copy& parent, const QString& before, const QString& after, int width);
    void checkFinal(const QString& name, FillNote& note) const;
    void keep(const ItemKey& filled, const Copy& parent, const FilledName& name);
    QString pathOf(const Copy& copy) const;
    QString relativePathOf(const Copy& copy) const;
    const NameTemplate& parsed(const std::string& written);
    bool counted(std::size_t more);

    FilledLayout& out_;
    const FillValues& values_;
    Copy root_;
    // A deque, because scopes point at one another and adding at its end does not move the earlier
    // ones, as a growing vector would.
    std::deque<Scope> scopes_;
    // Parsed templates by written name: a name is filled once per parent copy but parsed once.
    // References into the map survive later insertions, which fillName() relies on while it holds
    // one.
    std::unordered_map<std::string, NameTemplate> parsed_;
    QHash<QString, QStringList> diskNames_;
    // Scratch list shared by enterFolder() and addFile(); cleared before each fillName(), which
    // only appends.
    std::vector<FilledName> names_;
    qint64 count_ = 0;
};

WalkStep<Copies> Filler::enterFolder(const Copies& parents, const FolderStructure& folder)
{
    // Answers are looked up by the folded question. One without an answer counts as yes, and a no
    // skips the folder with all it contains.
    if (!folder.question.empty() &&
        !values_.answers.value(FoldedText::fold(QString::fromStdString(folder.question)), true))
        return {{}, WalkNext::skip};
    Copies copies;
    for (const Copy& parent : parents) {
        names_.clear();
        fillName(folder.name, parent, names_);
        // Counted before anything is added, so the batch that passes the limit leaves no item in
        // the tree.
        if (!counted(names_.size()))
            return {{}, WalkNext::stop};
        Folders& siblings = parent.folder ? parent.folder->subfolders : out_.roots_;
        for (FilledName& name : names_) {
            // Each folder is held by its own pointer, so this reference stays good when the
            // siblings grow. Copies and origins_ both depend on that address.
            FolderStructure& made =
                *siblings.emplace_back(std::make_unique<FolderStructure>(std::move(name.name)));
            out_.origins_.insert(&made, {&folder, {}});
            keep(ItemKey::ofFolder(made), parent, name);
            copies.push_back({&made, &parent, name.scope});
        }
    }
    return {std::move(copies), WalkNext::inside};
}

void Filler::addFile(const Copies& parents, const FolderStructure& folder, std::size_t index)
{
    for (const Copy& parent : parents) {
        names_.clear();
        fillName(folder.files[index], parent, names_);
        if (!counted(names_.size()))
            return;
        // Runs parallel to the copy's files: entry i is the index, in the source folder, of the
        // name that gave file i. Both lists must grow together, since sourceOf() reads one with an
        // index into the other. The reference holds through the loop because keep() does not touch
        // origins_.
        std::vector<std::size_t>& sources = out_.origins_[parent.folder].files;
        for (FilledName& name : names_) {
            parent.folder->files.push_back(std::move(name.name));
            sources.push_back(index);
            keep(ItemKey::ofFile(*parent.folder, qsizetype(parent.folder->files.size() - 1)),
                 parent, name);
        }
    }
}

bool Filler::counted(std::size_t more)
{
    count_ += qint64(more);
    // The count only grows, so once the limit is passed later calls fail too. addFile() has no way
    // to stop the walk itself; the next enterFolder() does it.
    if (count_ > Limits::maxFilledItems)
        out_.tooLarge_ = true;
    return !out_.tooLarge_;
}

void Filler::keep(const ItemKey& filled, const Copy& parent, const FilledName& name)
{
    // A name without trouble gets no entry, so noteOf() answers null for it.
    if (name.note.error.isEmpty() && name.note.unknownTokens.isEmpty())
        return;
    out_.notes_.insert(filled, name.note);
    if (!name.note.error.isEmpty()) {
        const QString above = relativePathOf(parent);
        // The name is read back from the filled tree because the callers have already moved it out
        // of `name`.
        out_.errors_.push_back(
            {filled,
             (above.isEmpty() ? QString() : above + u'/') +
                 QString::fromStdString(filled.isFolder()
                                            ? filled.folder->name
                                            : filled.folder->files[std::size_t(filled.file)]),
             name.note.error});
    }
}

const NameTemplate& Filler::parsed(const std::string& written)
{
    auto found = parsed_.find(written);
    if (found == parsed_.end())
        found =
            parsed_.emplace(written, NameTemplate::parse(QString::fromStdString(written))).first;
    return found->second;
}

// One name for every value of its repeats, the first repeat turning slowest.
void Filler::fillName(const std::string& written, const Copy& parent, std::vector<FilledName>& out)
{
    // A plain name is copied as written and takes its parent's scope, without a note or a call to
    // checkFinal().
    if (NameTemplate::isPlain(written)) {
        out.push_back({written, parent.scope, {}});
        return;
    }
    const NameTemplate& name = parsed(written);
    std::vector<const NamePart*> repeats;
    for (const NamePart& part : name.parts())
        if (part.kind == NamePart::Kind::repeat)
            repeats.push_back(&part);
    // The current item of each repeat, worked like an odometer. Repeats of 2 and 3 items give six
    // names: (0,0), (0,1), (0,2), (1,0), (1,1), (1,2). Each repeat must have at least one item.
    std::vector<qsizetype> at(repeats.size(), 0);
    for (;;) {
        // All the bindings of this pass are made before any text is put together, so a reference
        // may stand before the repeat that binds it. Each pass starts again from the parent's
        // scope, which keeps the values of one name out of the next.
        const Scope* scope = parent.scope;
        for (std::size_t r = 0; r < repeats.size(); ++r) {
            const NamePart& repeat = *repeats[r];
            if (!repeat.binding.isEmpty())
                scope = &scopes_.emplace_back(
                    Scope{scope, repeat.binding, repeat.items[at[r]],
                          repeat.months.empty() ? 0 : repeat.months[std::size_t(at[r])]});
        }
        FillNote note;
        QString text;
        const NamePart* next = nullptr;
        qsizetype nextAt = 0;
        std::size_t r = 0;
        for (const NamePart& part : name.parts()) {
            if (part.kind == NamePart::Kind::text) {
                text += part.text;
            } else if (part.kind == NamePart::Kind::repeat) {
                // Advances r in step with the repeats gathered above, which are in the same order
                // as the parts.
                text += part.items[at[r++]];
            } else if (part.kind == NamePart::Kind::next && !next) {
                // The number depends on the text on both sides of it, so only its position is kept
                // until the rest is complete. A second such part goes to valueOf(), which leaves
                // its token in place as unknown.
                next = &part;
                nextAt = text.size();
            } else {
                text += valueOf(part, scope, parent, note);
            }
        }
        if (next)
            text.insert(nextAt,
                        nextNumber(parent, text.left(nextAt), text.mid(nextAt), next->width));
        if (name.hasTokens())
            checkFinal(text, note);
        out.push_back({text.toStdString(), scope, std::move(note)});

        std::size_t turning = repeats.size();
        // Moves the last repeat on; one that reaches its end returns to 0 and carries to the
        // repeat before it. A carry past the first means every combination is done, and a name
        // without repeats ends here after one pass.
        while (turning > 0 && ++at[turning - 1] == repeats[turning - 1]->items.size())
            at[--turning] = 0;
        if (turning == 0)
            return;
    }
}

QString Filler::valueOf(const NamePart& part, const Scope* scope, const Copy& parent,
                        FillNote& note)
{
    switch (part.kind) {
    case NamePart::Kind::variable: {
        const QString value = variable(part, scope, parent);
        return part.capital ? FrenchDate::upperFirst(value) : value;
    }
    case NamePart::Kind::reference:
        if (const Scope* bound = boundIn(scope, part.text))
            return part.capital ? FrenchDate::upperFirst(bound->value) : bound->value;
        // An unbound reference is noted as unknown rather than as an error, and its token stays
        // visible in the name.
        note.unknownTokens << part.token;
        return part.token;
    case NamePart::Kind::dateFormat:
        return FrenchDate::format(values_.date, part.text);
    case NamePart::Kind::input:
    case NamePart::Kind::choice:
        return given(part, note);
    case NamePart::Kind::error:
        // For a part of this kind, fallback holds the explanation. The first error found in a name
        // is the one kept.
        if (note.error.isEmpty())
            note.error = part.token + QStringLiteral(" : ") + part.fallback;
        return part.token;
    default:
        note.unknownTokens << part.token;
        return part.token;
    }
}

QString Filler::variable(const NamePart& part, const Scope* scope, const Copy& parent)
{
    const QDate& date = values_.date;
    if (part.text == u"parent")
        return lastComponent(parent.folder ? QString::fromStdString(parent.folder->name)
                                           : QDir(values_.chosenDirectory).dirName());
    if (part.text == u"mois nom") {
        // Follows a repeat over months bound as "mois": with its month at 9 the name is that of
        // September, whatever the date. A "mois" bound to other values has month 0 and falls back
        // to the date.
        const Scope* month = boundIn(scope, QStringLiteral("mois"));
        return FrenchDate::monthName(month && month->month ? month->month : date.month());
    }
    // Has to come before the date variables, so that a bound "annee" or "mois" replaces the one
    // from the date.
    if (const Scope* bound = boundIn(scope, part.text))
        return bound->value;
    if (part.text == u"annee")
        return QString::number(date.year());
    if (part.text == u"mois")
        return QString::number(date.month()).rightJustified(2, u'0');
    if (part.text == u"jour")
        return QString::number(date.day()).rightJustified(2, u'0');
    if (part.text == u"jour nom")
        return FrenchDate::dayName(date.dayOfWeek());
    if (part.text == u"semaine")
        return FrenchDate::week(date);
    if (part.text == u"trimestre")
        return FrenchDate::quarter(date);
    // Reached by whatever name was not matched above, so a new variable needs its test before this
    // line.
    return FrenchDate::schoolYear(date);
}

// What the form or the console gave for a label, else its default. A value is one name: a
// separator in it would make folders the layout does not have.
QString Filler::given(const NamePart& part, FillNote& note)
{
    QString value = values_.values.value(part.key);
    // An empty value counts as not given. A choice falls back on its first item, and value(0)
    // gives an empty string if there is none.
    if (value.isEmpty())
        value = part.kind == NamePart::Kind::input ? part.fallback : part.items.value(0);
    if (value.isEmpty()) {
        // The label is listed once however many names ask for it, while each of those names gets
        // its own error.
        if (!out_.missingLabels_.contains(part.text))
            out_.missingLabels_ << part.text;
        if (note.error.isEmpty())
            note.error = QStringLiteral("valeur manquante : ") + part.text;
        return part.token;
    }
    for (const QChar separator : {u'/', u'\\'})
        if (value.contains(separator) && note.error.isEmpty())
            note.error = QStringLiteral("la valeur de « %1 » contient « %2 »")
                             .arg(part.text, QString(separator));
    return value;
}

// One more than the highest number among the entries beside it that read `before`, digits,
// `after`: those on the disk and those filled in already.
QString Filler::nextNumber(const Copy& parent, const QString& before, const QString& after,
                           int width)
{
    QStringList names;
    // An empty path would make QDir list the current directory. Without a chosen directory, only
    // the names filled in so far count.
    if (!values_.chosenDirectory.isEmpty()) {
        const QString path = pathOf(parent);
        // Each directory is listed once per fill. Appending to `names` below leaves the cached
        // list as it was.
        auto found = diskNames_.find(path);
        if (found == diskNames_.end())
            found = diskNames_.insert(path,
                                      QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System));
        names = *found;
    }
    const Folders& filled = parent.folder ? parent.folder->subfolders : out_.roots_;
    for (const auto& folder : filled)
        names << QString::fromStdString(folder->name);
    if (parent.folder)
        for (const std::string& file : parent.folder->files)
            names << QString::fromStdString(file);
    qint64 highest = 0;
    for (const QString& name : names) {
        // Leaves room for at least one digit and keeps the two ends from overlapping: with "a1"
        // before and "1b" after, "a1b" would otherwise match both.
        if (name.size() <= before.size() + after.size() ||
            !name.startsWith(before, Qt::CaseInsensitive) ||
            !name.endsWith(after, Qt::CaseInsensitive))
            continue;
        const QStringView digits =
            QStringView(name).mid(before.size(), name.size() - before.size() - after.size());
        if (isDigits(digits))
            highest = std::max(highest, digits.toLongLong());
    }
    // With "Lot 3" and "Lot 12" present the next is 13, or "013" at width 3. A number longer than
    // the width is not cut.
    return QString::number(highest + 1).rightJustified(width, u'0');
}

void Filler::checkFinal(const QString& name, FillNote& note) const
{
    // An error met while filling in says more about the cause than a verdict on the resulting
    // name, so it is kept.
    if (!note.error.isEmpty())
        return;
    const std::string utf8 = name.toStdString();
    if (name.trimmed().isEmpty())
        note.error = QStringLiteral("nom vide");
    else if (OutsideNames::climbs(utf8) || !OutsideNames::depthAfter(utf8, 0))
        note.error = QStringLiteral("le nom sort de son dossier");
    else if (!isPortableWindowsName(utf8))
        note.error = QStringLiteral("nom refusé par Windows");
}

QString Filler::pathOf(const Copy& copy) const
{
    return copy.folder ? pathOf(*copy.up) + u'/' + QString::fromStdString(copy.folder->name)
                       : values_.chosenDirectory;
}

QString Filler::relativePathOf(const Copy& copy) const
{
    // Empty for the chosen directory, so that paths in error messages start at a root folder,
    // without a leading slash.
    if (!copy.folder)
        return {};
    const QString above = relativePathOf(*copy.up);
    return (above.isEmpty() ? QString() : above + u'/') + QString::fromStdString(copy.folder->name);
}

FilledLayout FilledLayout::fill(const Folders& roots, const FillValues& values)
{
    FilledLayout filled;
    Filler filler(filled, values);
    // The walk starts from a single copy without a folder, which stands for the chosen directory.
    walkTree(
        roots, Copies{filler.root()},
        [&filler](const Copies& parents, const FolderStructure& folder, std::size_t) {
            return filler.enterFolder(parents, folder);
        },
        [&filler](const Copies& parents, const FolderStructure& folder, std::size_t index) {
            filler.addFile(parents, folder, index);
        });
    return filled;
}

ItemKey FilledLayout::sourceOf(const ItemKey& filled) const
{
    const auto found = origins_.constFind(filled.folder);
    if (found == origins_.cend())
        return {};
    // A file index of -1 marks a folder, on both sides of the conversion.
    return {found->source,
            filled.isFolder() ? -1 : qsizetype(found->files[std::size_t(filled.file)])};
}

const FillNote* FilledLayout::noteOf(const ItemKey& filled) const
{
    const auto found = notes_.constFind(filled);
    return found != notes_.cend() ? &*found : nullptr;
}
