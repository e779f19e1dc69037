#include "ItemMenu.h"

#include "FolderList.h"
#include "ItemActions.h"
#include "widgets/Guard.h"

ItemMenu::ItemMenu(FolderTree& tree, const ItemRef& item) : QMenu(&tree.list())
{
    setAttribute(Qt::WA_DeleteOnClose);
    const std::string& name = item.file ? item.folder->files.at(*item.file) : item.folder->name;
    setAccessibleName(QStringLiteral("Actions de « ") + QString::fromStdString(name) +
                      QStringLiteral(" »"));
    if (item.file)
        addFileActions(tree, *item.folder, *item.file);
    else
        addFolderActions(tree, *item.folder);
}

// The keys are shown beside the entries; the item's own key handling is what answers them.
void ItemMenu::add(const QString& text, const QKeySequence& keys, const std::function<void()>& run)
{
    QAction* action = addAction(text);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [run] { guard(run); });
}

// The menu is modal while open, so the folder it names is still in the tree when it acts.
void ItemMenu::addFolderActions(FolderTree& tree, FolderStructure& folder)
{
    using namespace ItemActions;
    FolderTree* t = &tree;
    FolderStructure* f = &folder;
    add(QStringLiteral("Ajouter Sous-dossier"), Qt::Key_Insert, [t, f] { addSubfolder(*t, *f); });
    add(QStringLiteral("Ajouter Fichier"), Qt::CTRL | Qt::Key_Insert, [t, f] { addFile(*t, *f); });
    add(QStringLiteral("Renommer"), Qt::Key_F2, [t, f] { renameFolder(*t, *f); });
    add(QStringLiteral("Supprimer"), Qt::Key_Delete, [t, f] { deleteFolder(*t, *f); });
    addSeparator();
    add(QStringLiteral("Monter"), Qt::ALT | Qt::Key_Up, [t, f] { moveFolderBy(*t, *f, -1); });
    add(QStringLiteral("Descendre"), Qt::ALT | Qt::Key_Down, [t, f] { moveFolderBy(*t, *f, 1); });
    addSeparator();
    add(QStringLiteral("Tout déplier"), {}, [t, f] { t->list().expandAll(*f, true); });
    add(QStringLiteral("Tout replier"), {}, [t, f] { t->list().expandAll(*f, false); });
}

void ItemMenu::addFileActions(FolderTree& tree, FolderStructure& folder, std::size_t file)
{
    using namespace ItemActions;
    FolderTree* t = &tree;
    FolderStructure* f = &folder;
    add(QStringLiteral("Renommer"), Qt::Key_F2, [t, f, file] { renameFile(*t, *f, file); });
    add(QStringLiteral("Supprimer"), Qt::Key_Delete, [t, f, file] { deleteFile(*t, *f, file); });
    addSeparator();
    add(QStringLiteral("Monter"), Qt::ALT | Qt::Key_Up,
        [t, f, file] { moveFileBy(*t, *f, file, -1); });
    add(QStringLiteral("Descendre"), Qt::ALT | Qt::Key_Down,
        [t, f, file] { moveFileBy(*t, *f, file, 1); });
}
