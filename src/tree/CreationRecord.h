#pragma once

#include "CreationRun.h"
#include "tree/CreationRun.h"
#include "tree/DiskEntries.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct UndoResult {
    std::size_t removed = 0;
    std::size_t kept = 0; // made by the run but changed since, or not removable
    std::size_t left = 0; // not looked at yet: the undo was stopped before them
    // Files written with a content and changed since (among those kept), by their paths.
    std::vector<std::string> changed;
};

// Follows an undo on its thread, so it must be quick: it is called once per entry.
class UndoObserver
{
public:
    virtual ~UndoObserver() = default;
    // After each entry, with the number of entries this undo has handled; returning false stops
    // the undo before the next one.
    virtual bool handled(std::size_t count) = 0;
    // A fresh hash of the same kind as the run's, to compare a file written with a content
    // with what was written. Without one, such files are all kept.
    virtual std::unique_ptr<ContentDigest> digest() { return nullptr; }
};

// What one run made, in the order it made it: give it to createFolders as the observer (or
// pass each entry on to it), and the run can be undone. Entries that were already there are
// not recorded.
class CreationRecord : public CreationObserver
{
public:
    struct Made {
        std::string_view path; // UTF-8, valid as long as the record is not changed
        CreationEntry::Kind kind;
        FileIdentity identity;
        std::string_view digest; // of a file written with a content; empty otherwise
    };

    void started(const std::string& chosenDirectory) override;
    bool handled(const CreationEntry& entry) override;

    std::size_t size() const { return made_.size(); }
    Made at(std::size_t index) const;

    // Removes what the run made and nothing else, deepest first: a file only if it is still
    // the same file and empty (or, when written with a content, with the same bytes), a folder only
    // if it is still the same folder and empty by then. Like the run, it goes down from the chosen
    // directory through folders it holds open and never follows a link, so a folder moved elsewhere
    // and linked back is not reached. Whatever it does not remove is counted as kept; an entry
    // already gone counts as neither.
    //
    // The record forgets each entry it has handled. An undo that `observer` stopped leaves the
    // earlier entries, the folders above those removed among them, for a later call to go on
    // with; the counts returned are those of every call so far.
    UndoResult undo(UndoObserver* observer = nullptr);

private:
    void forgetFrom(std::size_t index);

    struct Entry {
        std::size_t pathEnd;
        CreationEntry::Kind kind;
        FileIdentity identity;
        std::size_t digestEnd;
    };
    disk::Removal removeFile(const disk::HeldFolder& parent, std::string_view name,
                             const Made& made, UndoObserver* observer);

    std::string chosenDirectory_;
    // All paths one after the other in one buffer: recording costs no allocation per entry.
    std::string paths_;
    std::string digests_; // likewise, the hashes of files written with a content
    std::vector<Entry> made_;
    UndoResult undone_;
};
