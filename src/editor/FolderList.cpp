#include "FolderList.h"

#include "FileRow.h"
#include "FolderWidget.h"
#include "TreeItemAccessible.h"
#include "layout/filling/NameTemplate.h"
#include "tree/TreeWalk.h"
#include "widgets/Card.h"
#include "widgets/Theme.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <utility>

namespace
{
// The rail down a card's start edge, within the items' own padding, so that nothing moves for it.
constexpr int railWidth = 4;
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

// The focus follower uses the rows: it goes before the widgets it watches (a focused item
// going moves the focus).
FolderList::~FolderList()
{
    disconnect(followingFocus_);
}

void FolderList::sync(const Folders& folders)
{
    roots_ = &folders;
    refresh(Removed::SetAside);
}

void FolderList::setOpen(const FolderStructure& folder, bool open)
{
    open_.set(folder, open);
    const auto found = shown_.find(ItemKey::ofFolder(folder));
    if (found != shown_.end() && found->widget)
        static_cast<FolderWidget*>(found->widget.data())->setOpen(open, true);
    refresh(Removed::Dropped);
}

void FolderList::open(std::span<const FolderStructure* const> folders)
{
    bool opened = false;
    for (const FolderStructure* folder : folders)
        if (!open_.isOpen(*folder)) {
            open_.set(*folder, true);
            opened = true;
        }
    if (opened)
        refresh(Removed::Dropped);
}

void FolderList::setCompact(bool compact)
{
    metrics_ = compact ? RowMetrics::compact() : RowMetrics();
    if (roots_)
        refresh(Removed::Dropped);
}

void FolderList::expandAll(bool open)
{
    if (!roots_)
        return;
    for (const auto& root : *roots_)
        open_.setAll(*root, open);
    refresh(Removed::Dropped);
}

void FolderList::expandAll(const FolderStructure& folder, bool open)
{
    open_.setAll(folder, open);
    refresh(Removed::Dropped);
}

void FolderList::forget(const FolderStructure& top)
{
    open_.setAll(top, false);
    walkTree(
        std::array{&top}, 0,
        [this](int, const FolderStructure& folder, std::size_t) {
            setAside_.forget(&folder);
            return 0;
        },
        [](int, const FolderStructure&, std::size_t) {});
}

void FolderList::refresh(Removed removed)
{
    rows_.build(*roots_, open_, metrics_);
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
    ShownItems previous = std::exchange(shown_, {});
    QWidget* focused = itemHolding(QApplication::focusWidget());
    const auto held = std::find_if(previous.begin(), previous.end(), [&](const Shown& shown) {
        return focused && shown.widget == focused;
    });
    const ItemKey focusKey = held != previous.end() ? held.key() : ItemKey{};
    const int focusRowBefore = held != previous.end() ? held->row : -1;

    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    for (int row = std::max(0, rows_.rowAt(top)); row < rows_.size() && rows_[row].y < bottom;
         ++row)
        if (rows_[row].isItem())
            itemFor(row, previous);
    int lostFocusAt = -1;
    if (focusRowBefore >= 0 && !shown_.contains(focusKey)) {
        const int row = rows_.find(focusKey);
        if (row >= 0)
            itemFor(row, previous);
        else
            lostFocusAt = focusRowBefore;
    }
    for (auto shown = previous.begin(); shown != previous.end(); ++shown) {
        if (!shown->widget)
            continue;
        if (removed == Removed::SetAside && shown.key().isFolder() && rows_.find(shown.key()) < 0) {
            setAside_.setAside(shown.key().folder, shown->widget);
            continue;
        }
        shown->widget->hide();
        shown->widget->deleteLater();
    }
    placing_ = false;
    if (lostFocusAt >= 0 && rows_.size()) {
        int row = std::min(lostFocusAt, rows_.size() - 1);
        if (!rows_[row].isItem())
            row = rows_.step(row, 1) >= 0 ? rows_.step(row, 1) : rows_.step(row, -1);
        focusRow(row, Qt::OtherFocusReason);
    }
}

QWidget* FolderList::itemFor(int row, ShownItems& previous)
{
    const TreeRow& r = rows_[row];
    const ItemKey key = rows_.keyOf(row);
    QWidget* item = nullptr;
    const auto found = previous.find(key);
    if (found != previous.end() && found->widget) {
        item = found->widget;
        previous.erase(found);
    } else if (key.isFolder()) {
        item = setAside_.takeBack(r.folder);
    }
    if (!item)
        item = makeItem(r);
    shown_[key] = {item, row};
    item->setGeometry(itemRect(r).translated(0, -verticalScrollBar()->value()));
    // The level a screen reader tells: 1 for a root, its files and subfolders 2…
    item->setProperty(TreeItemAccessible::levelProperty, r.depth + (key.isFolder() ? 1 : 2));
    const std::optional<ItemMark> mark = markOf_ ? markOf_(row) : std::nullopt;
    const ItemMark* shownMark = mark ? &*mark : nullptr;
    if (key.isFolder())
        static_cast<FolderWidget*>(item)->sync(isOpen(*r.folder), shownMark, boundAbove(row));
    else
        static_cast<FileRow*>(item)->sync(shownMark, boundAbove(row));
    return item;
}

QWidget* FolderList::makeItem(const TreeRow& row)
{
    FolderWidget* folder = nullptr;
    FileRow* file = nullptr;
    if (row.kind == TreeRow::Kind::Folder)
        folder = new FolderWidget(*row.folder, viewport());
    else
        file = new FileRow(*row.folder, row.file, viewport());
    QWidget* item = folder ? static_cast<QWidget*>(folder) : file;
    item->setAcceptDrops(true);
    emit itemMade(folder, file);
    item->show();
    return item;
}

// What the repeats of the folders above a row bind for its name. Names without a brace, almost
// all of them, are passed over without being read.
QStringList FolderList::boundAbove(int row) const
{
    QStringList names;
    for (int at = rows_[row].parent; at >= 0; at = rows_[at].parent) {
        const std::string& name = rows_[at].folder->name;
        if (!NameTemplate::isPlain(name))
            names << NameTemplate::parse(QString::fromStdString(name)).bindings();
    }
    return names;
}

QRect FolderList::itemRect(const TreeRow& row) const
{
    const int inset = row.depth + 1;
    const int width = viewport()->width() - 2 * inset;
    if (row.kind == TreeRow::Kind::Folder)
        return {inset, row.y + metrics_.gap + 1, width, metrics_.header};
    return {inset, row.y, width, metrics_.file};
}

// Each open folder's card holds its header, its nested cards and its files, outermost first.
// Nothing is indented: a card's depth shows in its shade and in the hue of the rail down its
// start edge, which the cards inside it cover.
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
        const int cardTop = r.y + metrics_.gap;
        const QRect bounds(r.depth, cardTop, viewport()->width() - 2 * r.depth,
                           rows_[r.foot].y + Card::margins.bottom() - cardTop);
        Card::paint(p, bounds, dirty, viewport()->palette(), r.depth);
        paintRail(p, bounds.marginsRemoved(Card::margins), dirty, r.depth);
    };
    std::vector<int> around;
    for (int at = rows_[first].parent; at >= 0; at = rows_[at].parent)
        around.push_back(at);
    std::for_each(around.rbegin(), around.rend(), card);
    for (int row = first; row < rows_.size() && rows_[row].y <= dirty.bottom(); ++row)
        if (rows_[row].kind == TreeRow::Kind::Folder)
            card(row);
}

void FolderList::paintRail(QPainter& p, const QRect& face, const QRect& dirty, int depth) const
{
    const QRect rail(face.left(), face.top(), railWidth, face.height());
    if (!rail.intersects(dirty))
        return;
    // Within the card's rounded corners.
    QPainterPath card;
    card.addRoundedRect(QRectF(face), 4, 4);
    p.save();
    p.setClipPath(card, Qt::IntersectClip);
    p.fillRect(rail, Theme::depthRail(Theme::isDark(viewport()->palette()), depth));
    p.restore();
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
    return qobject_cast<FolderWidget*>(revealRow(rows_.find(ItemKey::ofFolder(folder))));
}

FileRow* FolderList::reveal(const FolderStructure& folder, std::size_t file)
{
    return qobject_cast<FileRow*>(revealRow(rows_.find(ItemKey::ofFile(folder, qsizetype(file)))));
}

QWidget* FolderList::revealRow(int row)
{
    if (row < 0 || row >= rows_.size() || !rows_[row].isItem())
        return nullptr;
    scrollTo(row);
    const ItemKey key = rows_.keyOf(row);
    if (!shown_.contains(key))
        placeItems();
    const auto found = shown_.find(key);
    return found == shown_.end() ? nullptr : found->widget.data();
}

void FolderList::focusRow(int row, Qt::FocusReason reason)
{
    if (QWidget* item = revealRow(row))
        item->setFocus(reason);
}

int FolderList::rowOf(const QWidget* item) const
{
    for (const Shown& shown : shown_)
        if (shown.widget == item)
            return shown.row;
    return -1;
}

// Like a scroll area following its focused widget: the item and 50 px around it come into view.
int FolderList::easeMargin(const QRect& item) const
{
    return std::max(0, std::min(50, (viewport()->height() - item.height()) / 2));
}

void FolderList::scrollTo(int row)
{
    const QRect item = itemRect(rows_[row]);
    const int height = viewport()->height();
    const int margin = easeMargin(item);
    QScrollBar* bar = verticalScrollBar();
    if (item.top() - margin < bar->value())
        bar->setValue(item.top() - margin);
    else if (item.bottom() + 1 + margin > bar->value() + height)
        bar->setValue(item.bottom() + 1 + margin - height);
}

bool FolderList::showsAtEase(int row) const
{
    if (row < 0 || row >= rows_.size() || !rows_[row].isItem())
        return false;
    const QRect item = itemRect(rows_[row]);
    const int margin = easeMargin(item);
    const int top = verticalScrollBar()->value();
    return item.top() - margin >= top && item.bottom() + 1 + margin <= top + viewport()->height();
}

std::optional<int> FolderList::screenTop(int row) const
{
    if (row < 0 || row >= rows_.size() || !rows_[row].isItem())
        return std::nullopt;
    const int top = itemRect(rows_[row]).top() - verticalScrollBar()->value();
    if (top < 0 || top >= viewport()->height())
        return std::nullopt;
    return top;
}

void FolderList::keepAt(int row, int top)
{
    if (row >= 0 && row < rows_.size())
        verticalScrollBar()->setValue(itemRect(rows_[row]).top() - top);
}

QWidget* FolderList::itemHolding(QWidget* widget) const
{
    while (widget && widget->parentWidget() != viewport())
        widget = widget->parentWidget();
    return widget;
}

// The focused item becomes the one Tab comes back to, and is scrolled into view; not while a
// mouse button is down, as the press that focused it must be released on the control it hit.
void FolderList::followFocus(QWidget* now)
{
    if (placing_)
        return;
    const int row = rowOf(itemHolding(now));
    if (row < 0)
        return;
    current_ = rows_.keyOf(row);
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        scrollTo(row);
}

// The list is one stop of the window: Tab comes back to the item that had the focus last, or
// to the first one.
void FolderList::focusInEvent(QFocusEvent* event)
{
    if (!rows_.size())
        return;
    const int current = rows_.find(current_);
    focusRow(current >= 0 ? current : rows_.step(-1, 1), event->reason());
}

// From anywhere inside the list, Tab leaves it for the window's next stop; the arrows move
// inside it (ItemKeys).
bool FolderList::focusNextPrevChild(bool next)
{
    if (placing_)
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}
