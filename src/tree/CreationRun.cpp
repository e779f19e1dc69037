#include "CreationRun.h"

#include "ControlCharacters.h"
#include "CreationError.h"
#include "DiskEntries.h"
#include "DiskEntry.h"
#include "FolderStructure.h"
#include "NameLimit.h"
#include "Separators.h"
#include "TreeWalk.h"
#include "WindowsNames.h"
#include "tree/ContentDigest.h"
#include "tree/ContentWriter.h"
#include "tree/ControlCharacters.h"
#include "tree/CreationError.h"
#include "tree/DiskEntries.h"
#include "tree/DiskEntry.h"
#include "tree/FolderStructure.h"
#include "tree/NameLimit.h"
#include "tree/Separators.h"
#include "tree/TreeWalk.h"
#include "tree/WindowsNames.h"

#include <filesystem>

namespace
{

#ifdef _WIN32
constexpr char locationSeparator = '\\'; // as disk::locationOf joins a name to its parent
#else
constexpr char locationSeparator = '/';
#endif

// What keeps the chosen directory from being made, when something has its name or a file is on
// the way to it: as for the check before a run, what a link leads to, unless it leads nowhere.
CreationError obstacleOf(DiskEntry entry)
{
    return entry == DiskEntry::link ? CreationError::danglingLink : inTheWay(entry);
}

void makeChosenDirectory(const std::string& path)
{
    if (path.empty())
        return;
    constexpr const char* what = "cannot create directory";
    const std::filesystem::path target(std::u8string(path.begin(), path.end()));
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (!error)
        return;
    const DiskEntry entry = chosenEntryAt(path);
    std::error_code ignored;
    if (entry == DiskEntry::fileOnPath ||
        std::filesystem::exists(std::filesystem::symlink_status(target, ignored)))
        throwCreationFailure(what, path, obstacleOf(entry));
    throwCreationFailure(what, path, error);
}

// The walk goes down with an explicit stack, so that no depth of tree can exhaust the call
// stack. The path of the current entry is one buffer, grown and cut back as the walk goes; it
// names entries in reports and errors, while each entry is made by name inside the folder the
// run holds for its parent, so that a folder swapped for a link by another process never leads
// the run elsewhere.
class Run
{
public:
    Run(const std::string& parentPath, CreationObserver* observer)
        : path_(parentPath), observer_(observer), chosen_(disk::openChosenFolder(parentPath)),
          chosenLocation_(disk::locationOf(chosen_))
    {
    }

    bool create(const FolderStructure& root);
    FileIdentity chosenIdentity() const { return chosen_.identity(); }

private:
    struct Frame {
        const FolderStructure* folder;
        std::size_t nextSubfolder;
        std::size_t parentLength; // of path_ before the folder's name
        std::size_t nameStart;    // of the last component of the name, in path_
        std::size_t nameEnd;
        // Not open for a folder with nothing to make in it.
        disk::HeldFolder held;
        // Along a name p/q/r, q, where r is; otherwise not open, the parent frame's is.
        disk::HeldFolder container;
        std::string location;  // of `held` once held, when the system tells it
        FileIdentity identity; // of `held`, to find it at its name when the location is unknown
    };

    bool enterFolder(const FolderStructure& folder);
    bool makeFolder(const disk::HeldFolder& parent, std::string_view name, const std::string& path,
                    bool leading);
    void hold(Frame& frame, const disk::HeldFolder& parent, std::string_view name);
    bool makeFiles(const Frame& frame);
    bool makeFile(const disk::HeldFolder& parent, std::string_view name,
                  const FileContent* content);
    void leaveFolder();
    const disk::HeldFolder& parentOf(std::size_t frame) const;
    bool isInPlace(std::size_t frame) const;
    [[noreturn]] void throwOutOfPlace(std::size_t frame) const;
    void checkChosenInPlace() const;
    void appendName(const std::string& name);
    std::string_view pathTo(std::size_t end) const
    {
        return std::string_view(path_).substr(0, end);
    }
    bool report(std::string_view path, CreationEntry::Kind kind, bool created, bool leading,
                FileIdentity identity);

    std::string path_;
    CreationObserver* observer_;
    disk::HeldFolder chosen_;
    std::string chosenLocation_;
    std::vector<Frame> stack_;
};

bool Run::create(const FolderStructure& root)
{
    checkChosenInPlace();
    if (!enterFolder(root))
        return false;
    while (!stack_.empty()) {
        Frame& top = stack_.back();
        if (top.nextSubfolder < top.folder->subfolders.size()) {
            if (!enterFolder(*top.folder->subfolders[top.nextSubfolder++]))
                return false;
            continue;
        }
        if (!makeFiles(top))
            return false;
        leaveFolder();
    }
    return true;
}

// p and p/q for a name p/q/r are made on the way, each inside the one before; an empty
// component adds no folder of its own, and an empty last one makes the folder its parent.
// Each folder is reported before the run holds it, and held only if it is still a real
// folder then: whatever another process does on hearing of it, the run never goes through
// a link put in its place.
bool Run::enterFolder(const FolderStructure& folder)
{
    const std::size_t parentLength = path_.size();
    appendName(folder.name);
    Frame frame{&folder, 0, parentLength, parentLength + 1, path_.size(), {}, {}, {}, {}};
    const disk::HeldFolder* inside = stack_.empty() ? &chosen_ : &stack_.back().held;
    for (auto end = path_.find_first_of(pathSeparators, frame.nameStart); end != std::string::npos;
         frame.nameStart = end + 1, end = path_.find_first_of(pathSeparators, frame.nameStart)) {
        if (end == frame.nameStart)
            continue;
        const std::string leadingPath(pathTo(end));
        const std::string_view name = pathTo(end).substr(frame.nameStart);
        if (!makeFolder(*inside, name, leadingPath, true))
            return false;
        frame.container = disk::openFolder(*inside, name, leadingPath);
        inside = &frame.container;
    }
    const std::string_view name = std::string_view(path_).substr(frame.nameStart);
    if (name.empty()) {
        if (!report(path_, CreationEntry::Kind::folder, false, false, {}))
            return false;
    } else if (!makeFolder(*inside, name, path_, false)) {
        return false;
    }
    if (!folder.subfolders.empty() || !folder.files.empty())
        hold(frame, *inside, name);
    stack_.push_back(std::move(frame));
    return true;
}

bool Run::makeFolder(const disk::HeldFolder& parent, std::string_view name, const std::string& path,
                     bool leading)
{
    FileIdentity identity;
    const bool created =
        disk::makeFolder(parent, name, path, observer_ != nullptr ? &identity : nullptr);
    return report(path, CreationEntry::Kind::folder, created, leading, identity);
}

// Where the folder should stay is where its parent was, and its name: a folder moved at the
// very moment it was made is then found out of place too.
void Run::hold(Frame& frame, const disk::HeldFolder& parent, std::string_view name)
{
    frame.held = name.empty() ? disk::holdAgain(parent) : disk::openFolder(parent, name, path_);
    const std::string& parentLocation = stack_.empty() ? chosenLocation_ : stack_.back().location;
    const bool plain = !frame.container.isOpen() && !name.empty() && name != "." && name != "..";
    if (plain && !parentLocation.empty()) {
        frame.location = parentLocation;
        if (!frame.location.ends_with(locationSeparator))
            frame.location += locationSeparator;
        frame.location += name;
    } else {
        frame.location = disk::locationOf(frame.held);
    }
    if (frame.location.empty())
        frame.identity = frame.held.identity();
}

bool Run::makeFiles(const Frame& frame)
{
    const std::size_t folderLength = path_.size();
    for (const auto& file : frame.folder->files) {
        appendName(file);
        const disk::HeldFolder* inside = &frame.held;
        disk::HeldFolder leadingFolder;
        std::size_t start = folderLength + 1;
        for (auto end = path_.find_first_of(pathSeparators, start); end != std::string::npos;
             start = end + 1, end = path_.find_first_of(pathSeparators, start)) {
            if (end == start)
                continue;
            leadingFolder = disk::openFolder(*inside, pathTo(end).substr(start), path_);
            inside = &leadingFolder;
        }
        if (start == path_.size())
            throwCreationFailure("cannot create file", path_, CreationError::emptyFileName);
        if (!makeFile(*inside, std::string_view(path_).substr(start),
                      frame.folder->contentOf(file)))
            return false;
        path_.resize(folderLength);
    }
    return true;
}

// A file with a content is written in full before the run goes on; stopped in the middle, the
// run removes it and ends there.
bool Run::makeFile(const disk::HeldFolder& parent, std::string_view name,
                   const FileContent* content)
{
    FileIdentity identity;
    FileIdentity* wanted = observer_ != nullptr ? &identity : nullptr;
    if (content == nullptr) {
        const bool created = disk::makeFile(parent, name, path_, wanted);
        return report(path_, CreationEntry::Kind::file, created, false, identity);
    }
    std::unique_ptr<ContentDigest> digest = observer_ != nullptr ? observer_->digest() : nullptr;
    ContentWriter writer(*content, path_, digest.get(),
                         [this] { return observer_ == nullptr || observer_->writing(); });
    bool created = false;
    try {
        created = disk::makeFile(parent, name, path_, wanted, &writer);
    } catch (const ContentStopped&) {
        return false;
    }
    const std::string hash = created && digest ? digest->result() : std::string();
    return observer_ == nullptr ||
           observer_->handled({path_, CreationEntry::Kind::file, created, false, identity, hash});
}

// A folder moved away or replaced while the run was making what it holds makes the run fail
// when it leaves it, rather than go on as if nothing happened. Its location tells where every
// folder above it is as well, so this one look at each folder also finds them moved.
void Run::leaveFolder()
{
    const std::size_t top = stack_.size() - 1;
    if (stack_[top].held.isOpen() && !isInPlace(top))
        throwOutOfPlace(top);
    path_.resize(stack_[top].parentLength);
    stack_.pop_back();
}

const disk::HeldFolder& Run::parentOf(std::size_t frame) const
{
    if (stack_[frame].container.isOpen())
        return stack_[frame].container;
    return frame == 0 ? chosen_ : stack_[frame - 1].held;
}

bool Run::isInPlace(std::size_t index) const
{
    const Frame& frame = stack_[index];
    if (!frame.location.empty())
        return disk::locationOf(frame.held) == frame.location;
    const std::string_view name =
        std::string_view(path_).substr(frame.nameStart, frame.nameEnd - frame.nameStart);
    return name.empty() || disk::isStillAt(frame.identity, parentOf(index), name);
}

// The failure names the outermost folder found out of place: moving it moved all below it.
void Run::throwOutOfPlace(std::size_t index) const
{
    checkChosenInPlace();
    std::size_t outer = 0;
    while (outer < index && (!stack_[outer].held.isOpen() || isInPlace(outer)))
        ++outer;
    throwCreationFailure("cannot create directory", std::string(pathTo(stack_[outer].nameEnd)),
                         CreationError::folderReplaced);
}

void Run::checkChosenInPlace() const
{
    if (!chosenLocation_.empty() && disk::locationOf(chosen_) != chosenLocation_)
        throwCreationFailure(
            "cannot create directory",
            std::string(pathTo(stack_.empty() ? path_.size() : stack_.front().parentLength)),
            CreationError::folderReplaced);
}

void Run::appendName(const std::string& name)
{
    path_.push_back('/');
    path_.append(name);
    if (hasControlCharacter(name))
        throwCreationFailure("refused name", path_, CreationError::controlCharacterInName);
#ifdef _WIN32
    if (!isPortableWindowsName(name))
        throwCreationFailure("refused name", path_, CreationError::nameWindowsWouldChange);
#endif
    if (isNameTooLong(name))
        throwCreationFailure("refused name", path_, CreationError::nameTooLong);
}

bool Run::report(std::string_view path, CreationEntry::Kind kind, bool created, bool leading,
                 FileIdentity identity)
{
    return observer_ == nullptr || observer_->handled({path, kind, created, leading, identity});
}

} // namespace

bool createFolders(const std::vector<const FolderStructure*>& roots, const std::string& parentPath,
                   CreationObserver* observer, const std::optional<FileIdentity>& chosenIdentity)
{
    if (!chosenIdentity)
        makeChosenDirectory(parentPath);
    if (observer != nullptr)
        observer->started(parentPath);
    Run run(parentPath, observer);
    if (chosenIdentity && run.chosenIdentity() != *chosenIdentity)
        throwCreationFailure("chosen directory replaced", parentPath,
                             CreationError::chosenFolderReplaced);
    for (const FolderStructure* root : roots)
        if (!run.create(*root))
            return false;
    return true;
}

std::size_t countEntries(const std::vector<const FolderStructure*>& roots)
{
    return countItems(roots);
}

std::vector<const FolderStructure*> treesOf(const Folders& roots)
{
    std::vector<const FolderStructure*> trees;
    trees.reserve(roots.size());
    for (const auto& root : roots)
        trees.push_back(root.get());
    return trees;
}
