#pragma once

#include "OpenFolders.h"
#include "layout/base/ItemKey.h"
#include "tree/FolderStructure.h"

#include <cstdint>
#include <memory>
#include <vector>

// One line of the folder list, top to bottom: a folder's header, a file of an open folder, or
// the foot that closes a folder's card. Rows are rebuilt from the tree at every change; the
// widgets of the rows on screen are made from them.
struct TreeRow {
    enum class Kind : std::uint8_t { Folder, File, Foot };
    Kind kind;
    int depth;               // 0 on the roots' rows; a file has its folder's depth
    FolderStructure* folder; // the folder of a header or foot, the folder holding a file
    std::size_t file;        // a file's place among its folder's files (0 on other rows)
    int y;                   // the row's top in the list's content
    int parent;              // the header row of the folder holding this row, -1 at the roots
    int foot;                // a folder's foot row (on a header row)

    bool isItem() const { return kind != Kind::Foot; }
};

// Heights and sides of the rows, in pixels. A folder stands on a card with 8 px above and below
// it; the card's edge takes 1 px at the top and sides and 3 px at the bottom, for the shadow.
// The heights of the rows: the usual ones, or the compact display's (rows of 40 px and no gap
// between the cards), where about twice as many rows fit.
struct RowMetrics {
    int gap = 8;
    int header = 56;
    int file = 48;

    int headerRow() const { return gap + 1 + header; }
    int footRow() const { return 3 + gap; }
    static RowMetrics compact() { return {0, 40, 40}; }
};

class TreeRows
{
public:
    // The rows of `roots` with the folders of `open` open; the walk keeps its own stack.
    void build(const Folders& roots, const OpenFolders& open, const RowMetrics& metrics = {});

    const std::vector<TreeRow>& rows() const { return rows_; }
    const TreeRow& operator[](int row) const { return rows_[std::size_t(row)]; }
    int size() const { return int(rows_.size()); }
    int height() const { return height_; }
    // The row at `y` of the content (the last one below the end), -1 when there are none.
    int rowAt(int y) const;
    // The item a row shows; a foot row gives its folder.
    ItemKey keyOf(int row) const;
    // The row of an item; -1 when it is not shown.
    int find(const ItemKey& item) const;
    // The next or previous item row from `row` (feet skipped), -1 past either end.
    int step(int row, int by) const;

private:
    std::vector<TreeRow> rows_;
    int height_ = 0;
};
