#include "TreeListing.h"

#include "ListingBuilder.h"
#include "TreeLine.h"
#include "layout/base/ListingLines.h"

namespace TreeListing
{

namespace
{

using Kind = ListingBuilder::Kind;
using TreeLine::Connector;

QString notTreeLine(const char* which)
{
    return QStringLiteral("cette ligne n'a pas la forme d'une sortie de %1")
        .arg(QLatin1String(which));
}

// The next line that is not blank (a line of bare drawing counts as blank), or false at the end.
bool nextFilledLine(ListingLines& lines, QStringView& line)
{
    while (lines.next(line))
        if (!TreeLine::isDrawingOnly(line))
            return true;
    return false;
}

// Calls visit(level, text, line) for each entry after the listed folder (level 1 for the
// entries of the listed folder), up to the closing count, and gives that count (or nothing).
template <typename Visit> QStringView forEachGnuEntry(ListingLines lines, Visit&& visit)
{
    QStringView line;
    while (nextFilledLine(lines, line)) {
        if (TreeLine::isGnuSummary(line))
            return line;
        const TreeLine::Parts parts = TreeLine::split(line);
        if (parts.connector != Connector::Gnu)
            ListingLines::refuse(lines.number(), notTreeLine("tree"));
        QStringView text = parts.text;
        const qsizetype link = text.indexOf(u" -> ");
        visit(parts.columns + 1, link < 0 ? text : text.first(link), lines.number());
    }
    return {};
}

// How to read the entries of a GNU listing, which only the whole listing tells.
struct GnuReading {
    // -F marks every folder with "/", executables with "*", links with "@", sockets with "=",
    // FIFOs with "|". A "/" shows it was used (no Unix name holds one); when no entry is a
    // folder, only the "/" -F puts after the listed folder can.
    bool dropMarks = false;
    // tree -d lists folders only, and its closing count has no files.
    bool foldersOnly = false;
    // Without either, whether the leaves without an extension are folders.
    bool bareLeavesAreFolders = false;
    bool leavesUndecided = false;
};

// "notes.txt", "archive.tar.gz"; not "Makefile", ".profile" or "version.".
bool hasExtension(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && dot < name.size() - 1;
}

// The entries of a listing without -F, as its closing count would count them.
struct Shape {
    qint64 parents = 0; // entries that hold something: folders in any reading
    qint64 leavesWithExtension = 0;
    qint64 bareLeaves = 0;

    void addLeaf(QStringView name) { ++(hasExtension(name) ? leavesWithExtension : bareLeaves); }
};

// The closing count decides when one reading of the bare leaves gives it exactly.
void decideBareLeaves(GnuReading& reading, const Shape& shape,
                      const std::optional<TreeLine::GnuCount>& count,
                      Listing::BareLeaves undecidedLeaves)
{
    if (reading.dropMarks || reading.foldersOnly || shape.bareLeaves == 0)
        return;
    // tree 2 counts the listed folder too when it holds anything, tree 1 does not.
    const auto gives = [&count](qint64 directories, qint64 files) {
        return count && count->files == files &&
               (count->directories == directories || count->directories == directories + 1);
    };
    if (gives(shape.parents + shape.bareLeaves, shape.leavesWithExtension))
        reading.bareLeavesAreFolders = true;
    else if (!gives(shape.parents, shape.leavesWithExtension + shape.bareLeaves)) {
        reading.leavesUndecided = true;
        reading.bareLeavesAreFolders = undecidedLeaves == Listing::BareLeaves::Folders;
    }
}

GnuReading gnuReading(QStringView pathLine, const ListingLines& entries,
                      Listing::BareLeaves undecidedLeaves)
{
    bool slashMarks = false;
    bool nested = false;
    Shape shape;
    int previousLevel = 0;
    QStringView previous;
    const QStringView summary = forEachGnuEntry(entries, [&](int level, QStringView text, int) {
        slashMarks = slashMarks || text.endsWith(u'/');
        nested = nested || level > 1;
        if (level > previousLevel && previousLevel > 0)
            ++shape.parents;
        else if (previousLevel > 0)
            shape.addLeaf(previous);
        previousLevel = level;
        previous = text;
    });
    if (previousLevel > 0)
        shape.addLeaf(previous);
    const std::optional<TreeLine::GnuCount> count = TreeLine::gnuSummary(summary);
    GnuReading reading{slashMarks || (!nested && pathLine.endsWith(u'/')), count && !count->files};
    decideBareLeaves(reading, shape, count, undecidedLeaves);
    return reading;
}

// Without -F or -d an entry that holds something is a folder, and a leaf is one when it has no
// extension and the closing count (or the caller) says so; any other entry is a file.
Kind takeGnuMarks(QStringView& name, const GnuReading& reading)
{
    if (name.endsWith(u'/')) {
        name.chop(1);
        return Kind::Folder;
    }
    if (reading.dropMarks && !name.isEmpty() && QStringView(u"*@=|").contains(name.back()))
        name.chop(1);
    if (reading.foldersOnly || (reading.bareLeavesAreFolders && !hasExtension(name)))
        return Kind::Folder;
    return Kind::FolderIfParent;
}

// A line of Windows tree that starts a listing: a folder (it has a connector) or a file (it
// sits in a column, without a connector).
bool isWindowsEntry(const TreeLine::Parts& parts)
{
    return parts.connector == Connector::Windows ||
           (parts.connector == Connector::None && parts.columns > 0);
}

// The line naming the listed folder: the last path before the first entry, which skips a
// prompt such as "C:\Users\Marie>tree /f" and the volume lines; failing a path, the last line
// before the first entry. 0 if the text has neither.
int windowsPathLine(QStringView text)
{
    ListingLines lines(text);
    QStringView line;
    int path = 0;
    int lastFilled = 0;
    while (nextFilledLine(lines, line) && !isWindowsEntry(TreeLine::split(line))) {
        lastFilled = lines.number();
        if (TreeLine::isWindowsPath(line))
            path = lastFilled;
    }
    return path != 0 ? path : lastFilled;
}

// The entries of a Windows listing after its path line. A folder's files come right after the
// folder's own line, one column deeper, before its subfolders; a file anywhere else means the
// lines were not read as Windows wrote them.
class WindowsEntries
{
public:
    WindowsEntries(ListingBuilder& builder, int shift) : builder_(builder), shift_(shift) {}

    void read(ListingLines& lines)
    {
        QStringView line;
        while (nextFilledLine(lines, line)) {
            if (closingLine_ != 0)
                ListingLines::refuse(closingLine_, notTreeLine("tree de Windows"));
            take(TreeLine::split(line), lines.number());
        }
    }

private:
    void take(const TreeLine::Parts& parts, int line)
    {
        if (parts.connector == Connector::Windows) {
            folderLevel_ = parts.columns + 1;
            builder_.add(folderLevel_ - shift_, parts.text, Kind::Folder, line);
        } else if (parts.connector == Connector::Gnu) {
            ListingLines::refuse(line, notTreeLine("tree de Windows"));
        } else if (parts.columns == 0) {
            closingLine_ = line;
        } else if (parts.columns != folderLevel_ + 1) {
            ListingLines::refuse(line, QStringLiteral("le fichier %1 n'est pas à sa place : tree "
                                                      "/f liste les fichiers d'un dossier juste "
                                                      "sous lui, avant ses sous-dossiers")
                                           .arg(ListingLines::quoted(parts.text)));
        } else {
            builder_.add(parts.columns - shift_, parts.text, Kind::File, line);
        }
    }

    ListingBuilder& builder_;
    int shift_;
    int folderLevel_ = 0; // the listed folder's, until the first subfolder
    int closingLine_ = 0;
};

} // namespace

Folders readGnu(QStringView text, Listing::BareLeaves undecidedLeaves, bool* leavesUndecided)
{
    ListingLines lines(text);
    ListingBuilder builder;
    QStringView pathLine;
    if (!nextFilledLine(lines, pathLine))
        return builder.finish();
    if (TreeLine::split(pathLine).connector != Connector::None)
        ListingLines::refuse(lines.number(), QStringLiteral("la première ligne doit être le "
                                                            "dossier listé par tree"));
    const GnuReading reading = gnuReading(pathLine, lines, undecidedLeaves);
    if (leavesUndecided != nullptr)
        *leavesUndecided = reading.leavesUndecided;
    const QStringView root = TreeLine::listedFolderName(pathLine);
    if (!root.isEmpty())
        builder.add(0, root, Kind::Folder, lines.number());
    const int shift = root.isEmpty() ? 1 : 0;
    forEachGnuEntry(lines, [&](int level, QStringView name, int line) {
        const Kind kind = takeGnuMarks(name, reading);
        builder.add(level - shift, name, kind, line);
    });
    return builder.finish();
}

Folders readWindows(QStringView text)
{
    ListingBuilder builder;
    const int pathLine = windowsPathLine(text);
    if (pathLine == 0)
        return builder.finish();
    ListingLines lines(text);
    QStringView line;
    while (lines.number() < pathLine)
        lines.next(line);
    const QStringView root = TreeLine::listedFolderName(line);
    if (!root.isEmpty())
        builder.add(0, root, Kind::Folder, pathLine);
    WindowsEntries(builder, root.isEmpty() ? 1 : 0).read(lines);
    return builder.finish();
}

} // namespace TreeListing
