/*
 * Builds the menu and the window's keys at construction, each tied to a function held in
 * commands_. Entries with a plain command go through addAction(), which puts the QAction both in
 * the menu and on the page; the compact toggle and the recent files sit in the menu alone, and the
 * undo, redo and F10 actions on the page alone. setPaused() works on the page's actions and the
 * menu button, so an action added to the page takes part in the pause. makeMenu() already calls
 * recentFiles, so that command must be set before construction.
 */
#include "WindowActions.h"

#include "widgets/Guard.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QShortcut>

WindowActions::WindowActions(QWidget* page, QAbstractButton* menuButton, QWidget* pasteArea,
                             WindowCommands commands)
    : QObject(page), page_(page), menuButton_(menuButton), commands_(std::move(commands))
{
    makeMenu();
    addUndoKeys();
    // The paste key works only with the focus in pasteArea or one of its children, so Ctrl+V
    // elsewhere is left to the widget that has the focus.
    auto* paste = new QShortcut(QKeySequence::Paste, pasteArea, nullptr, nullptr,
                                Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, [this] { guard(commands_.pasteList); });
}

void WindowActions::addAction(QMenu* menu, const QString& text, const QKeySequence& keys,
                              std::function<void()> run)
{
    auto* action = menu->addAction(text);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The action holds its own copy of the command; a later change to commands_ would not reach
    // it.
    connect(action, &QAction::triggered, this, [run = std::move(run)] { guard(run); });
    page_->addAction(action); // the shortcut works while the menu is closed
}

void WindowActions::makeMenu()
{
    menu_ = new QMenu(page_);
    menu_->setAccessibleName(QStringLiteral("Menu"));
    const WindowCommands& run = commands_;
    addAction(menu_, QStringLiteral("Nouveau"), QKeySequence::New, run.newLayout);
    addAction(menu_, QStringLiteral("Nouveau depuis un modèle…"),
              QKeySequence(QStringLiteral("Ctrl+Shift+N")), run.newFromModel);
    addAction(menu_, QStringLiteral("Ouvrir…"), QKeySequence::Open, run.open);
    recentMenu_ = menu_->addMenu(QStringLiteral("Modèles récents"));
    addAction(menu_, QStringLiteral("Enregistrer"), QKeySequence::Save, run.save);
    addAction(menu_, QStringLiteral("Enregistrer sous…"),
              QKeySequence(QStringLiteral("Ctrl+Shift+S")), run.saveAs);
    addAction(menu_, QStringLiteral("Enregistrer comme modèle…"), {}, run.saveAsModel);
    addAction(menu_, QStringLiteral("Dossier des modèles…"), {}, run.chooseModelsFolder);
    menu_->addSeparator();
    addAction(menu_, QStringLiteral("Tout déplier"), {}, run.expandAll);
    addAction(menu_, QStringLiteral("Tout replier"), {}, run.collapseAll);
    QAction* compact = menu_->addAction(QStringLiteral("Affichage compact"));
    compact->setCheckable(true);
    // Set before the connection, so that the starting state does not call setCompact.
    compact->setChecked(run.compact);
    connect(compact, &QAction::toggled, this,
            [this](bool on) { guard([&] { commands_.setCompact(on); }); });
    menu_->addSeparator();
    addAction(menu_, QStringLiteral("Importer un dossier…"), {}, run.captureFolder);
    addAction(menu_, QStringLiteral("Importer une liste…"), {}, run.importList);
    addAction(menu_, QStringLiteral("Coller une liste"), {}, run.pasteList);
    addAction(menu_, QStringLiteral("Copier comme texte"), {}, run.copyAsText);
    addAction(menu_, QStringLiteral("Exporter une liste…"), {}, run.exportList);
    menu_->addSeparator();
    addAction(menu_, QStringLiteral("Comparer avec le disque…"), {}, run.compareWithDisk);
    addAction(menu_, QStringLiteral("Comparer chaque sous-dossier…"), {}, run.compareEachSubfolder);
    addAction(menu_, QStringLiteral("Créer pour une liste…"), {}, run.createForTable);
    showRecentFiles();
    connect(menuButton_, &QAbstractButton::clicked, this, &WindowActions::showMenu);
    // F10 opens the menu on its first entry, as a window's menu bar does on Windows.
    auto* f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    f10->setShortcutContext(Qt::WindowShortcut);
    connect(f10, &QAction::triggered, this, [this] {
        // The button's state decides for F10 too, in case the button is disabled while the action
        // is not.
        if (!menuButton_->isEnabled())
            return;
        // popup() does not wait for a choice, so the menu is open on return and its first entry
        // can be made active.
        showMenu();
        menu_->setActiveAction(menu_->actions().value(0));
    });
    page_->addAction(f10);
}

void WindowActions::showMenu()
{
    // The menu's right edge meets the button's: with a button 40 wide and a menu 280 wide, x is
    // -240 from the button's left edge, and y is just below the button.
    menu_->popup(menuButton_->mapToGlobal(
        QPoint(menuButton_->width() - menu_->sizeHint().width(), menuButton_->height())));
}

void WindowActions::showRecentFiles()
{
    recentMenu_->clear();
    const QStringList recent = commands_.recentFiles();
    // « & » in an entry's text marks a shortcut key; a path shows each of its own as typed. The
    // entries have no shortcut, so they belong to the menu alone, which clear() then deletes.
    for (const QString& path : recent) {
        QAction* action = recentMenu_->addAction(
            QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(action, &QAction::triggered, this,
                [this, path] { guard([&] { commands_.openRecent(path); }); });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

// Undo by Ctrl+Z; redo by Ctrl+Shift+Z or by Ctrl+Y, the two keys in common use.
void WindowActions::addUndoKeys()
{
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::Undo), QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
          QKeySequence(QStringLiteral("Ctrl+Y"))}) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Only the first of the three sequences equals Undo; the other two run redo.
        const bool undo = keys == QKeySequence(QKeySequence::Undo);
        connect(action, &QAction::triggered, this,
                [this, undo] { guard(undo ? commands_.undo : commands_.redo); });
        page_->addAction(action);
    }
}

void WindowActions::setPaused(bool paused)
{
    // The compact toggle and the recent entries are not among these; they are reached through the
    // menu, which the disabled button and F10 keep from opening. Resuming enables each action on
    // the page, whatever its state was before the pause.
    for (QAction* action : page_->actions())
        action->setEnabled(!paused);
    menuButton_->setEnabled(!paused);
}
