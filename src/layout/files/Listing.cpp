#include "Listing.h"

#include "IndentedListing.h"
#include "TreeLine.h"
#include "TreeListing.h"
#include "layout/base/InputError.h"
#include "layout/base/Limits.h"
#include "layout/base/ListingEncoding.h"
#include "layout/base/ListingLines.h"
#include "tree/TreeWalk.h"

#include <QStringDecoder>
#include <string>
#include <string_view>

namespace Listing
{

namespace
{

enum class Shape { Indented, GnuTree, WindowsTree };

bool isGnuEntryAtStart(QStringView line)
{
    const TreeLine::Parts parts = TreeLine::split(line);
    return parts.columns == 0 && parts.connector == TreeLine::Connector::Gnu;
}

bool isWindowsMark(QStringView line)
{
    const TreeLine::Parts parts = TreeLine::split(line);
    return (parts.columns == 0 && parts.connector == TreeLine::Connector::Windows) ||
           TreeLine::isWindowsPath(line);
}

// GNU tree shows itself in its first two lines: the listed folder, then an entry of it or the
// closing count. Windows tree has volume lines first, in any language, so any line may show
// it: its path line or a subfolder of the listed folder. Text that shows neither is indented
// text, even when deeper lines happen to look like a drawing.
Shape shapeOf(QStringView text)
{
    ListingLines lines(text);
    QStringView line;
    int filled = 0;
    bool windows = false;
    while (lines.next(line)) {
        if (TreeLine::isDrawingOnly(line))
            continue;
        ++filled;
        if (filled <= 2 && isGnuEntryAtStart(line))
            return Shape::GnuTree;
        if (filled == 2 && TreeLine::isGnuSummary(line))
            return Shape::GnuTree;
        windows = windows || isWindowsMark(line);
        if (windows && filled >= 2)
            return Shape::WindowsTree;
    }
    return windows ? Shape::WindowsTree : Shape::Indented;
}

} // namespace

Folders read(const QByteArray& bytes, QString* encodingNote, BareLeaves undecidedLeaves,
             bool* leavesUndecided)
{
    if (leavesUndecided != nullptr)
        *leavesUndecided = false;
    if (bytes.size() > Limits::maxInputBytes)
        throw InputError(QStringLiteral("Liste illisible : le texte dépasse %1 Mio.")
                             .arg(Limits::maxInputBytes >> 20));
    const QString text = ListingEncoding::decode(bytes, encodingNote);
    switch (shapeOf(text)) {
    case Shape::GnuTree:
        return TreeListing::readGnu(text, undecidedLeaves, leavesUndecided);
    case Shape::WindowsTree:
        return TreeListing::readWindows(text);
    case Shape::Indented:
        break;
    }
    return IndentedListing::read(text);
}

QString writeIndented(const Folders& folders)
{
    // A folder's line, then its contents two spaces further in.
    std::string out;
    walkTree(
        folders, std::size_t(0),
        [&out](std::size_t indent, const FolderStructure& folder, std::size_t) {
            out.append(indent, ' ').append(folder.name).append("/\n");
            return indent + 2;
        },
        [&out](std::size_t indent, const FolderStructure& folder, std::size_t index) {
            out.append(indent, ' ').append(folder.files[index]).append("\n");
        });
    // A name may begin with U+FEFF, the byte order mark. read() drops one at the start of a
    // text, so a first name that begins with it gets one in front; QString::fromStdString()
    // would drop that one already, the decoder told to keep it does not.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (out.starts_with(byteOrderMark))
        out.insert(0, byteOrderMark);
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(out);
}

} // namespace Listing
