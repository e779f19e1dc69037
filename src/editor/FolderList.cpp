#include "FolderList.h"

#include "FileRow.h"
#include "FolderTree.h"
#include "FolderWidget.h"
#include "ItemDrag.h"
#include "ItemKeys.h"
#include "layout/LayoutDocument.h"
#include "tree/TreeWalk.h"
#include "widgets/Card.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace
{

// `top` and every folder inside it.
template <typename Visit> void eachFolderIn(const FolderStructure& top, Visit visit)
{
    visit(&top);
    walkTree(
        top.subfolders, 0,
        [&](int, const FolderStructure& folder, std::size_t) {
            visit(&folder);
            return 0;
        },
        [](int, const FolderStructure&, std::size_t) {});
}

// The controls Tab goes through on one item: the item, then its buttons.
std::vector<QWidget*> stopsOf(QWidget* item)
{
    std::vector<QWidget*> stops{item};
    for (QWidget* child : item->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled())
            stops.push_back(child);
    return stops;
}

} // namespace

FolderList::FolderList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Dossiers et fichiers"));
    viewport()->setBackgroundRole(QPalette::Window);
    verticalScrollBar()->setSingleStep(20);
    followingFocus_ = connect(qApp, &QApplication::focusChanged, this,
                              [this](QWidget*, QWidget* now) { followFocus(now); });
}

// The items' filters use the tree, and the focus follower the rows: they go first, before
// the widgets they watch (a focused item going moves the focus).
FolderList::~FolderList()
{
    disconnect(followingFocus_);
    delete keys_;
    delete drag_;
}

void FolderList::sync(const Folders& folders, LayoutDocument& document)
{
    if (!tree_) {
        tree_ = std::make_unique<FolderTree>(document, *this);
        keys_ = new ItemKeys(*this);
        drag_ = new ItemDrag(*this);
        // A folder leaving for good takes its open state along, and that of all it holds: a
        // new folder made later at the same address must not come up open.
        connect(&document, &LayoutDocument::folderDiscarded, this,
                [this](const FolderStructure* folder) { forget(*folder); });
    }
    roots_ = &folders;
    refresh(Removed::SetAside);
}

void FolderList::setOpen(const FolderStructure& folder, bool open)
{
    if (open)
        open_.insert(&folder);
    else
        markOpen(folder, false);
    const auto found = shown_.find({&folder, TreeRows::npos});
    if (found != shown_.end() && found->second.widget)
        static_cast<FolderWidget*>(found->second.widget.data())->setOpen(open, true);
    refresh(Removed::Dropped);
}

void FolderList::expandAll(bool open)
{
    if (!roots_)
        return;
    for (const auto& root : *roots_)
        markOpen(*root, open);
    refresh(Removed::Dropped);
}

void FolderList::expandAll(const FolderStructure& folder, bool open)
{
    markOpen(folder, open);
    refresh(Removed::Dropped);
}

void FolderList::markOpen(const FolderStructure& top, bool open)
{
    eachFolderIn(top, [&](const FolderStructure* folder) {
        if (open)
            open_.insert(folder);
        else
            open_.erase(folder);
    });
}

void FolderList::refresh(Removed removed)
{
    rows_.build(*roots_, open_);
    setFocusPolicy(rows_.size() ? Qt::TabFocus : Qt::NoFocus);
    fitScrollBar();
    place(removed);
    viewport()->update();
}

void FolderList::fitScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, rows_.height() - viewport()->height()));
}

void FolderList::forget(const FolderStructure& top)
{
    eachFolderIn(top, [this](const FolderStructure* folder) {
        open_.erase(folder);
        const auto kept =
            std::find_if(setAside_.begin(), setAside_.end(),
                         [folder](const auto& entry) { return entry.first == folder; });
        if (kept != setAside_.end()) {
            if (kept->second)
                kept->second->deleteLater();
            setAside_.erase(kept);
        }
    });
}

// A folder's header leaving the list through an edit may come back through an undo: the most
// recent ones wait, hidden, so that it comes back as the same widget.
void FolderList::setAside(const FolderStructure* folder, QWidget* item)
{
    item->hide();
    setAside_.emplace_back(folder, item);
    if (setAside_.size() > keptAside) {
        if (setAside_.front().second)
            setAside_.front().second->deleteLater();
        setAside_.pop_front();
    }
}

QWidget* FolderList::takeBack(const FolderStructure* folder)
{
    const auto kept = std::find_if(setAside_.begin(), setAside_.end(),
                                   [folder](const auto& entry) { return entry.first == folder; });
    if (kept == setAside_.end())
        return nullptr;
    QWidget* item = kept->second;
    setAside_.erase(kept);
    if (item)
        item->show();
    return item;
}

void FolderList::placeItems()
{
    place(Removed::Dropped);
}

// Widgets for the item rows on screen, and for the item that holds the focus wherever it is;
// those of rows that left are dropped. A focused item whose row is gone hands the focus to the
// item now at its place, or to the one before at the end.
void FolderList::place(Removed removed)
{
    if (!roots_)
        return;
    placing_ = true;
    std::map<Key, Shown> previous = std::exchange(shown_, {});
    QWidget* focused = itemHolding(QApplication::focusWidget());
    const auto held = std::find_if(previous.begin(), previous.end(), [&](const auto& entry) {
        return focused && entry.second.widget == focused;
    });
    const Key focusKey = held != previous.end() ? held->first : Key{};
    const int focusRowBefore = held != previous.end() ? held->second.row : -1;

    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    for (int row = std::max(0, rows_.rowAt(top)); row < rows_.size() && rows_[row].y < bottom;
         ++row)
        if (rows_[row].isItem())
            itemFor(row, previous);
    int lostFocusAt = -1;
    if (focusRowBefore >= 0 && !shown_.count(focusKey)) {
        const int row = rows_.find(focusKey.first, focusKey.second);
        if (row >= 0)
            itemFor(row, previous);
        else
            lostFocusAt = focusRowBefore;
    }
    for (auto& [key, shown] : previous) {
        if (!shown.widget)
            continue;
        if (removed == Removed::SetAside && key.second == TreeRows::npos &&
            rows_.find(key.first) < 0) {
            setAside(key.first, shown.widget);
            continue;
        }
        shown.widget->hide();
        shown.widget->deleteLater();
    }
    placing_ = false;
    if (lostFocusAt >= 0 && rows_.size()) {
        int row = std::min(lostFocusAt, rows_.size() - 1);
        if (!rows_[row].isItem())
            row = rows_.step(row, 1) >= 0 ? rows_.step(row, 1) : rows_.step(row, -1);
        focusRow(row, Qt::OtherFocusReason);
    }
}

QWidget* FolderList::itemFor(int row, std::map<Key, Shown>& previous)
{
    const TreeRow& r = rows_[row];
    const Key key{r.folder, r.kind == TreeRow::Kind::File ? r.file : TreeRows::npos};
    QWidget* item = nullptr;
    const auto found = previous.find(key);
    if (found != previous.end() && found->second.widget) {
        item = found->second.widget;
        previous.erase(found);
    } else if (r.kind == TreeRow::Kind::Folder) {
        item = takeBack(r.folder);
    }
    if (!item)
        item = makeItem(r);
    shown_[key] = {item, row};
    item->setGeometry(itemRect(r).translated(0, -verticalScrollBar()->value()));
    const bool onFile = r.kind == TreeRow::Kind::File;
    const ItemMark* mark = tree_->markOf(r.folder, onFile ? std::optional(r.file) : std::nullopt);
    const std::optional<ItemMark> standing =
        !mark && standingMark_ ? standingMark_(rows_, row) : std::nullopt;
    if (standing)
        mark = &*standing;
    if (onFile)
        static_cast<FileRow*>(item)->sync(mark);
    else
        static_cast<FolderWidget*>(item)->sync(isOpen(*r.folder), mark);
    return item;
}

QWidget* FolderList::makeItem(const TreeRow& row)
{
    QWidget* item = nullptr;
    if (row.kind == TreeRow::Kind::Folder)
        item = new FolderWidget(*tree_, *row.folder, viewport());
    else
        item = new FileRow(*tree_, *row.folder, row.file, viewport());
    item->installEventFilter(keys_);
    item->installEventFilter(drag_);
    item->setAcceptDrops(true);
    item->show();
    return item;
}

QRect FolderList::itemRect(const TreeRow& row) const
{
    const int inset = row.depth + 1;
    const int width = viewport()->width() - 2 * inset;
    if (row.kind == TreeRow::Kind::Folder)
        return {inset, row.y + RowMetrics::gap + 1, width, RowMetrics::header};
    return {inset, row.y, width, RowMetrics::file};
}

// Each open folder's card holds its header, its nested cards and its files; a card inside
// another leaves its inside to the outer one, so each is painted once, outermost first.
void FolderList::paintEvent(QPaintEvent* event)
{
    if (!rows_.size())
        return;
    QPainter p(viewport());
    const int top = verticalScrollBar()->value();
    p.translate(0, -top);
    const QRect dirty = event->rect().translated(0, top);
    const int first = std::max(0, rows_.rowAt(dirty.top()));
    const auto card = [&](int header) {
        const TreeRow& r = rows_[header];
        const int cardTop = r.y + RowMetrics::gap;
        const QRect bounds(r.depth, cardTop, viewport()->width() - 2 * r.depth,
                           rows_[r.foot].y + Card::margins.bottom() - cardTop);
        Card::paint(p, bounds, dirty, viewport()->palette(), r.depth > 0);
    };
    std::vector<int> around;
    for (int at = rows_[first].parent; at >= 0; at = rows_[at].parent)
        around.push_back(at);
    std::for_each(around.rbegin(), around.rend(), card);
    for (int row = first; row < rows_.size() && rows_[row].y <= dirty.bottom(); ++row)
        if (rows_[row].kind == TreeRow::Kind::Folder)
            card(row);
}

void FolderList::dragNear(const QPoint& at)
{
    constexpr int edge = 32;
    const int height = viewport()->height();
    dragScrollBy_ = at.y() < edge                                ? -RowMetrics::file / 2
                    : at.y() >= height - edge && at.y() < height ? RowMetrics::file / 2
                                                                 : 0;
    if (!dragScroll_) {
        dragScroll_ = new QTimer(this);
        dragScroll_->setInterval(50);
        connect(dragScroll_, &QTimer::timeout, this, [this] {
            if (!tree_ || !tree_->dragged() || !dragScrollBy_) {
                dragScroll_->stop();
                return;
            }
            verticalScrollBar()->setValue(verticalScrollBar()->value() + dragScrollBy_);
        });
    }
    if (dragScrollBy_ && !dragScroll_->isActive())
        dragScroll_->start();
}

// A new size moves no row: the rows stay, only the widgets on screen change.
void FolderList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    fitScrollBar();
    placeItems();
}

void FolderList::scrollContentsBy(int, int)
{
    placeItems();
    viewport()->update();
}

FolderWidget* FolderList::reveal(const FolderStructure& folder)
{
    return qobject_cast<FolderWidget*>(revealRow(rows_.find(&folder)));
}

FileRow* FolderList::reveal(const FolderStructure& folder, std::size_t file)
{
    return qobject_cast<FileRow*>(revealRow(rows_.find(&folder, file)));
}

QWidget* FolderList::revealRow(int row)
{
    if (row < 0 || row >= rows_.size() || !rows_[row].isItem())
        return nullptr;
    scrollTo(row);
    const TreeRow& r = rows_[row];
    const Key key{r.folder, r.kind == TreeRow::Kind::File ? r.file : TreeRows::npos};
    if (!shown_.count(key))
        placeItems();
    const auto found = shown_.find(key);
    return found == shown_.end() ? nullptr : found->second.widget.data();
}

void FolderList::focusRow(int row, Qt::FocusReason reason)
{
    if (QWidget* item = revealRow(row))
        item->setFocus(reason);
}

int FolderList::rowOf(const QWidget* item) const
{
    for (const auto& [key, shown] : shown_)
        if (shown.widget == item)
            return shown.row;
    return -1;
}

// Like a scroll area following its focused widget: the item and 50 px around it come into view.
void FolderList::scrollTo(int row)
{
    const QRect item = itemRect(rows_[row]);
    const int height = viewport()->height();
    const int margin = std::max(0, std::min(50, (height - item.height()) / 2));
    QScrollBar* bar = verticalScrollBar();
    if (item.top() - margin < bar->value())
        bar->setValue(item.top() - margin);
    else if (item.bottom() + 1 + margin > bar->value() + height)
        bar->setValue(item.bottom() + 1 + margin - height);
}

QWidget* FolderList::itemHolding(QWidget* widget) const
{
    while (widget && widget->parentWidget() != viewport())
        widget = widget->parentWidget();
    return widget;
}

void FolderList::followFocus(QWidget* now)
{
    if (placing_)
        return;
    const int row = rowOf(itemHolding(now));
    if (row >= 0)
        scrollTo(row);
}

void FolderList::focusInEvent(QFocusEvent* event)
{
    if (!rows_.size())
        return;
    if (event->reason() != Qt::BacktabFocusReason) {
        focusRow(0, event->reason());
        return;
    }
    if (QWidget* last = revealRow(rows_.step(rows_.size(), -1)))
        stopsOf(last).back()->setFocus(Qt::BacktabFocusReason);
}

// Inside the list Tab goes through each item and its buttons, row after row, the list
// scrolling along; past the first or last item it leaves the list for the window's next stop.
bool FolderList::focusNextPrevChild(bool next)
{
    if (placing_)
        return true;
    QWidget* focus = QApplication::focusWidget();
    QWidget* item = itemHolding(focus);
    const int row = rowOf(item);
    if (row < 0)
        return QAbstractScrollArea::focusNextPrevChild(next);
    const std::vector<QWidget*> stops = stopsOf(item);
    const auto at = std::find(stops.begin(), stops.end(), focus) - stops.begin();
    const auto to = at + (next ? 1 : -1);
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (to >= 0 && to < std::ptrdiff_t(stops.size())) {
        stops[std::size_t(to)]->setFocus(reason);
        return true;
    }
    QWidget* target = revealRow(rows_.step(row, next ? 1 : -1));
    if (!target)
        return QAbstractScrollArea::focusNextPrevChild(next);
    (next ? target : stopsOf(target).back())->setFocus(reason);
    return true;
}
