#pragma once

#include <string>
#include <vector>

// One entry of a folder, as the layout has it or as the disk lists it.
struct NamedEntry {
    const std::string* name;
    bool folder;
    bool used = false; // a disk entry already paired
};

// What the disk has for one entry of the layout.
struct Pairing {
    std::string diskName;
    bool found = false;
    bool sameKind = false;
};

// Pairs the entries a folder of the layout wants with those its folder on disk lists: by exact
// name first, then with case and accents set aside (« Élèves » and « eleves »), an entry of the
// wanted kind before one of the other. Spaces and compatibility forms (« ﬁ ») are kept, unlike in
// FoldedText::fold: they make two names on disk, on Windows too. Names are folded only when exact
// names leave some entry unpaired.
class EntryPairing
{
public:
    // A pairing per wanted entry, in order; the disk entries paired are marked used.
    static std::vector<Pairing> pair(const std::vector<NamedEntry>& wanted,
                                     std::vector<NamedEntry>& disk);

private:
    EntryPairing(const std::vector<NamedEntry>& wanted, std::vector<NamedEntry>& disk);
    void pairByName();
    void pairByKey();
    void pairByKey(std::size_t i, const std::vector<std::size_t>& candidates, bool sameKindOnly);
    bool isFree(std::size_t j, std::size_t i, bool sameKindOnly) const;
    void take(std::size_t i, std::size_t j);

    const std::vector<NamedEntry>& wanted_;
    std::vector<NamedEntry>& disk_;
    std::vector<Pairing> pairings_;
};
