/*
 * Builds the popup menu of one folder or one file and ties each entry to a call on ItemActions.
 * The constructor chooses between the two sets of entries, and add() creates each entry and runs
 * its callback through guard(). The callbacks hold the addresses of the actions and of the folder,
 * with a file's index where there is one, so all of these must stay valid until an entry is
 * chosen.
 */
#include "ItemMenu.h"

#include "ItemActions.h"
#include "widgets/Guard.h"

ItemMenu::ItemMenu(ItemActions& actions, FolderStructure& folder, std::optional<std::size_t> file,
                   QWidget* parent)
    : QMenu(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setToolTipsVisible(true); // why an entry is greyed
    // at() throws on an index past the end, so a wrong file index stops here before any entry is
    // made.
    const std::string& name = file ? folder.files.at(*file) : folder.name;
    setAccessibleName(QStringLiteral("Actions de « ") + QString::fromStdString(name) +
                      QStringLiteral(" »"));
    if (file)
        addFileActions(actions, folder, *file);
    else
        addFolderActions(actions, folder);
}

// The keys are shown beside the entries; the item's own key handling is what answers them.
QAction* ItemMenu::add(const QString& text, const QKeySequence& keys,
                       const std::function<void()>& run)
{
    QAction* action = addAction(text);
    action->setShortcut(keys);
    // The default context would make the key active across the whole window, where it could
    // compete with the item's own handling.
    action->setShortcutContext(Qt::WidgetShortcut);
    // `run` is captured by copy, since the caller's function object is gone by the time the entry
    // is triggered.
    connect(action, &QAction::triggered, this, [run] { guard(run); });
    return action;
}

// The menu is modal while open, so the folder it names is still in the tree when it acts.
void ItemMenu::addFolderActions(ItemActions& actions, FolderStructure& folder)
{
    // The lambdas copy these pointers and run after this method has returned.
    ItemActions* a = &actions;
    FolderStructure* f = &folder;
    add(QStringLiteral("Ajouter Sous-dossier"), Qt::Key_Insert, [a, f] { a->addSubfolder(*f); });
    add(QStringLiteral("Ajouter Fichier"), Qt::CTRL | Qt::Key_Insert, [a, f] { a->addFile(*f); });
    add(QStringLiteral("Renommer"), Qt::Key_F2, [a, f] { a->renameFolder(*f); });
    add(QStringLiteral("Inclure si…"), {}, [a, f] { a->askQuestion(*f); });
    add(QStringLiteral("Supprimer"), Qt::Key_Delete, [a, f] { a->deleteFolder(*f); });
    addSeparator();
    add(QStringLiteral("Monter"), Qt::ALT | Qt::Key_Up, [a, f] { a->moveFolderBy(*f, -1); });
    add(QStringLiteral("Descendre"), Qt::ALT | Qt::Key_Down, [a, f] { a->moveFolderBy(*f, 1); });
    addSeparator();
    add(QStringLiteral("Tout déplier"), {}, [a, f] { a->expandAll(*f, true); });
    add(QStringLiteral("Tout replier"), {}, [a, f] { a->expandAll(*f, false); });
    addSeparator();
    // A file holds nothing: for a folder that holds something the entry is greyed, with why.
    QAction* toFile =
        add(QStringLiteral("Transformer en fichier"), {}, [a, f] { a->turnIntoFile(*f); });
    // Asked once, as the menu is built; the tool tip shows because the constructor turned tool
    // tips on.
    if (!actions.canTurnIntoFile(folder)) {
        toFile->setEnabled(false);
        toFile->setToolTip(QStringLiteral("Seul un dossier vide, dans un autre dossier, peut "
                                          "devenir un fichier"));
    }
}

void ItemMenu::addFileActions(ItemActions& actions, FolderStructure& folder, std::size_t file)
{
    ItemActions* a = &actions;
    FolderStructure* f = &folder;
    // `file` is a place in the folder's list, not an identity: the files must keep their order
    // until the callback runs.
    add(QStringLiteral("Renommer"), Qt::Key_F2, [a, f, file] { a->renameFile(*f, file); });
    add(QStringLiteral("Supprimer"), Qt::Key_Delete, [a, f, file] { a->deleteFile(*f, file); });
    addSeparator();
    add(QStringLiteral("Monter"), Qt::ALT | Qt::Key_Up,
        [a, f, file] { a->moveFileBy(*f, file, -1); });
    add(QStringLiteral("Descendre"), Qt::ALT | Qt::Key_Down,
        [a, f, file] { a->moveFileBy(*f, file, 1); });
    addSeparator();
    add(QStringLiteral("Transformer en dossier"), {},
        [a, f, file] { a->turnIntoFolder(*f, file); });
}
