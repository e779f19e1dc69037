/*
 * Builds the tree that a layout gives for one set of values, walking the source layout once and
 * carrying along the list of copies made of the current folder. Each name is parsed into pieces,
 * then put together for every parent copy and every combination of its repeats; the values bound
 * by repeats reach the names and contents below through a chain of scopes. A problem in a name or
 * a content does not stop the fill: it is noted on the filled item, which is made all the same.
 * Going over the item limit does end it. Filled items keep a link to their source.
 */
#include "FilledLayout.h"

#include "ContentText.h"
#include "Digits.h"
#include "FrenchDate.h"
#include "NameTemplate.h"
#include "layout/base/ContentSource.h"
#include "layout/base/FailureReason.h"
#include "layout/base/FoldedText.h"
#include "layout/base/Limits.h"
#include "tree/ControlCharacters.h"
#include "tree/CreationError.h"
#include "tree/NameLimit.h"
#include "tree/OutsideNames.h"
#include "tree/TreeWalk.h"
#include "tree/WindowsNames.h"

#include <QDir>
#include <array>
#include <deque>
#include <optional>
#include <unordered_map>

namespace
{

// A value a repeat binds for the names below it, in a chain up to the roots.
struct Scope {
    const Scope* up;
    // Name and value point into the compiled names, which have to outlive the scope.
    const QString* name;
    const std::string* value;
    int month; // 0 unless the repeat runs over months
};

// One filled-in copy of a folder, or the chosen directory (no folder) that the roots go in.
struct Copy {
    FolderStructure* folder;
    // Points into the list of copies one level up, which must stay in place while everything below
    // is filled in.
    const Copy* up;
    const Scope* scope;
    std::vector<std::size_t>* fileSources; // the source index of each of its files
};
using Copies = std::vector<Copy>;

// One name as fillName leaves it, before it moves into the tree. Its scope has the repeats of the
// name itself on top of its parent's, and it is the one that the contents or the subfolders of
// this copy see.
struct FilledName {
    std::string name;
    const Scope* scope;
    FillNote note;
};

// The date's keywords, worked out once for a fill.
struct DateTexts {
    explicit DateTexts(const QDate& date)
    {
        for (int month = 1; month <= 12; ++month) {
            monthNames[std::size_t(month - 1)] = FrenchDate::monthName(month).toStdString();
            capitalMonthNames[std::size_t(month - 1)] =
                FrenchDate::upperFirst(FrenchDate::monthName(month)).toStdString();
        }
        const auto twoDigits = [](int n) {
            return QString::number(n).rightJustified(2, u'0').toStdString();
        };
        // The month's name is not in this table, as it depends on the repeats around a name:
        // appendVariable takes it from the arrays. Months and days get two digits, so 3 gives 03.
        byKeyword = {
            {QStringLiteral("annee"), FrenchDate::year(date).toStdString()},
            {QStringLiteral("mois"), twoDigits(date.month())},
            {QStringLiteral("jour"), twoDigits(date.day())},
            {QStringLiteral("jour nom"), FrenchDate::dayName(date.dayOfWeek()).toStdString()},
            {QStringLiteral("semaine"), FrenchDate::week(date).toStdString()},
            {QStringLiteral("trimestre"), FrenchDate::quarter(date).toStdString()},
            {QStringLiteral("annee scolaire"), FrenchDate::schoolYear(date).toStdString()},
        };
        capitalDayName =
            FrenchDate::upperFirst(FrenchDate::dayName(date.dayOfWeek())).toStdString();
        month = date.month();
    }

    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> capitalMonthNames;
    QHash<QString, std::string> byKeyword;
    std::string capitalDayName;
    int month;
};

// Looks from the innermost repeat outwards, so a binding hides another of the same name further
// up. Null when nothing binds the name.
const Scope* boundIn(const Scope* scope, const QString& name)
{
    while (scope && *scope->name != name)
        scope = scope->up;
    return scope;
}

// Goes through QString because a first letter such as é takes two bytes in UTF-8 and cannot be
// changed one byte at a time.
std::string upperFirst(const std::string& text)
{
    return FrenchDate::upperFirst(QString::fromStdString(text)).toStdString();
}

// Cuts at either separator whatever the platform: "a/b" gives "b", and a name that ends with a
// separator gives an empty text.
std::string lastComponent(const std::string& name)
{
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// An empty text counts as blank too. Spaces alone are looked for: a tab makes the text not blank.
bool isBlank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// « . » names the folder it stands in: the entry would be no entry of its own.
bool namesNoEntry(const std::string& name)
{
    return isBlank(name) || lastComponent(name) == "." || OutsideNames::namesItsFolder(name);
}

} // namespace

namespace filling
{

// A part of a name as far as it can be worked out without its values, in UTF-8: names are put
// together from these for every copy.
struct Piece {
    const NamePart* part;
    std::string text;                   // text: the text; otherwise the token as written
    std::vector<std::string> items;     // a repeat's values
    std::optional<NameProblem> problem; // a misused keyword: why
};

// The pieces point to the parts held by `name`, so an entry has to stay where it was built.
struct Compiled {
    std::string written;
    NameTemplate name;
    std::vector<Piece> pieces;
    // Indexes into `pieces`, in the order written. fillName and fillCopy pair the n-th of them
    // with the n-th counter.
    std::vector<std::size_t> repeats;
    // A value from outside the layout goes in: the final name must be checked.
    bool fromOutside = false;
};

// What a value gives in a name, worked out once for a fill.
struct Value {
    std::string text;
    std::optional<NameProblem> problem;
    bool missing = false; // neither given nor with a default
};

} // namespace filling

struct CompiledNames {
    // An entry is built in place and keeps its address when the map grows. byAddress, the pieces
    // and the scopes of a running fill all depend on that, so entries must not be erased under
    // them.
    std::unordered_map<std::string, filling::Compiled> byText;
    // For later fills of the same layout, by the address of the name as written, which stays put
    // while the layout is not edited: a pointer hashes for nothing, a name does not. The text
    // compared on the way tells a name edited since, or another at the same address.
    std::unordered_map<const std::string*, const filling::Compiled*> byAddress;
};

NameCache::NameCache() : names_(std::make_unique<CompiledNames>()) {}
// Defined here, where CompiledNames is a complete type, as deleting it requires.
NameCache::~NameCache() = default;

using filling::Compiled;
using filling::Piece;
using filling::Value;

// Fills in the layout along the one walk: each folder is filled in once for every copy of its
// parent, its files once for every copy of the folder.
class Filler
{
public:
    // `kept`: the cache outlives this fill.
    Filler(FilledLayout& out, const FillValues& values, NameCache& cache, bool kept)
        : out_(out), values_(values), dates_(values.date),
          chosenName_(QDir(values.chosenDirectory).dirName().toStdString()),
          compiled_(*cache.names_), keepsAddresses_(kept)
    {
    }

    WalkStep<Copies> enterFolder(const Copies& parents, const FolderStructure& folder);
    void addFile(const Copies& parents, const FolderStructure& folder, std::size_t index);

private:
    std::shared_ptr<const FileContent>
    filledContent(const std::shared_ptr<const FileContent>& content, const Copy& parent,
                  FilledName& name);
    std::optional<QByteArray> filledBytes(const QByteArray& bytes, const Copy& parent,
                                          FilledName& name);
    QString fillText(const QString& text, const Copy& parent, const Scope* scope, FillNote& note);
    void fillName(const std::string& written, const Copy& parent);
    FilledName fillCopy(const Compiled& name, const Copy& parent, const std::vector<qsizetype>& at);
    const Compiled& compiled(const std::string& written);
    static Piece pieceOf(const NamePart& part);
    const Value& valueOf(const NamePart& part);
    const std::string& formatted(const QString& format);
    void appendVariable(std::string& text, const NamePart& part, const Scope* scope,
                        const Copy& parent) const;
    std::string nextNumber(const Copy& parent, const std::string& before, const std::string& after,
                           int width);
    void checkFinal(const std::string& name, FillNote& note) const;
    void keep(const ItemKey& filled, const Copy& parent, const FilledName& name);
    QString pathOf(const Copy& copy) const;
    QString relativePathOf(const Copy& copy) const;
    bool counted(std::size_t more);

    FilledLayout& out_;
    const FillValues& values_;
    const DateTexts dates_;
    const std::string chosenName_;
    // A deque, because adding at its end leaves the earlier scopes where they are, and copies and
    // other scopes point to them.
    std::deque<Scope> scopes_;
    CompiledNames& compiled_;
    const bool keepsAddresses_;
    // Values by label when given, by token when its default stands; the date's formats.
    QHash<QString, Value> givenValues_;
    std::unordered_map<const NamePart*, Value> defaultValues_;
    QHash<QString, std::string> formats_;
    // The entries of each directory by path, read from the disk once in a fill however many
    // numbers are asked for there.
    QHash<QString, QStringList> diskNames_;
    // What fillName hands to its caller. The next call replaces it, so the names must be used up
    // before then.
    std::vector<FilledName> names_;
    // Folders and files made so far, together, held against the limit.
    qint64 count_ = 0;
};

// Makes the copies of one folder under each copy of its parent: 2 parents and a repeat of 3 values
// give 6 folders. The list returned becomes the parents of whatever lies inside. A question
// answered no leaves out the folder with all it holds, and going over the limit stops the walk.
WalkStep<Copies> Filler::enterFolder(const Copies& parents, const FolderStructure& folder)
{
    // The question is folded first, since the answers are stored by folded label.
    if (!folder.question.empty() &&
        !values_.answers.value(FoldedText::fold(QString::fromStdString(folder.question)), true))
        return {{}, WalkNext::skip};
    Copies copies;
    copies.reserve(parents.size());
    for (const Copy& parent : parents) {
        fillName(folder.name, parent);
        if (!counted(names_.size()))
            return {{}, WalkNext::stop};
        Folders& siblings = parent.folder ? parent.folder->subfolders : out_.roots_;
        for (FilledName& name : names_) {
            // The folder has its own place on the heap, so the pointers to it in the origins, the
            // notes and the copies stay good while `siblings` grows.
            FolderStructure& made =
                *siblings.emplace_back(std::make_unique<FolderStructure>(std::move(name.name)));
            made.files.reserve(folder.files.size());
            FilledLayout::Origin& origin = out_.origins_[&made];
            origin.source = &folder;
            std::vector<std::size_t>& fileSources = origin.files;
            fileSources.reserve(folder.files.size());
            // Comes after the name has moved into the folder, because the path of an error is read
            // from there.
            keep(ItemKey::ofFolder(made), parent, name);
            copies.push_back({&made, &parent, name.scope, &fileSources});
        }
    }
    return {std::move(copies), WalkNext::inside};
}

// The parents here are copies of the folder that holds the file, so each has a folder. `files` and
// `fileSources` must grow together: entry i of the second says which source file gave entry i of
// the first.
void Filler::addFile(const Copies& parents, const FolderStructure& folder, std::size_t index)
{
    // Contents are stored under the file name as written, so the lookup uses the source name, not
    // a filled one.
    const auto content = folder.contents.find(folder.files[index]);
    const bool withContent = content != folder.contents.end();
    for (const Copy& parent : parents) {
        fillName(folder.files[index], parent);
        if (!counted(names_.size()))
            return;
        for (FilledName& name : names_) {
            // When two files end up with the same name, the first content stays and the later one
            // is not filled in at all. This has to happen before the name is moved into `files`.
            if (withContent && !parent.folder->contents.contains(name.name))
                if (auto filled = filledContent(content->second, parent, name))
                    parent.folder->contents.emplace(name.name, std::move(filled));
            parent.folder->files.push_back(std::move(name.name));
            parent.fileSources->push_back(index);
            keep(ItemKey::ofFile(*parent.folder, qsizetype(parent.folder->files.size() - 1)),
                 parent, name);
        }
    }
}

// What the file holds once filled in: a text or a file marked to fill, as bytes in its own
// encoding; what is copied as it is, shared. Null, with the error in the name's note, when it
// cannot be filled in.
std::shared_ptr<const FileContent>
Filler::filledContent(const std::shared_ptr<const FileContent>& content, const Copy& parent,
                      FilledName& name)
{
    if (content->kind == FileContent::Kind::text) {
        auto filled = std::make_shared<FileContent>();
        filled->data =
            fillText(QString::fromStdString(content->data), parent, name.scope, name.note)
                .toStdString();
        return filled;
    }
    if (!content->fill)
        return content;
    std::optional<QByteArray> bytes;
    if (content->kind == FileContent::Kind::bytes) {
        // Wraps the data without copying it. That holds because `content` keeps the bytes through
        // this call, and toStdString below makes the copy that is kept.
        bytes = QByteArray::fromRawData(content->data.data(), qsizetype(content->data.size()));
    } else {
        QString problem;
        bytes = ContentSource::read(*content, problem);
        // An error already found in the name is the one that stays.
        if (!bytes && !name.note.error)
            name.note.error = NameProblem{NameProblem::Kind::contentSource, {}, problem};
    }
    if (bytes)
        bytes = filledBytes(*bytes, parent, name);
    if (!bytes)
        return nullptr;
    auto filled = std::make_shared<FileContent>();
    filled->data = bytes->toStdString();
    return filled;
}

std::optional<QByteArray> Filler::filledBytes(const QByteArray& bytes, const Copy& parent,
                                              FilledName& name)
{
    const std::optional<ContentText> text = ContentText::decode(bytes);
    if (!text) {
        if (!name.note.error)
            name.note.error = NameProblem{NameProblem::Kind::contentNotText, {}, {}};
        return std::nullopt;
    }
    FillNote& note = name.note;
    const QString filled = fillText(text->text(), parent, name.scope, note);
    // A text left unchanged gives back the very bytes of the file, with no second encoding.
    if (filled == text->text())
        return bytes;
    QString unwritable;
    std::optional<QByteArray> encoded = text->encode(filled, unwritable);
    if (!encoded && !note.error)
        note.error =
            NameProblem{NameProblem::Kind::unwritableCharacter, unwritable, text->encodingName()};
    return encoded;
}

// A content is filled in as a name is, with the values of its file's copy; what makes several
// names of one, or looks at the disk, has no meaning in a text and is an error.
QString Filler::fillText(const QString& text, const Copy& parent, const Scope* scope,
                         FillNote& note)
{
    if (NameTemplate::isPlain(text))
        return text;
    const NameTemplate parsed = NameTemplate::parse(text);
    std::string out;
    // The first problem is the one reported. Later ones are dropped, while the text goes on being
    // built.
    const auto fail = [&note](const NameProblem& problem) {
        if (!note.error)
            note.error = problem;
    };
    for (const NamePart& part : parsed.parts()) {
        switch (part.kind) {
        case NamePart::Kind::text:
            out += part.text.toStdString();
            break;
        case NamePart::Kind::variable:
            appendVariable(out, part, scope, parent);
            break;
        case NamePart::Kind::reference:
            if (const Scope* bound = boundIn(scope, part.text)) {
                out += part.capital ? upperFirst(*bound->value) : *bound->value;
                break;
            }
            note.unknownTokens << part.token;
            out += part.token.toStdString();
            break;
        case NamePart::Kind::input:
        case NamePart::Kind::choice: {
            const Value& value = valueOf(part);
            // A separator is a problem in a name alone: a value such as 12/03 is fine inside a
            // text, so a missing value is the one problem that counts here.
            if (value.missing && value.problem)
                fail(*value.problem);
            out += value.text;
            break;
        }
        case NamePart::Kind::dateFormat:
            out += formatted(part.text);
            break;
        case NamePart::Kind::unknown:
            note.unknownTokens << part.token;
            out += part.token.toStdString();
            break;
        case NamePart::Kind::error:
            fail({NameProblem::Kind::misusedKeyword, part.token, part.fallback});
            out += part.token.toStdString();
            break;
        case NamePart::Kind::repeat:
        case NamePart::Kind::next:
            fail({NameProblem::Kind::notFilledInContent, part.token, {}});
            out += part.token.toStdString();
            break;
        }
    }
    return QString::fromStdString(out);
}

// Reaching the limit exactly is still allowed. Once it is passed the answer stays false for the
// rest of the fill, even when `more` is 0, as it is when fillName gives up before making a name.
bool Filler::counted(std::size_t more)
{
    count_ += qint64(more);
    if (count_ > Limits::maxFilledItems)
        out_.tooLarge_ = true;
    return !out_.tooLarge_;
}

// An unknown token alone leaves a note but no error. An error also joins the list, with a path
// relative to the chosen directory, such as "Projet/Lot 01/plan.txt".
void Filler::keep(const ItemKey& filled, const Copy& parent, const FilledName& name)
{
    if (!name.note.error && name.note.unknownTokens.isEmpty())
        return;
    out_.notes_.insert(filled, name.note);
    if (!name.note.error)
        return;
    const QString above = relativePathOf(parent);
    const std::string& filledName =
        filled.isFolder() ? filled.folder->name : filled.folder->files[std::size_t(filled.file)];
    out_.errors_.push_back(
        {filled, (above.isEmpty() ? QString() : above + u'/') + QString::fromStdString(filledName),
         *name.note.error});
}

// Each name is read once for the whole fill, and what does not change from copy to copy (text,
// values, the date's formats) is worked out then.
const Compiled& Filler::compiled(const std::string& written)
{
    if (keepsAddresses_) {
        const auto known = compiled_.byAddress.find(&written);
        if (known != compiled_.byAddress.end() && known->second->written == written)
            return *known->second;
    }
    auto [found, isNew] = compiled_.byText.try_emplace(written);
    // For a name edited since, this moves its address to the entry of the new text. The old entry
    // remains for other names written that way.
    if (keepsAddresses_)
        compiled_.byAddress[&written] = &found->second;
    Compiled& made = found->second;
    if (!isNew)
        return made;
    // Nothing stored here depends on the date or on the values given, so a kept cache can serve
    // fills that have others.
    made.written = written;
    made.name = NameTemplate::parse(QString::fromStdString(written));
    made.pieces.reserve(made.name.parts().size());
    for (const NamePart& part : made.name.parts()) {
        if (part.kind == NamePart::Kind::repeat)
            made.repeats.push_back(made.pieces.size());
        // The parent counts as well, as it may be the chosen directory or a folder whose own name
        // took in a given value.
        if (part.kind == NamePart::Kind::input || part.kind == NamePart::Kind::choice ||
            part.kind == NamePart::Kind::reference ||
            (part.kind == NamePart::Kind::variable && part.text == u"parent"))
            made.fromOutside = true;
        made.pieces.push_back(pieceOf(part));
    }
    return made;
}

Piece Filler::pieceOf(const NamePart& part)
{
    Piece piece{&part, {}, {}, {}};
    if (part.kind == NamePart::Kind::text) {
        piece.text = part.text.toStdString();
        return piece;
    }
    // The token is kept for the cases that write it back into the name: an unknown token, a
    // misused keyword, a reference that nothing binds.
    piece.text = part.token.toStdString();
    for (const QString& item : part.items)
        piece.items.push_back(item.toStdString());
    if (part.kind == NamePart::Kind::error)
        piece.problem = NameProblem{NameProblem::Kind::misusedKeyword, part.token, part.fallback};
    return piece;
}

// What the form or the console gave for a label, else the token's default. A value is one name:
// a separator in it would make folders the layout does not have.
const Value& Filler::valueOf(const NamePart& part)
{
    const QString given = values_.values.value(part.key);
    if (!given.isEmpty()) {
        auto found = givenValues_.find(part.key);
        if (found != givenValues_.end())
            return *found;
    } else if (auto found = defaultValues_.find(&part); found != defaultValues_.end()) {
        return found->second;
    }
    // An empty value counts as not given. An input then takes its own default and a choice its
    // first item; with neither, the token itself goes into the name and the label is listed once
    // as missing.
    const QString value = !given.isEmpty()                     ? given
                          : part.kind == NamePart::Kind::input ? part.fallback
                                                               : part.items.value(0);
    Value made;
    if (value.isEmpty()) {
        if (!out_.missingLabels_.contains(part.text))
            out_.missingLabels_ << part.text;
        made.problem = NameProblem{NameProblem::Kind::missingValue, part.text, {}};
        made.text = part.token.toStdString();
        made.missing = true;
    } else {
        // The slash is looked for first, and a value that has both separators reports that one.
        // The value still goes into the name, which carries the problem in its note.
        for (const QChar separator : {u'/', u'\\'})
            if (value.contains(separator) && !made.problem)
                made.problem =
                    NameProblem{NameProblem::Kind::separatorInValue, part.text, QString(separator)};
        made.text = value.toStdString();
    }
    if (!given.isEmpty())
        return *givenValues_.insert(part.key, std::move(made));
    return defaultValues_[&part] = std::move(made);
}

// The date is the same throughout a fill, so each format is worked out the first time it is met.
const std::string& Filler::formatted(const QString& format)
{
    auto found = formats_.find(format);
    if (found == formats_.end())
        found = formats_.insert(format, FrenchDate::format(values_.date, format).toStdString());
    return *found;
}

// One name for every value of its repeats, the first repeat turning slowest, into names_.
void Filler::fillName(const std::string& written, const Copy& parent)
{
    names_.clear();
    // A plain name is taken as written, with its parent's scope and an empty note.
    if (NameTemplate::isPlain(written)) {
        names_.push_back({written, parent.scope, {}});
        return;
    }
    const Compiled& name = compiled(written);
    // Repeats that multiply past the limit are refused before any copy is made.
    qint64 copies = 1;
    // The check follows each multiplication, so the product is refused before it can grow out of
    // hand: three repeats of 100 items are compared at 100, 10,000 and 1,000,000. On refusal
    // names_ stays empty, and the caller learns of it from counted.
    for (const std::size_t repeat : name.repeats) {
        copies *= qint64(name.pieces[repeat].items.size());
        if (count_ + copies > Limits::maxFilledItems) {
            out_.tooLarge_ = true;
            return;
        }
    }
    std::vector<qsizetype> at(name.repeats.size(), 0);
    // Turns the counters like an odometer, the last one fastest. Repeats of 2 and 3 items give
    // (0,0), (0,1), (0,2), (1,0), (1,1), (1,2); the next step sets both back to 0, `turning`
    // reaches 0 and the loop ends. Without repeats the first name is also the last.
    for (;;) {
        names_.push_back(fillCopy(name, parent, at));
        std::size_t turning = at.size();
        while (turning > 0 &&
               ++at[turning - 1] == qsizetype(name.pieces[name.repeats[turning - 1]].items.size()))
            at[--turning] = 0;
        if (turning == 0)
            return;
    }
}

FilledName Filler::fillCopy(const Compiled& name, const Copy& parent,
                            const std::vector<qsizetype>& at)
{
    // All repeats are bound before any text is put together, so a reference may stand before the
    // repeat that gives its value. With several bindings in one name, the last is the innermost.
    const Scope* scope = parent.scope;
    for (std::size_t r = 0; r < name.repeats.size(); ++r) {
        const Piece& repeat = name.pieces[name.repeats[r]];
        const NamePart& part = *repeat.part;
        // A repeat without a binding still varies the name, but no reference can reach its value.
        if (!part.binding.isEmpty())
            scope = &scopes_.emplace_back(
                Scope{scope, &part.binding, &repeat.items[std::size_t(at[r])],
                      part.months.empty() ? 0 : part.months[std::size_t(at[r])]});
    }
    FilledName filled{{}, scope, {}};
    std::string& text = filled.name;
    FillNote& note = filled.note;
    const Piece* next = nullptr;
    std::size_t nextAt = 0;
    // Counts the repeats met so far, in step with the counters in `at`.
    std::size_t r = 0;
    for (const Piece& piece : name.pieces) {
        const NamePart& part = *piece.part;
        switch (part.kind) {
        case NamePart::Kind::repeat:
            text += piece.items[std::size_t(at[r++])];
            break;
        case NamePart::Kind::variable:
            appendVariable(text, part, scope, parent);
            break;
        case NamePart::Kind::reference:
            if (const Scope* bound = boundIn(scope, part.text)) {
                text += part.capital ? upperFirst(*bound->value) : *bound->value;
                break;
            }
            note.unknownTokens << part.token;
            text += piece.text;
            break;
        case NamePart::Kind::next:
            // Just the place is noted, since the number depends on the text on both sides and the
            // right side is not there yet. A second such token in the same name adds nothing.
            if (!next) {
                next = &piece;
                nextAt = text.size();
            }
            break;
        case NamePart::Kind::unknown:
            note.unknownTokens << part.token;
            text += piece.text;
            break;
        case NamePart::Kind::input:
        case NamePart::Kind::choice: {
            const Value& value = valueOf(part);
            if (value.problem && !note.error)
                note.error = value.problem;
            text += value.text;
            break;
        }
        case NamePart::Kind::dateFormat:
            text += formatted(part.text);
            break;
        // Plain text, which carries no problem, and misused keywords, which carry theirs and are
        // written back as typed.
        default:
            if (piece.problem && !note.error)
                note.error = piece.problem;
            text += piece.text;
            break;
        }
    }
    // The number goes in once all the rest is known. For "Lot ", the number and " plans",
    // nextNumber is given "Lot " and " plans", and its result is inserted at position 4.
    if (next)
        text.insert(nextAt, nextNumber(parent, text.substr(0, nextAt), text.substr(nextAt),
                                       next->part->width));
    // Names made from the layout's own text, dates and repeats alone do not go through this check.
    if (name.fromOutside)
        checkFinal(text, note);
    return filled;
}

void Filler::appendVariable(std::string& text, const NamePart& part, const Scope* scope,
                            const Copy& parent) const
{
    if (part.text == u"parent") {
        // Uses the parent's name as filled in, and its last component alone: under
        // "Clients/Durand" this gives "Durand". A root has no parent folder and takes the name of
        // the chosen directory.
        text += parent.folder ? lastComponent(parent.folder->name) : chosenName_;
    } else if (part.text == u"mois nom") {
        // A repeat over months bound to this name also decides the month's name: month 3 reads
        // index 2. When the nearest binding is no repeat over months its month is 0, and the month
        // of the date is used.
        const Scope* month = boundIn(scope, QStringLiteral("mois"));
        const std::size_t index =
            std::size_t((month && month->month ? month->month : dates_.month) - 1);
        text += part.capital ? dates_.capitalMonthNames[index] : dates_.monthNames[index];
    } else if (const Scope* bound = boundIn(scope, part.text)) {
        text += *bound->value;
    } else if (part.capital && part.text == u"jour nom") {
        text += dates_.capitalDayName;
    } else {
        text += dates_.byKeyword.value(part.text);
    }
}

// One more than the highest number among the entries beside it that read `before`, digits,
// `after`: those on the disk and those filled in already.
std::string Filler::nextNumber(const Copy& parent, const std::string& beforeText,
                               const std::string& afterText, int width)
{
    const QString before = QString::fromStdString(beforeText);
    const QString after = QString::fromStdString(afterText);
    QStringList names;
    // Without a chosen directory the disk is not consulted: QDir would take an empty path for the
    // current directory.
    if (!values_.chosenDirectory.isEmpty()) {
        // The path is that of the copy as filled in. A folder not yet on the disk lists nothing,
        // and the number then comes from the names filled in so far.
        const QString path = pathOf(parent);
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
        // A name must be longer than both texts together: that leaves room for at least one digit
        // and keeps the two from matching the same characters. Case is ignored, so "lot 12" counts
        // for "Lot ".
        if (name.size() <= before.size() + after.size() ||
            !name.startsWith(before, Qt::CaseInsensitive) ||
            !name.endsWith(after, Qt::CaseInsensitive))
            continue;
        const QStringView digits =
            QStringView(name).mid(before.size(), name.size() - before.size() - after.size());
        // With "Lot " in front and nothing behind, "Lot 07" and "lot 12" count as 7 and 12, while
        // "Lot 3b" is passed over. The highest is 12, so the next is 13, or 013 with a width of 3.
        if (isShortNumber(digits))
            highest = std::max(highest, digits.toLongLong());
    }
    // Numbers left free below the highest are not used again. The width is a minimum: a longer
    // number is written whole. With no match the count starts at 1.
    return QString::number(highest + 1).rightJustified(width, u'0').toStdString();
}

// Looks at the name once assembled, as parts that are fine alone can join into a bad name. The
// tests run in order and the first to fail gives the error; a name that already has one is left as
// it is.
void Filler::checkFinal(const std::string& name, FillNote& note) const
{
    if (note.error)
        return;
    if (namesNoEntry(name))
        note.error = NameProblem{NameProblem::Kind::emptyName, {}, {}};
    else if (OutsideNames::climbs(name) || !OutsideNames::depthAfter(name, 0))
        note.error = NameProblem{NameProblem::Kind::leavesFolder, {}, {}};
    else if (hasControlCharacter(name))
        note.error = NameProblem{NameProblem::Kind::controlCharacter, {}, {}};
    else if (!isPortableWindowsName(name))
        note.error = NameProblem{NameProblem::Kind::windowsName, {}, {}};
    else if (isNameTooLong(name))
        note.error = NameProblem{NameProblem::Kind::nameTooLong, {}, {}};
}

// Climbs from copy to copy up to the one without a folder, then adds the filled names on the way
// back down. Each name is read from the tree, so it must already have been moved there.
QString Filler::pathOf(const Copy& copy) const
{
    return copy.folder ? pathOf(*copy.up) + u'/' + QString::fromStdString(copy.folder->name)
                       : values_.chosenDirectory;
}

// The same climb without the chosen directory in front: a root gives its name alone, with no
// leading slash.
QString Filler::relativePathOf(const Copy& copy) const
{
    if (!copy.folder)
        return {};
    const QString above = relativePathOf(*copy.up);
    return (above.isEmpty() ? QString() : above + u'/') + QString::fromStdString(copy.folder->name);
}

FilledLayout FilledLayout::fill(const Folders& roots, const FillValues& values, NameCache* cache)
{
    FilledLayout filled;
    filled.origins_.reserve(countFoldersAndFiles(roots).folders);
    // Declared before the filler so that it outlives it, since the filler's scopes and compiled
    // names point into the cache.
    NameCache ownCache;
    Filler filler(filled, values, cache ? *cache : ownCache, cache != nullptr);
    // The walk starts from a single copy with no folder, which stands for the chosen directory.
    // Its null pointers end the climbs in pathOf and relativePathOf as well as the chain of
    // scopes.
    walkTree(
        roots, Copies{Copy{nullptr, nullptr, nullptr, nullptr}},
        [&filler](const Copies& parents, const FolderStructure& folder, std::size_t) {
            return filler.enterFolder(parents, folder);
        },
        [&filler](const Copies& parents, const FolderStructure& folder, std::size_t index) {
            filler.addFile(parents, folder, index);
        });
    return filled;
}

// The key returned points into the source layout, so it is good for as long as that layout is. A
// folder that is not part of this filled layout gives an empty key.
ItemKey FilledLayout::sourceOf(const ItemKey& filled) const
{
    const auto found = origins_.find(filled.folder);
    if (found == origins_.end())
        return {};
    const Origin& origin = found->second;
    // A folder keeps -1 as its file. If source file 1 was repeated three times after a single file
    // 0, the list reads 0, 1, 1, 1, and filled file 3 leads back to source file 1.
    return {origin.source,
            filled.isFolder() ? -1 : qsizetype(origin.files[std::size_t(filled.file)])};
}

// Null for an item filled in without an error or an unknown token, as keep stores no note for
// those. The pointer leads into this layout's own table and must not outlive it.
const FillNote* FilledLayout::noteOf(const ItemKey& filled) const
{
    const auto found = notes_.constFind(filled);
    return found != notes_.cend() ? &*found : nullptr;
}
