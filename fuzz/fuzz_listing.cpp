#include "ReadChecks.h"
#include "layout/base/InputError.h"
#include "layout/files/Listing.h"

#include <cstdint>
#include <string_view>

namespace
{

bool startsWithAny(std::string_view name, std::initializer_list<std::string_view> heads)
{
    for (const std::string_view head : heads)
        if (name.starts_with(head))
            return true;
    return false;
}

bool isDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Listing.h keeps out of its round trip the roots whose line would read as a line of tree or
// a Windows path. Written here again rather than taken from TreeLine, so that a fault there
// cannot excuse itself.
bool rootLooksLikeTree(std::string_view name)
{
    for (const std::string_view gnu : {"├──", "└──", "|--", "`--"})
        if (name.starts_with(gnu) && startsWithAny(name.substr(gnu.size()), {" ", "\u00A0"}))
            return true;
    if (startsWithAny(name, {"├───", "└───", "+---", "\\---", "\\\\"}))
        return true;
    return name.size() >= 3 && isDriveLetter(name[0]) && name[1] == ':' &&
           (name[2] == '\\' || name[2] == '.');
}

// The names IndentedListing.h rules out of indented text.
bool textCannotHold(std::string_view name)
{
    return name.empty() || startsWithAny(name, {" ", "\t"}) || name.ends_with('/') ||
           name.ends_with('\\') || name.find_first_of("\r\n") != std::string_view::npos;
}

bool roundTripPromised(const Folders& roots)
{
    bool promised = true;
    walkTree(
        roots, false,
        [&](bool inside, const FolderStructure& folder, std::size_t) {
            promised = promised && !textCannotHold(folder.name) &&
                       (inside || !rootLooksLikeTree(folder.name));
            return true;
        },
        [&](bool, const FolderStructure& folder, std::size_t i) {
            promised = promised && !textCannotHold(folder.files[i]);
        });
    return promised;
}

} // namespace

// Any bytes as a listing, whatever its shape and encoding: refused with InputError, or read
// into a tree within the limits whose indented text reads back as itself, where Listing.h
// promises that.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Folders roots;
    try {
        roots = Listing::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const InputError&) {
        return 0;
    }
    ReadChecks::checkLimits(roots);
    const QString text = Listing::writeIndented(roots);
    try {
        const QString again = Listing::writeIndented(Listing::read(text.toUtf8()));
        if (again != text && roundTripPromised(roots))
            ReadChecks::fail("written text reads back as another tree");
    } catch (const InputError&) {
        if (roundTripPromised(roots))
            ReadChecks::fail("written text is refused");
    }
    return 0;
}
