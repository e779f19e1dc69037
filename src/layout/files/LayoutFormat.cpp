/*
 * Turns a tree of folders into the JSON text of a layout and back. Writing appends to a byte array
 * by hand while walkTree() visits the tree, with openFolder() and closeFolder() writing the two
 * halves of a folder around its subfolders. Reading parses the whole text, checks the header
 * fields, then builds the folders from an explicit stack instead of by recursion. A value that
 * breaks a rule ends the reading with an InputError, and no partial tree is returned.
 */
#include "LayoutFormat.h"

#include "layout/base/InputError.h"
#include "layout/base/Limits.h"
#include "tree/CreationError.h"
#include "tree/SourcePath.h"
#include "tree/TreeWalk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <set>

namespace LayoutFormat
{

namespace
{

// Bytes from 0x20 up are copied as they are, except the quote and the backslash, so UTF-8 stays
// UTF-8. The loop variable must be unsigned: as signed values, the two bytes of "é" (0xC3 0xA9)
// would be below 0x20 and be escaped as control characters.
void appendString(QByteArray& out, const std::string& text)
{
    out += '"';
    for (const unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20)
                out += "\\u00" + QByteArray::number(c, 16).rightJustified(2, '0');
            else
                out += char(c);
        }
    }
    out += '"';
}

// Indentation stops growing 32 levels in (a folder 16 deep): past that it no longer helps a
// reader, and a wide folder at the depth limit would otherwise write hundreds of times the
// bytes it was read from.
QByteArray indent(int level)
{
    // Two spaces a level, 64 at most: level 2 gives 4 spaces, levels 32 and 40 both give 64.
    return QByteArray(2 * std::min(level, 32), ' ');
}

// Leaves the "folders" list open for the subfolders to be appended; closeFolder() must follow with
// the same level once they are written.
void openFolder(QByteArray& out, const FolderStructure& folder, int level)
{
    out += indent(level) + "{\n" + indent(level + 1) + "\"name\": ";
    appendString(out, folder.name);
    // Written only when asked, so that a layout without questions keeps its bytes.
    if (!folder.question.empty()) {
        out += ",\n" + indent(level + 1) + "\"si\": ";
        appendString(out, folder.question);
    }
    out += ",\n" + indent(level + 1) + "\"folders\": [";
}

// These keys must stay the ones contentOf() looks for, or a written layout would not read back.
const char* keyOf(FileContent::Kind kind)
{
    switch (kind) {
    case FileContent::Kind::text:
        return "text";
    case FileContent::Kind::bytes:
        return "data";
    case FileContent::Kind::source:
        break;
    }
    return "source";
}

// {"name": …, "text" | "data" | "source": …, "fill": true}, one key a line.
void appendFileWithContent(QByteArray& out, const std::string& name, const FileContent& content,
                           int level)
{
    out += "{\n" + indent(level + 1) + "\"name\": ";
    appendString(out, name);
    out += ",\n" + indent(level + 1) + '"' + keyOf(content.kind) + "\": ";
    // fromRawData() wraps the content's bytes without copying them; the encoding is done in the
    // same expression, while those bytes are still there.
    if (content.kind == FileContent::Kind::bytes)
        out += '"' +
               QByteArray::fromRawData(content.data.data(), qsizetype(content.data.size()))
                   .toBase64() +
               '"';
    else
        appendString(out, content.kind == FileContent::Kind::text ? content.data : content.source);
    // With text the key is left out even when fill is set, because contentOf() refuses "fill"
    // beside "text".
    if (content.fill && content.kind != FileContent::Kind::text)
        out += ",\n" + indent(level + 1) + "\"fill\": true";
    out += "\n" + indent(level) + '}';
}

// A name given twice is one file: its content is written with the first.
void appendFiles(QByteArray& out, const FolderStructure& folder, int level)
{
    // The views point into folder.files, which does not change during the loop.
    std::set<std::string_view> written;
    for (size_t i = 0; i < folder.files.size(); ++i) {
        const std::string& name = folder.files[i];
        out += "\n" + indent(level);
        const FileContent* content = folder.contentOf(name);
        // The name is inserted only when it has content. A second "a.txt" fails to insert and is
        // written as a bare name, which the reader takes as the same file named again.
        if (content != nullptr && written.insert(name).second)
            appendFileWithContent(out, name, *content, level);
        else
            appendString(out, name);
        if (i + 1 < folder.files.size())
            out += ',';
    }
}

// The line break before each closing bracket is written only when the list has entries, so an
// empty list stays "[]" on one line.
void closeFolder(QByteArray& out, const FolderStructure& folder, int level)
{
    if (!folder.subfolders.empty())
        out += "\n" + indent(level + 1);
    out += "],\n" + indent(level + 1) + "\"files\": [";
    appendFiles(out, folder, level + 2);
    if (!folder.files.empty())
        out += "\n" + indent(level + 1);
    out += "]\n" + indent(level) + "}";
}

int lineOf(const QByteArray& bytes, int offset)
{
    return 1 + int(bytes.left(offset).count('\n'));
}

// Qt's JSON parser drops a U+FEFF that begins a string, as if each string were a text with a
// byte order mark of its own; written as an escape, the parser keeps it. Outside strings both
// forms are errors alike, and the lines stay where they were.
QByteArray withEscapedByteOrderMarks(QByteArrayView bytes)
{
    // A mark at the very start belongs to the file. It is removed and not escaped, since an escape
    // outside a string would be a syntax error.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return bytes.toByteArray().replace("\xEF\xBB\xBF", "\\uFEFF");
}

// Callers count on this never returning: they use the value they have just checked on the next
// line, with no else.
[[noreturn]] void refuse(const QString& what)
{
    throw InputError(QStringLiteral("Modèle illisible : %1.").arg(what));
}

QString parseProblem(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::NoError:
        break;
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral(
            "virgule manquante entre deux champs, ou objet non refermé par « } »");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("« : » manquant après un nom de champ");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral(
            "virgule manquante entre deux valeurs, ou liste non refermée par « ] »");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("virgule manquante entre deux valeurs");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("valeur inconnue");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("le texte s'arrête au milieu d'un nombre");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("nombre mal formé");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("séquence d'échappement invalide");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("texte qui n'est pas de l'UTF-8 valide");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("texte non refermé par un guillemet");
    case QJsonParseError::MissingObject:
        return QStringLiteral("un objet était attendu");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("imbrication trop profonde");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("document trop grand");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("texte en trop après la fin du contenu");
    }
    // Reached by NoError and by any code the switch does not list.
    return QStringLiteral("erreur de syntaxe");
}

// `where` names the value for a refusal; it is called only then, so that a deep folder's long
// description is never spelled out for every name of a layout that reads well.
template <typename Where> std::string nameOf(const QJsonValue& value, Where&& where)
{
    if (!value.isString())
        refuse(QStringLiteral("%1 doit être un texte").arg(where()));
    std::string name = value.toString().toStdString();
    // The limit is in UTF-8 bytes, so it is checked after the conversion: "é" counts for two. An
    // empty name passes.
    if (name.size() > Limits::maxNameBytes)
        refuse(QStringLiteral("%1 dépasse %2 octets").arg(where()).arg(Limits::maxNameBytes));
    return name;
}

template <typename Where>
QJsonArray listOf(const QJsonObject& object, const char* key, Where&& where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A missing key reads as an empty list, but an explicit null is a value that is not a list and
    // is refused.
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        refuse(QStringLiteral("« %1 » du %2 doit être une liste").arg(QLatin1String(key), where()));
    return value.toArray();
}

// The folder being read, as indices from its root down. Folders are read depth first, so a
// folder's parent is always the last folder read one level up.
class Place
{
public:
    // Cuts the path back to the parent, then adds this folder. After [0, 2, 1], enter(2, 3) keeps
    // [0] and gives [0, 3]. The depth starts at 1 and may exceed the current length by one at
    // most; beyond that, resize() would fill in zeros for folders never entered.
    void enter(int depth, qsizetype index)
    {
        path_.resize(size_t(depth - 1));
        path_.push_back(index);
    }

    // "sous-dossier 2 du dossier 1", for messages.
    QString folder() const
    {
        // Needs at least one enter() before it. Indices count from 0 and are shown from 1, and
        // each deeper level is put in front: [0, 1, 2] gives "sous-dossier 3 du sous-dossier 2 du
        // dossier 1".
        QString where = QStringLiteral("dossier %1").arg(path_.front() + 1);
        for (size_t i = 1; i < path_.size(); ++i)
            where = QStringLiteral("sous-dossier %1 du %2").arg(path_[i] + 1).arg(where);
        return where;
    }

private:
    std::vector<qsizetype> path_;
};

// A folder of the JSON waiting to be read, and the list its FolderStructure goes into.
struct ReadStep {
    QJsonValue value;
    // Not owned: either the result list or the subfolders of a folder already read. Folders are
    // held by pointer, so their addresses stay the same while the lists around them grow.
    Folders* into;
    qsizetype index;
    // 1 for a root, one more for each level below.
    int depth;
};

template <typename Where> QByteArray decodedData(const QString& text, Where&& where)
{
    // Checked before decoding, so that no more than the limit is ever decoded.
    if (qint64(text.size()) > (Limits::maxContentBytes + 2) / 3 * 4)
        refuse(QStringLiteral("le contenu du %1 dépasse %2 Mio")
                   .arg(where())
                   .arg(Limits::maxContentBytes >> 20));
    // Without the abort option the decoder would skip characters that are not base64 and return
    // other bytes with no error.
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuse(QStringLiteral("« data » du %1 n'est pas du base64 valide").arg(where()));
    return *decoded;
}

// A source written to leave the folder is refused; so is one that leads out through a link,
// when it is there to be looked at. One that is missing is the check's to tell.
template <typename Where> void checkSource(const FileContent& content, Where&& where)
{
    bool outside = !SourcePath::isWrittenInside(content.source);
    if (!outside && !content.folder.empty()) {
        try {
            // Called for its exception alone, the resolved path being dropped. Only the code
            // sourceOutside leads to a refusal; another filesystem error leaves the source
            // accepted here.
            SourcePath::resolve(content, {});
        } catch (const std::filesystem::filesystem_error& error) {
            outside = error.code() == CreationError::sourceOutside;
        }
    }
    if (outside)
        refuse(QStringLiteral("%1 : la source sort du dossier du modèle (%2)")
                   .arg(where(), QString::fromStdString(content.source)));
}

// The layout's folder, where sources are read; empty when the layout comes from no file.
struct Origin {
    std::string folder;
};

template <typename Where>
std::shared_ptr<const FileContent> contentOf(const QJsonObject& file, const Origin& origin,
                                             Where&& where)
{
    auto content = std::make_shared<FileContent>();
    // Counts the content keys present. With both "text" and "data", the later one overwrites the
    // kind, but the count of 2 is refused below before the content is used. A count of 0 is
    // refused too: a file without content is written as a plain text, not as an object.
    int kinds = 0;
    for (const auto& [key, kind] :
         {std::pair{"text", FileContent::Kind::text}, std::pair{"data", FileContent::Kind::bytes},
          std::pair{"source", FileContent::Kind::source}}) {
        const QJsonValue value = file.value(QLatin1String(key));
        if (value.isUndefined())
            continue;
        ++kinds;
        if (!value.isString())
            refuse(
                QStringLiteral("« %1 » du %2 doit être un texte").arg(QLatin1String(key), where()));
        content->kind = kind;
        const QString text = value.toString();
        if (kind == FileContent::Kind::text)
            content->data = text.toStdString();
        else if (kind == FileContent::Kind::source)
            content->source = text.toStdString();
        else
            content->data = decodedData(text, where).toStdString();
    }
    if (kinds != 1)
        refuse(QStringLiteral("le %1 doit avoir un seul de « text », « data » ou « source »")
                   .arg(where()));
    // Text has met no limit before this point, and the check in decodedData() is coarser, since it
    // counts whole groups of four characters: a limit of 10 bytes would let 16 characters through,
    // which can hold 12 bytes.
    if (content->data.size() > std::size_t(Limits::maxContentBytes))
        refuse(QStringLiteral("le contenu du %1 dépasse %2 Mio")
                   .arg(where())
                   .arg(Limits::maxContentBytes >> 20));
    const QJsonValue fill = file.value(QLatin1String("fill"));
    // Beside "text" the key is refused even when it is false. A missing key passes, and toBool()
    // then makes it false.
    if (!fill.isUndefined() && (!fill.isBool() || content->kind == FileContent::Kind::text))
        refuse(QStringLiteral("« fill » du %1 doit valoir true ou false, avec « data » ou "
                              "« source »")
                   .arg(where()));
    content->fill = fill.toBool();
    if (content->kind == FileContent::Kind::source) {
        if (content->source.size() > Limits::maxNameBytes)
            refuse(QStringLiteral("la source du %1 dépasse %2 octets")
                       .arg(where())
                       .arg(Limits::maxNameBytes));
        // Set before checkSource(), which goes to the disk only when the content has a folder.
        content->folder = origin.folder;
        checkSource(*content, where);
    }
    return content;
}

// Appends one folder to its parent's list and reads its name, question and files; the subfolders
// are left to readFolders(). The reference returned stays valid when the parent's list grows,
// because the list holds pointers.
FolderStructure& readFolder(const ReadStep& step, const Place& place, const Origin& origin)
{
    if (!step.value.isObject())
        refuse(QStringLiteral("le %1 doit être un objet").arg(place.folder()));
    const QJsonObject object = step.value.toObject();
    if (!object.contains(QLatin1String("name")))
        refuse(QStringLiteral("le %1 n'a pas de « name »").arg(place.folder()));
    auto& folder = *step.into->emplace_back(
        std::make_unique<FolderStructure>(nameOf(object.value(QLatin1String("name")), [&] {
            return QStringLiteral("le nom du %1").arg(place.folder());
        })));
    // Goes through nameOf(), so a question has the same byte limit as a name. An empty one is
    // accepted, and write() treats it as no question.
    const QJsonValue question = object.value(QLatin1String("si"));
    if (!question.isUndefined())
        folder.question = nameOf(
            question, [&] { return QStringLiteral("la question du %1").arg(place.folder()); });
    const QJsonArray files = listOf(object, "files", [&] { return place.folder(); });
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto where = [&] {
            return QStringLiteral("fichier %1 du %2").arg(i + 1).arg(place.folder());
        };
        const QJsonValue file = files.at(i);
        // Anything but an object must be a plain text, the name of a file without content;
        // nameOf() refuses a number, a list or null.
        if (!file.isObject()) {
            folder.files.push_back(nameOf(file, [&] { return QStringLiteral("le ") + where(); }));
            continue;
        }
        // From here to the end of the loop body, `object` is the file and hides the folder's
        // object of the same name.
        const QJsonObject object = file.toObject();
        if (!object.contains(QLatin1String("name")))
            refuse(QStringLiteral("le %1 n'a pas de « name »").arg(where()));
        std::string name = nameOf(object.value(QLatin1String("name")),
                                  [&] { return QStringLiteral("le nom du ") + where(); });
        // Read even when the name is a repeat, so a second content that breaks a rule is refused
        // although it would not be kept.
        std::shared_ptr<const FileContent> content = contentOf(object, origin, where);
        if (folder.contentOf(name) != nullptr)
            content = nullptr; // the same file named again: its first content stands
        folder.addFile(std::move(name), std::move(content));
    }
    return folder;
}

Folders readFolders(const QJsonArray& roots, const Origin& origin)
{
    Folders result;
    std::vector<ReadStep> steps;
    // Pushed from last to first, because the stack gives back the last one pushed: roots A and B
    // go in as B, A and are read as A, B. The order matters beyond the result, as Place relies on
    // a depth-first reading.
    for (qsizetype i = roots.size() - 1; i >= 0; --i)
        steps.push_back({roots.at(i), &result, i, 1});
    Place place;
    while (!steps.empty()) {
        // Taken out of the vector before anything is pushed: adding the children may move its
        // storage, and a reference into it would then dangle.
        const ReadStep step = std::move(steps.back());
        steps.pop_back();
        // Checked before the folder is read: one at maxDepth passes, and its first child is
        // refused.
        if (step.depth > Limits::maxDepth)
            refuse(QStringLiteral("plus de %1 niveaux de dossiers").arg(Limits::maxDepth));
        // Comes before readFolder() and listOf(), whose messages ask `place` for the folder being
        // read.
        place.enter(step.depth, step.index);
        FolderStructure& folder = readFolder(step, place, origin);
        // readFolder() has already refused a value that is not an object, so toObject() gives the
        // real one here.
        const QJsonArray children =
            listOf(step.value.toObject(), "folders", [&] { return place.folder(); });
        folder.subfolders.reserve(size_t(children.size()));
        for (qsizetype i = children.size() - 1; i >= 0; --i)
            steps.push_back({children.at(i), &folder.subfolders, i, step.depth + 1});
    }
    return result;
}

} // namespace

QByteArray write(const Folders& folders, const QString& description)
{
    // readContents() refuses a number above its own `version`, so a tree without contents is
    // marked with versionWithoutContents and not with the number for contents.
    QByteArray out = "{\n  \"format\": \"quimbel-layout\",\n  \"version\": " +
                     QByteArray::number(holdsContents(folders) ? version : versionWithoutContents) +
                     ",\n";
    if (!description.isEmpty()) {
        out += "  \"description\": ";
        appendString(out, description.toStdString());
        out += ",\n";
    }
    out += "  \"folders\": [";
    // What a folder hands down is the level of its contents.
    walkTree(
        folders, 2,
        [&out](int level, const FolderStructure& folder, std::size_t index) {
            // The separator goes in front of a folder, a comma for all but the first of its list,
            // so none is left after the last.
            out += index == 0 ? "\n" : ",\n";
            openFolder(out, folder, level);
            return level + 2;
        },
        [](int, const FolderStructure&, std::size_t) {},
        [&out](int inside, const FolderStructure& folder) {
            // Undoes the step of 2 made on the way in: a root opened at level 2 hands down 4 and
            // is closed at 4 - 2 = 2. closeFolder() also writes the files, which is why the
            // callback for single files does nothing.
            closeFolder(out, folder, inside - 2);
        });
    out += folders.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

Contents readContents(const QByteArray& bytes, const QString& folder)
{
    if (bytes.size() > Limits::maxInputBytes)
        refuse(QStringLiteral("le fichier dépasse %1 Mio").arg(Limits::maxInputBytes >> 20));
    if (bytes.trimmed().isEmpty())
        refuse(QStringLiteral("le fichier est vide"));
    // The parser's offset counts in this converted text, so lineOf() must be given `json` and not
    // `bytes`.
    const QByteArray json = withEscapedByteOrderMarks(bytes);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("ce n'est pas du JSON valide (ligne %1 : %2)")
                   .arg(lineOf(json, error.offset))
                   .arg(parseProblem(error.error)));
    if (!document.isObject())
        refuse(QStringLiteral("le contenu doit être un objet JSON"));
    const QJsonObject top = document.object();
    if (top.value(QLatin1String("format")) != QLatin1String("quimbel-layout"))
        refuse(QStringLiteral("ce n'est pas un modèle Quimbel (« format » n'est pas "
                              "« quimbel-layout »)"));
    const QJsonValue versionValue = top.value(QLatin1String("version"));
    // toInt() gives 0 for a number that is not whole or does not fit an int, so 1.5 differs from
    // its toInt() and is refused, while 2.0 passes as 2.
    if (!versionValue.isDouble() || versionValue.toDouble() != double(versionValue.toInt()) ||
        versionValue.toInt() < 1)
        refuse(QStringLiteral("« version » doit être un nombre entier positif"));
    // Comes before the folders are read, so a newer layout gets this message and not one about a
    // field this reader does not know.
    if (versionValue.toInt() > version)
        throw InputError(QStringLiteral("Modèle illisible : il a été créé par une version plus "
                                        "récente de Quimbel (version %1 du format).")
                             .arg(versionValue.toInt()));
    const QJsonValue description = top.value(QLatin1String("description"));
    if (!description.isUndefined() && !description.isString())
        refuse(QStringLiteral("« description » doit être un texte"));
    // A missing description becomes an empty one, which write() leaves out. Keys that are not
    // looked up pass without an error and are not kept, so writing the layout again loses them.
    return {readFolders(listOf(top, "folders", [] { return QStringLiteral("modèle"); }),
                        {folder.toStdString()}),
            description.toString()};
}

// For callers that want the tree alone: the description is dropped.
Folders read(const QByteArray& bytes)
{
    return readContents(bytes).folders;
}

} // namespace LayoutFormat
