#include "ItemMenu.h"

#include "FileRow.h"
#include "FolderWidget.h"
#include "widgets/Guard.h"

#include <QPointer>

ItemMenu::ItemMenu(FolderWidget* folder, FileRow* row) : QMenu(folder)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const QString name = row ? row->text() : folder->name();
    setAccessibleName(QStringLiteral("Actions de « ") + name + QStringLiteral(" »"));
    if (row)
        addFileActions(folder, row);
    else
        addFolderActions(folder);
}

// The keys are shown beside the entries; the item's own key handling is what answers them.
void ItemMenu::add(const QString& text, const QKeySequence& keys, const std::function<void()>& run)
{
    QAction* action = addAction(text);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [run] { guard(run); });
}

void ItemMenu::addFolderActions(FolderWidget* folder)
{
    const QPointer<FolderWidget> f(folder);
    add(QStringLiteral("Ajouter Sous-dossier"), Qt::Key_Insert, [f] { f->addSubfolder(); });
    add(QStringLiteral("Ajouter Fichier"), Qt::CTRL | Qt::Key_Insert, [f] { f->addFile(); });
    add(QStringLiteral("Renommer"), Qt::Key_F2, [f] { f->editFolder(); });
    add(QStringLiteral("Supprimer"), Qt::Key_Delete, [f] { f->deleteFolder(); });
    addSeparator();
    add(QStringLiteral("Monter"), Qt::ALT | Qt::Key_Up, [f] { f->moveBy(-1); });
    add(QStringLiteral("Descendre"), Qt::ALT | Qt::Key_Down, [f] { f->moveBy(1); });
    addSeparator();
    add(QStringLiteral("Tout déplier"), {}, [f] { f->expandAll(true); });
    add(QStringLiteral("Tout replier"), {}, [f] { f->expandAll(false); });
}

void ItemMenu::addFileActions(FolderWidget* folder, FileRow* row)
{
    const QPointer<FolderWidget> f(folder);
    const QPointer<FileRow> r(row);
    add(QStringLiteral("Renommer"), Qt::Key_F2, [f, r] { f->editFile(r->text()); });
    add(QStringLiteral("Supprimer"), Qt::Key_Delete, [f, r] { f->deleteFile(r->text()); });
    addSeparator();
    add(QStringLiteral("Monter"), Qt::ALT | Qt::Key_Up, [f, r] { f->moveFileBy(r, -1); });
    add(QStringLiteral("Descendre"), Qt::ALT | Qt::Key_Down, [f, r] { f->moveFileBy(r, 1); });
}
