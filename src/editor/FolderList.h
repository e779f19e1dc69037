#pragma once

#include "ItemMark.h"
#include "ItemPool.h"
#include "OpenFolders.h"
#include "TreeRows.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>
#include <span>

class QPainter;

class FileRow;
class FolderWidget;

// The scrolling list of a page's folders, drawn as nested cards. It keeps the tree's rows as
// they are shown (closed folders' insides left out) and makes widgets only for the rows on
// screen, so that its cost follows the window's height, not the tree's size. A folder's widget
// lives while its row is on screen (or holds the focus): a folder that moves keeps its widget
// and its open state, and one taken out by an edit gets them back from an undo. The list as a
// whole is one stop of Tab in the window, the arrows moving inside it. It shows; what its items
// ask for is answered by its editor.
class FolderList : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
    ~FolderList() override;

    // Brings the list in line with the roots `folders`; folders taken out are set aside.
    void sync(const Folders& folders);
    const TreeRows& rows() const { return rows_; }
    const RowMetrics& metrics() const { return metrics_; }
    // « Affichage compact »: rows of 40 px and no gap between the cards.
    void setCompact(bool compact);

    bool isOpen(const FolderStructure& folder) const { return open_.isOpen(folder); }
    // Opens or closes one folder; closing forgets what was open inside it.
    void setOpen(const FolderStructure& folder, bool open);
    // Opens every folder of `folders` (those open stay so) in one go.
    void open(std::span<const FolderStructure* const> folders);
    // Opens, or closes, every folder of the list, or `folder` and all that it holds.
    void expandAll(bool open);
    void expandAll(const FolderStructure& folder, bool open);
    // Forgets the open state and the kept widgets of `folder` and all that it holds.
    void forget(const FolderStructure& folder);

    // The widget of a shown folder or file, scrolled into view; nullptr when it is not shown.
    FolderWidget* reveal(const FolderStructure& folder);
    FileRow* reveal(const FolderStructure& folder, std::size_t file);
    QWidget* revealRow(int row);
    // Gives the keyboard focus to a row's item (scrolled into view).
    void focusRow(int row, Qt::FocusReason reason);
    // Where a row's item is on screen, from the top of the list's viewport; nothing when the row
    // is not on screen.
    std::optional<int> screenTop(int row) const;
    // Scrolls so that the row's item is `top` pixels below the viewport's top, as far as the
    // list goes.
    void keepAt(int row, int top);
    // Whether the row's item shows with room around it, so that focusing it moves nothing.
    bool showsAtEase(int row) const;
    // The row that an item widget shows, -1 for none.
    int rowOf(const QWidget* item) const;
    // Brings the widgets on screen in line with the rows (names, open states, marks).
    void placeItems();

    // The mark a row's item shows, asked as it comes on screen (so it costs what is shown,
    // not the tree's size).
    using MarkOf = std::function<std::optional<ItemMark>(int row)>;
    void setMarkOf(MarkOf markOf) { markOf_ = std::move(markOf); }

signals:
    // A widget was made for a folder's header or a file's row.
    void itemMade(FolderWidget* folder, FileRow* file);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void paintRail(QPainter& p, const QRect& face, const QRect& dirty, int depth) const;
    struct Shown {
        QPointer<QWidget> widget;
        int row;
    };
    using ShownItems = QHash<ItemKey, Shown>;

    // What becomes of the widget of a folder whose header left the list.
    enum class Removed { Dropped, SetAside };
    void refresh(Removed removed);
    void fitScrollBar();
    void place(Removed removed);
    QWidget* itemFor(int row, ShownItems& previous);
    QWidget* makeItem(const TreeRow& row);
    QRect itemRect(const TreeRow& row) const;
    QStringList boundAbove(int row) const;
    void scrollTo(int row);
    int easeMargin(const QRect& item) const;
    QWidget* itemHolding(QWidget* widget) const;
    void followFocus(QWidget* now);

    const Folders* roots_ = nullptr;
    OpenFolders open_;
    RowMetrics metrics_;
    TreeRows rows_;
    ShownItems shown_;
    ItemPool setAside_;
    MarkOf markOf_;
    ItemKey current_; // the item that had the focus last
    QMetaObject::Connection followingFocus_;
    bool placing_ = false;
};
