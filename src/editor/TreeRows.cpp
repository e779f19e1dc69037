/*
 * Flattens the folder tree into rows, each with its top in pixels, and answers searches over them.
 * build() adds a folder's header, then what it shows if open, then its foot, while a running y
 * gives the tops and finally the total height. Row numbers and references are good only until the
 * next build().
 */
#include "TreeRows.h"

#include "tree/TreeWalk.h"

#include <algorithm>

void TreeRows::build(const Folders& roots, const OpenFolders& open, const RowMetrics& metrics)
{
    rows_.clear();
    int y = 0;
    const auto add = [&](TreeRow row, int height) {
        row.y = y;
        y += height;
        rows_.push_back(row);
        return int(rows_.size()) - 1;
    };
    const auto close = [&](int header) {
        TreeRow& folder = rows_[std::size_t(header)];
        // The foot is filled in before add(), which may move the rows in memory; the header is
        // then looked up again by its index. With the usual metrics a closed folder takes 65 + 11
        // = 76 px.
        const TreeRow foot{TreeRow::Kind::Foot, folder.depth, folder.folder, 0, 0, header, -1};
        const int at = add(foot, metrics.footRow());
        rows_[std::size_t(header)].foot = at;
    };
    // What a folder hands down is its header row; a closed folder is closed at once.
    walkTree(
        roots, -1,
        [&](int parent, const FolderStructure&, std::size_t index) {
            // This pointer is valid only until the next add(), so folder and depth are read from
            // it first.
            const TreeRow* above = parent < 0 ? nullptr : &rows_[std::size_t(parent)];
            FolderStructure* folder =
                above ? above->folder->subfolders[index].get() : roots[index].get();
            const int depth = above ? above->depth + 1 : 0;
            const int header =
                add({TreeRow::Kind::Folder, depth, folder, 0, 0, parent, -1}, metrics.headerRow());
            // An empty folder shows the same rows open or closed: no need to look it up.
            const bool empty = folder->subfolders.empty() && folder->files.empty();
            if (!empty && open.isOpen(*folder))
                return WalkStep<int>{header};
            // The foot goes in right after the header, and skip keeps the walk out of the folder.
            close(header);
            return WalkStep<int>{header, WalkNext::skip};
        },
        [&](int header, const FolderStructure&, std::size_t file) {
            const TreeRow& owner = rows_[std::size_t(header)];
            add({TreeRow::Kind::File, owner.depth, owner.folder, file, 0, header, -1},
                metrics.file);
        },
        [&](int header, const FolderStructure&) { close(header); });
    height_ = y;
}

int TreeRows::rowAt(int y) const
{
    // Finds the first row starting below y, then steps back one. With tops 0 and 65, y = 70 gives
    // row 1; a negative y gives -1.
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), y,
                                        [](int at, const TreeRow& row) { return at < row.y; });
    return int(after - rows_.begin()) - 1;
}

ItemKey TreeRows::keyOf(int row) const
{
    const TreeRow& r = (*this)[row];
    return r.kind == TreeRow::Kind::File ? ItemKey::ofFile(*r.folder, qsizetype(r.file))
                                         : ItemKey::ofFolder(*r.folder);
}

int TreeRows::find(const ItemKey& item) const
{
    const auto kind = item.isFolder() ? TreeRow::Kind::Folder : TreeRow::Kind::File;
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const TreeRow& row) {
        // A header and its foot share the same folder, so the kind must match too.
        return row.folder == item.folder && row.kind == kind &&
               (item.isFolder() || qsizetype(row.file) == item.file);
    });
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

int TreeRows::step(int row, int by) const
{
    // `row` may be -1 or size(), one step outside. `by` must not be 0, or the loop would never
    // leave a foot.
    for (int at = row + by; at >= 0 && at < size(); at += by)
        if ((*this)[at].isItem())
            return at;
    return -1;
}
