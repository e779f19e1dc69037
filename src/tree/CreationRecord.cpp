#include "tree/CreationRecord.h"

#include "tree/DiskEntries.h"

bool CreationRecord::handled(const CreationEntry& entry)
{
    if (entry.created) {
        paths_.append(entry.path);
        made_.push_back({paths_.size(), entry.kind, entry.identity});
    }
    return true;
}

CreationRecord::Made CreationRecord::at(std::size_t index) const
{
    const std::size_t start = index == 0 ? 0 : made_[index - 1].pathEnd;
    const Entry& entry = made_[index];
    return {std::string_view(paths_).substr(start, entry.pathEnd - start), entry.kind,
            entry.identity};
}

// A run makes each folder before anything inside it, so the reverse order is deepest first.
UndoResult CreationRecord::undo() const
{
    UndoResult result;
    for (std::size_t index = made_.size(); index-- > 0;) {
        const Made made = at(index);
        const std::string path(made.path);
        const disk::Removal removal = made.kind == CreationEntry::Kind::file
                                          ? disk::removeFileIfUnchanged(path, made.identity)
                                          : disk::removeEmptyFolder(path, made.identity);
        if (removal == disk::Removal::removed)
            ++result.removed;
        else if (removal == disk::Removal::kept)
            ++result.kept;
    }
    return result;
}
