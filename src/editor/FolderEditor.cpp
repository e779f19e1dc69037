/*
 * Ties the list of folders to the document: each change of the document empties the marks and
 * syncs the list, and each item the list makes has its requests wired to the edits. Marks flow the
 * other way: showMarks stores them by item, and the list asks markOf for a row's mark as it places
 * that row. Marks of a check win over the standing ones, which are worked out from the item's path
 * when asked.
 */
#include "FolderEditor.h"

#include "FileRow.h"
#include "FolderWidget.h"
#include "ItemMarks.h"
#include "document/LayoutDocument.h"
#include "tree/TreeWalk.h"
#include "widgets/Guard.h"

#include <algorithm>
#include <utility>
#include <vector>

FolderEditor::FolderEditor(LayoutDocument& document)
    : document_(document), list_(std::make_unique<FolderList>()),
      tree_(document, list_->rows(), list_->viewport()), actions_(tree_, *list_),
      keys_(*list_, actions_), drag_(*list_, tree_, actions_)
{
    // Set before the first sync below, as is the itemMade connection: that sync can already make
    // widgets, which would otherwise come up without marks or wiring.
    list_->setMarkOf([this](int row) { return markOf(row); });
    connect(list_.get(), &FolderList::itemMade, this, &FolderEditor::follow);
    // Marks of a check hold until the next change.
    connect(&document, &LayoutDocument::changed, this, [this] {
        // Emptied before the sync, which asks markOf again for the rows it places. File keys hold
        // an index, which an edit may give to another file.
        marks_.clear();
        inside_.clear();
        list_->sync(document_.folders());
    });
    // A folder leaving for good takes its open state along, and that of all it holds: a new
    // folder made later at the same address must not come up open.
    connect(&document, &LayoutDocument::folderDiscarded, this,
            [this](const FolderStructure* folder) { list_->forget(*folder); });
    list_->sync(document.folders());
}

FolderEditor::~FolderEditor() = default;

void FolderEditor::redisplay()
{
    // Unlike the document's changed signal, this keeps the marks of the last check.
    list_->sync(document_.folders());
}

void FolderEditor::follow(FolderWidget* folder, FileRow* file)
{
    // The list gives exactly one of the two, the other being null.
    QWidget* item = folder ? static_cast<QWidget*>(folder) : file;
    keys_.watch(item);
    item->installEventFilter(&drag_);
    if (file) {
        FolderStructure& in = file->folder();
        const std::size_t index = file->index();
        connect(file, &FileRow::renameRequested, this,
                [this, &in, index] { guard([&] { actions_.renameFile(in, index); }); });
        connect(file, &FileRow::deleteRequested, this,
                [this, &in, index] { guard([&] { actions_.deleteFile(in, index); }); });
        return;
    }
    FolderStructure& f = folder->structure();
    connect(folder, &FolderWidget::openRequested, this,
            [this, &f](bool open) { guard([&] { list_->setOpen(f, open); }); });
    connect(folder, &FolderWidget::addSubfolderRequested, this,
            [this, &f] { guard([&] { actions_.addSubfolder(f); }); });
    connect(folder, &FolderWidget::addFileRequested, this,
            [this, &f] { guard([&] { actions_.addFile(f); }); });
    connect(folder, &FolderWidget::renameRequested, this,
            [this, &f] { guard([&] { actions_.renameFolder(f); }); });
    connect(folder, &FolderWidget::deleteRequested, this,
            [this, &f] { guard([&] { actions_.deleteFolder(f); }); });
}

// One walk marks the items and gathers what each folder holds; a folder hands down itself and
// its parent, so that leaving it adds what it holds to its parent's.
void FolderEditor::showMarks(const MarkOf& markOf)
{
    using Place = std::pair<const FolderStructure*, const FolderStructure*>; // folder, parent
    // For a marked file f in B, itself in A: f is added to B's inside, then leaving B adds B's
    // inside to A's. A root has a null parent, so it hands nothing up. The walk adds to what
    // marks_ and inside_ already hold.
    walkTree(
        document_.folders(), Place{},
        [&](const Place& above, const FolderStructure& folder, std::size_t) {
            if (const auto mark = markOf(ItemKey::ofFolder(folder))) {
                marks_.insert(ItemKey::ofFolder(folder), *mark);
                if (above.first)
                    inside_.add(*above.first, *mark);
            }
            return Place{&folder, above.first};
        },
        [&](const Place&, const FolderStructure& folder, std::size_t file) {
            const ItemKey key = ItemKey::ofFile(folder, qsizetype(file));
            if (const auto mark = markOf(key)) {
                marks_.insert(key, *mark);
                inside_.add(folder, *mark);
            }
        },
        [&](const Place& own, const FolderStructure& folder) {
            if (own.second)
                inside_.addInside(*own.second, folder);
        });
    // The rows have not changed, so placing the items again is enough to show the marks.
    list_->placeItems();
}

void FolderEditor::clearMarks()
{
    marks_.clear();
    inside_.clear();
    list_->placeItems();
}

std::optional<ItemMark> FolderEditor::markOf(int row) const
{
    const TreeRows& rows = list_->rows();
    const auto marked = marks_.find(rows.keyOf(row));
    const TreeRow& item = rows[row];
    // A foot right after the header means that no row shows in between, as in a closed folder; its
    // own mark is then weighed with those inside.
    if (item.kind == TreeRow::Kind::Folder && item.foot == row + 1) {
        auto own = marked != marks_.end() ? std::optional(*marked) : std::nullopt;
        if (auto closed = inside_.closedMark(*item.folder, own))
            return closed;
    } else if (marked != marks_.end()) {
        return *marked;
    }
    if (!standing_)
        return std::nullopt;
    std::vector<const std::string*> names;
    if (item.kind == TreeRow::Kind::File)
        names.push_back(&item.folder->files[item.file]);
    for (int at = item.kind == TreeRow::Kind::File ? item.parent : row; at >= 0;
         at = rows[at].parent)
        names.push_back(&rows[at].folder->name);
    // Gathered from the item upwards, f, B, A, and turned round to run from the root: A, B, f.
    std::reverse(names.begin(), names.end());
    return standing_->standingMark(names);
}
