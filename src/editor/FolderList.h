#pragma once

#include "ItemMark.h"
#include "TreeRows.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class FileRow;
class FolderTree;
class FolderWidget;
class ItemDrag;
class ItemKeys;
class LayoutDocument;
class QTimer;

// The scrolling list of a page's folders, drawn as nested cards. It keeps the tree's rows as
// they are shown (closed folders' insides left out) and makes widgets only for the rows on
// screen, so that its cost follows the window's height, not the tree's size. A folder's widget
// lives while its row is on screen (or holds the focus): a folder that moves keeps its widget
// and its open state, and one taken out by an edit gets them back from an undo. Inside the list Tab
// goes through the items and their buttons in order, and the list as a whole is one stop of the
// window.
class FolderList : public QAbstractScrollArea
{
    Q_OBJECT
public:
    using Folders = TreeRows::Folders;

    explicit FolderList(QWidget* parent = nullptr);
    ~FolderList() override;

    // Brings the list in line with `document`'s roots.
    void sync(const Folders& folders, LayoutDocument& document);
    FolderTree* tree() const { return tree_.get(); }
    const TreeRows& rows() const { return rows_; }

    bool isOpen(const FolderStructure& folder) const { return open_.count(&folder) != 0; }
    // Opens or closes one folder; closing forgets what was open inside it.
    void setOpen(const FolderStructure& folder, bool open);
    // Opens, or closes, every folder of the list, or `folder` and all that it holds.
    void expandAll(bool open);
    void expandAll(const FolderStructure& folder, bool open);

    // The widget of a shown folder or file, scrolled into view; nullptr when it is not shown.
    FolderWidget* reveal(const FolderStructure& folder);
    FileRow* reveal(const FolderStructure& folder, std::size_t file);
    QWidget* revealRow(int row);
    // Gives the keyboard focus to a row's item (scrolled into view).
    void focusRow(int row, Qt::FocusReason reason);
    // The row that an item widget shows, -1 for none.
    int rowOf(const QWidget* item) const;
    // Brings the widgets on screen in line with the rows (names, open states, marks).
    void placeItems();
    // Scrolls the list while a dragged item is held near its top or bottom edge (`at` in the
    // viewport); a point away from the edges stops it.
    void dragNear(const QPoint& at);

    // The mark an item shows when no check has marked it, worked out from its row as it comes
    // on screen (so it costs what is shown, not the tree's size).
    using StandingMark = std::function<std::optional<ItemMark>(const TreeRows&, int row)>;
    void setStandingMark(StandingMark mark) { standingMark_ = std::move(mark); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Shown {
        QPointer<QWidget> widget;
        int row;
    };
    using Key = std::pair<const FolderStructure*, std::size_t>;

    // What becomes of the widget of a folder whose header left the list.
    enum class Removed { Dropped, SetAside };
    void refresh(Removed removed);
    void fitScrollBar();
    void place(Removed removed);
    void markOpen(const FolderStructure& top, bool open);
    void forget(const FolderStructure& top);
    void setAside(const FolderStructure* folder, QWidget* item);
    QWidget* takeBack(const FolderStructure* folder);
    QWidget* itemFor(int row, std::map<Key, Shown>& previous);
    QWidget* makeItem(const TreeRow& row);
    void bind(QWidget* item, const TreeRow& row);
    QRect itemRect(const TreeRow& row) const;
    void scrollTo(int row);
    QWidget* itemHolding(QWidget* widget) const;
    void followFocus(QWidget* now);

    std::unique_ptr<FolderTree> tree_;
    const Folders* roots_ = nullptr;
    TreeRows::OpenFolders open_;
    TreeRows rows_;
    std::map<Key, Shown> shown_;
    static constexpr std::size_t keptAside = 64;
    std::deque<std::pair<const FolderStructure*, QPointer<QWidget>>> setAside_;
    StandingMark standingMark_;
    QMetaObject::Connection followingFocus_;
    QTimer* dragScroll_ = nullptr;
    int dragScrollBy_ = 0;
    bool placing_ = false;
    ItemKeys* keys_ = nullptr;
    ItemDrag* drag_ = nullptr;
};
