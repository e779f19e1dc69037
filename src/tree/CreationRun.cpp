#include "tree/CreationRun.h"

#include "tree/ControlCharacters.h"
#include "tree/CreationError.h"
#include "tree/DiskEntries.h"
#include "tree/FolderStructure.h"
#include "tree/WindowsNames.h"

#include <filesystem>

namespace
{

#ifdef _WIN32
constexpr std::string_view separators = "/\\";
#else
constexpr std::string_view separators = "/";
#endif

void makeChosenDirectory(const std::string& path)
{
    if (path.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(std::u8string(path.begin(), path.end())), error);
    if (error)
        throwCreationFailure("cannot create directory", path, error);
}

// The walk goes down with an explicit stack, so that no depth of tree can exhaust the call
// stack. The path of the current entry is one buffer, grown and cut back as the walk goes.
class Run
{
public:
    Run(const std::string& parentPath, CreationObserver* observer)
        : path_(parentPath), observer_(observer)
    {
    }

    bool create(const FolderStructure& root);

private:
    struct Frame {
        const FolderStructure* folder;
        std::size_t nextSubfolder;
        std::size_t parentLength;
    };

    bool enterFolder(const FolderStructure& folder);
    bool makeLeadingFolders(std::size_t nameStart);
    bool makeFolder(const std::string& path, bool leading);
    bool makeFiles(const FolderStructure& folder);
    void appendName(const std::string& name);
    bool report(std::string_view path, CreationEntry::Kind kind, bool created, bool leading,
                FileIdentity identity);

    std::string path_;
    CreationObserver* observer_;
    std::vector<Frame> stack_;
};

bool Run::create(const FolderStructure& root)
{
    if (!enterFolder(root))
        return false;
    while (!stack_.empty()) {
        Frame& top = stack_.back();
        if (top.nextSubfolder < top.folder->subfolders.size()) {
            if (!enterFolder(*top.folder->subfolders[top.nextSubfolder++]))
                return false;
            continue;
        }
        if (!makeFiles(*top.folder))
            return false;
        path_.resize(top.parentLength);
        stack_.pop_back();
    }
    return true;
}

bool Run::enterFolder(const FolderStructure& folder)
{
    const std::size_t parentLength = path_.size();
    appendName(folder.name);
    stack_.push_back({&folder, 0, parentLength});
    if (!makeLeadingFolders(parentLength + 1))
        return false;
    return makeFolder(path_, false);
}

// p and p/q for a name p/q/r; an empty component adds no folder of its own.
bool Run::makeLeadingFolders(std::size_t nameStart)
{
    for (auto end = path_.find_first_of(separators, nameStart); end != std::string::npos;
         nameStart = end + 1, end = path_.find_first_of(separators, nameStart)) {
        if (end == nameStart)
            continue;
        if (!makeFolder(path_.substr(0, end), true))
            return false;
    }
    return true;
}

bool Run::makeFolder(const std::string& path, bool leading)
{
    FileIdentity identity;
    const bool created = disk::makeFolder(path, observer_ != nullptr ? &identity : nullptr);
    return report(path, CreationEntry::Kind::folder, created, leading, identity);
}

bool Run::makeFiles(const FolderStructure& folder)
{
    const std::size_t folderLength = path_.size();
    for (const auto& file : folder.files) {
        appendName(file);
        FileIdentity identity;
        const bool created = disk::makeFile(path_, observer_ != nullptr ? &identity : nullptr);
        if (!report(path_, CreationEntry::Kind::file, created, false, identity))
            return false;
        path_.resize(folderLength);
    }
    return true;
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
}

bool Run::report(std::string_view path, CreationEntry::Kind kind, bool created, bool leading,
                 FileIdentity identity)
{
    return observer_ == nullptr || observer_->handled({path, kind, created, leading, identity});
}

} // namespace

bool createFolders(const std::vector<const FolderStructure*>& roots, const std::string& parentPath,
                   CreationObserver* observer)
{
    makeChosenDirectory(parentPath);
    Run run(parentPath, observer);
    for (const FolderStructure* root : roots)
        if (!run.create(*root))
            return false;
    return true;
}

std::size_t countEntries(const std::vector<const FolderStructure*>& roots)
{
    std::vector<const FolderStructure*> pending(roots.rbegin(), roots.rend());
    std::size_t count = 0;
    while (!pending.empty()) {
        const FolderStructure* folder = pending.back();
        pending.pop_back();
        count += 1 + folder->files.size();
        for (const auto& subfolder : folder->subfolders)
            pending.push_back(subfolder.get());
    }
    return count;
}
