#include "CreationRecord.h"

#include "DiskEntries.h"
#include "Separators.h"
#include "tree/ContentDigest.h"
#include "tree/DiskEntries.h"
#include "tree/Separators.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace
{

// The folders held from the chosen directory down to the parent of the entry at hand. Entries
// come deepest first, so most share their parent with the one before and nothing is opened.
class HeldPath
{
public:
    explicit HeldPath(disk::HeldFolder chosen) : chosen_(std::move(chosen)) {}

    // The folder that holds the last component of `relative`, or null with the reason in
    // `failure` when a folder along it is gone or is no longer a folder.
    const disk::HeldFolder* parentOf(std::string_view relative, disk::Removal& failure)
    {
        std::size_t depth = 0;
        const disk::HeldFolder* folder = &chosen_;
        std::size_t start = 0;
        for (auto end = relative.find_first_of(pathSeparators); end != std::string_view::npos;
             start = end + 1, end = relative.find_first_of(pathSeparators, start)) {
            if (end == start)
                continue;
            const std::string_view name = relative.substr(start, end - start);
            if (depth < held_.size() && held_[depth].first != name)
                held_.resize(depth);
            if (depth == held_.size()) {
                disk::HeldFolder next = disk::openForUndo(*folder, name, failure);
                if (!next.isOpen())
                    return nullptr;
                held_.emplace_back(name, std::move(next));
            }
            folder = &held_[depth++].second;
        }
        held_.resize(depth);
        return folder;
    }

private:
    disk::HeldFolder chosen_;
    std::vector<std::pair<std::string_view, disk::HeldFolder>> held_;
};

void count(disk::Removal removal, UndoResult& result)
{
    if (removal == disk::Removal::removed)
        ++result.removed;
    else if (removal == disk::Removal::kept)
        ++result.kept;
}

} // namespace

void CreationRecord::started(const std::string& chosenDirectory)
{
    chosenDirectory_ = chosenDirectory;
}

bool CreationRecord::handled(const CreationEntry& entry)
{
    if (entry.created) {
        paths_.append(entry.path);
        digests_.append(entry.digest);
        made_.push_back({paths_.size(), entry.kind, entry.identity, digests_.size()});
    }
    return true;
}

CreationRecord::Made CreationRecord::at(std::size_t index) const
{
    const std::size_t start = index == 0 ? 0 : made_[index - 1].pathEnd;
    const std::size_t digestStart = index == 0 ? 0 : made_[index - 1].digestEnd;
    const Entry& entry = made_[index];
    return {std::string_view(paths_).substr(start, entry.pathEnd - start), entry.kind,
            entry.identity,
            std::string_view(digests_).substr(digestStart, entry.digestEnd - digestStart)};
}

// A run makes each folder before anything inside it, so the reverse order is deepest first.
// Every path the run reports is the chosen directory, "/" and the names below it.
UndoResult CreationRecord::undo(UndoObserver* observer)
{
    std::optional<HeldPath> held;
    try {
        if (!made_.empty())
            held.emplace(disk::openChosenFolder(chosenDirectory_));
    } catch (const std::filesystem::filesystem_error& error) {
        if (error.code() != std::errc::no_such_file_or_directory)
            undone_.kept += made_.size();
        forgetFrom(0);
        return undone_;
    }
    const std::size_t prefix = chosenDirectory_.size() + 1;
    std::size_t index = made_.size();
    for (std::size_t handled = 1; index > 0; ++handled) {
        const Made made = at(--index);
        const std::string_view relative = made.path.substr(prefix);
        disk::Removal removal = disk::Removal::kept;
        const disk::HeldFolder* parent = held->parentOf(relative, removal);
        if (parent != nullptr) {
            const std::string_view name =
                relative.substr(relative.find_last_of(pathSeparators) + 1);
            removal = made.kind == CreationEntry::Kind::file
                          ? removeFile(*parent, name, made, observer)
                          : disk::removeEmptyFolder(*parent, name, made.identity);
        }
        if (removal == disk::Removal::kept && !made.digest.empty())
            undone_.changed.emplace_back(made.path);
        count(removal, undone_);
        if (observer != nullptr && !observer->handled(handled))
            break;
    }
    // Only now: the folders held name themselves with views into the paths of handled entries.
    held.reset();
    forgetFrom(index);
    return undone_;
}

disk::Removal CreationRecord::removeFile(const disk::HeldFolder& parent, std::string_view name,
                                         const Made& made, UndoObserver* observer)
{
    if (made.digest.empty())
        return disk::removeFileIfUnchanged(parent, name, made.identity);
    const std::unique_ptr<ContentDigest> fresh = observer != nullptr ? observer->digest() : nullptr;
    if (!fresh)
        return disk::Removal::kept;
    return disk::removeFileIfSameBytes(parent, name, made.identity, std::string(made.digest),
                                       *fresh);
}

void CreationRecord::forgetFrom(std::size_t index)
{
    paths_.resize(index == 0 ? 0 : made_[index - 1].pathEnd);
    digests_.resize(index == 0 ? 0 : made_[index - 1].digestEnd);
    made_.resize(index);
    undone_.left = index;
}
