#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QKeySequence;
class QMenu;
class QWidget;

// What the window's actions run, and the recent layouts they offer; the page fills it in.
struct WindowCommands {
    std::function<void()> newLayout;
    std::function<void()> newFromModel;
    std::function<void()> open;
    std::function<void(const QString& path)> openRecent;
    std::function<QStringList()> recentFiles;
    std::function<void()> save;
    std::function<void()> saveAs;
    std::function<void()> saveAsModel;
    std::function<void()> chooseModelsFolder;
    std::function<void()> expandAll;
    std::function<void()> collapseAll;
    // « Affichage compact », ticked or not; `compact` says how it starts.
    std::function<void(bool compact)> setCompact;
    bool compact = false;
    std::function<void()> captureFolder;
    std::function<void()> importList;
    std::function<void()> pasteList;
    std::function<void()> copyAsText;
    std::function<void()> exportList;
    std::function<void()> compareWithDisk;
    std::function<void()> compareEachSubfolder;
    std::function<void()> createForTable;
    std::function<void()> undo;
    std::function<void()> redo;
};

// The window's menu and keys: the menu behind the header's menu button with its entries, their
// shortcuts and the recent layouts, undo and redo by key, and « Coller » on the folder list.
// Each runs its command from WindowCommands inside guard(). The actions sit on the page as well
// as in the menu, so that their shortcuts work anywhere in the window while the menu is closed.
class WindowActions : public QObject
{
    Q_OBJECT
public:
    WindowActions(QWidget* page, QAbstractButton* menuButton, QWidget* pasteArea,
                  WindowCommands commands);

    // Fills the recent layouts' submenu again from WindowCommands::recentFiles; it is disabled
    // while empty.
    void showRecentFiles();
    // While long work runs, the menu button and every action are disabled.
    void setPaused(bool paused);

private:
    void makeMenu();
    void showMenu();
    void addUndoKeys();
    void addAction(QMenu* menu, const QString& text, const QKeySequence& keys,
                   std::function<void()> run);

    QWidget* page_;
    QAbstractButton* menuButton_;
    WindowCommands commands_;
    QMenu* menu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
};
