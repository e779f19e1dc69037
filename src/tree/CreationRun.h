#pragma once

#include "FileIdentity.h"
#include "FolderStructure.h"
#include "tree/ContentDigest.h"
#include "tree/FileIdentity.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of a run, once it has been handled.
struct CreationEntry {
    enum class Kind { folder, file };

    std::string_view path; // UTF-8, as the run formed it; valid only during the call
    Kind kind;
    bool created; // false: the entry was already there and is left as it was
    // A folder on the way to a folder named with "/": p for p/q. It is made like the others
    // but is no entry of the tree, so countEntries leaves it out.
    bool leading;
    FileIdentity identity; // of a created entry; zero otherwise
    // Of a file created with a content, when the observer gave a digest: the hash of its bytes.
    std::string_view digest = {};
};

// Told of each entry on the thread of the run, right after the entry is handled, so it must be
// quick: it is called once per folder and file.
class CreationObserver
{
public:
    virtual ~CreationObserver() = default;
    // Once, when the chosen directory is there, before any entry: entries' paths begin with it.
    virtual void started(const std::string& chosenDirectory) { (void)chosenDirectory; }
    // Returning false stops the run before the next entry.
    virtual bool handled(const CreationEntry& entry) = 0;
    // A hash for the bytes of the next file written with a content; none is kept without one.
    virtual std::unique_ptr<ContentDigest> digest() { return nullptr; }
    // Asked between the pieces of a long content: returning false stops the run there, and the
    // file being written, which the run made, is removed.
    virtual bool writing() { return true; }
};

// Creates each root folder in turn under parentPath (UTF-8, used as received), each folder
// at its parent's path + "/" + its name: a folder, then its subfolders with everything below
// them, then its files. A name with "/" makes every folder along it (p, then p/q); an empty
// name names the parent itself.
//
// Only parentPath itself is made with the folders that lead to it, when missing, at the start;
// after that a missing parent is a failure, so a tree moved or removed during the run is never
// made again at its old place. An existing directory, or an existing regular file where a file
// goes, is left exactly as it is. Symbolic links where an entry goes are never followed.
//
// Each entry is made by name inside the folder the run holds open for its parent (see
// DiskEntries.h), so nothing is written outside parentPath through a folder that another
// process swaps for a link. A folder found moved or replaced when the run starts filling it,
// or when it leaves it, is a failure (CreationError::folderReplaced).
//
// A file with a content (FolderStructure::contents) is made the same way, only if nothing has its
// name, and written in full before the next entry: a file already there keeps its bytes.
//
// Throws std::filesystem::filesystem_error at the first failure, with the entry's path and
// code (and, for a content's source that cannot be read, the source's path): a system error, or a
// CreationError (names with a control character, names Windows would change or too long, an empty
// file name, something else in the entry's place, a folder replaced, a source out of the layout's
// folder). Nothing made before is removed, but a file left part-written by the failure is. Returns
// true when every entry was handled, false when the observer stopped the run.
//
// With `chosenIdentity`, the run goes only into the very folder of that identity (one read
// before, by a comparison): parentPath is never made, and whatever else stands there, such as
// a link to another folder swapped in since, fails with CreationError::chosenFolderReplaced
// before any entry is made. The folder is held from that check to the end of the run.
bool createFolders(const std::vector<const FolderStructure*>& roots, const std::string& parentPath,
                   CreationObserver* observer = nullptr,
                   const std::optional<FileIdentity>& chosenIdentity = std::nullopt);

// The folders and files of the trees, the roots included: the entries that a run of them
// reports, leading folders aside.
std::size_t countEntries(const std::vector<const FolderStructure*>& roots);

// The trees of `roots` as a run takes them, in order.
std::vector<const FolderStructure*> treesOf(const Folders& roots);
