#include "ItemActions.h"

#include "FolderList.h"
#include "FolderTree.h"
#include "NameDialog.h"
#include "layout/LayoutDocument.h"

#include <QAbstractScrollArea>
#include <algorithm>
#include <functional>

namespace
{

QString quoted(const std::string& name)
{
    return QStringLiteral("« ") + QString::fromStdString(name) + QStringLiteral(" »");
}

std::size_t placeOf(LayoutDocument& document, const FolderStructure& folder)
{
    const auto& list = document.siblingsOf(folder);
    return std::size_t(
        std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.get() == &folder; }) -
        list.begin());
}

// Asks for a name, then changes `folder` with it, unless the folder has left the tree meanwhile.
void askName(FolderTree& tree, const FolderStructure& folder, const NameRequest& request,
             std::function<void(const std::string&)> change)
{
    NameDialog::ask(&tree.list(), request,
                    [&tree, target = &folder, change](const std::optional<QString>& text) {
                        if (text && tree.contains(target))
                            change(text->toStdString());
                    });
}

std::optional<std::size_t> firstNamed(const FolderStructure& folder, const std::string& name)
{
    const auto& files = folder.files;
    const auto found = std::find(files.begin(), files.end(), name);
    if (found == files.end())
        return std::nullopt;
    return std::size_t(found - files.begin());
}

void focusFolder(FolderTree& tree, const FolderStructure& folder)
{
    FolderList& list = tree.list();
    list.focusRow(list.rows().find(&folder), Qt::OtherFocusReason);
}

void focusFile(FolderTree& tree, const FolderStructure& folder, std::size_t file)
{
    FolderList& list = tree.list();
    list.focusRow(list.rows().find(&folder, file), Qt::OtherFocusReason);
}

} // namespace

namespace ItemActions
{

void addSubfolder(FolderTree& tree, FolderStructure& folder)
{
    askName(
        tree, folder,
        {QStringLiteral("Ajouter un Sous-dossier"),
         QStringLiteral("Nom du Sous-dossier"),
         {},
         QStringLiteral("Ajouter")},
        [&tree, &folder](const std::string& name) { tree.document().addFolder(&folder, name); });
}

void addFile(FolderTree& tree, FolderStructure& folder)
{
    askName(tree, folder,
            {QStringLiteral("Ajouter un Fichier"),
             QStringLiteral("Nom du Fichier (avec extension)"),
             {},
             QStringLiteral("Ajouter")},
            [&tree, &folder](const std::string& name) { tree.document().addFile(folder, name); });
}

void renameFolder(FolderTree& tree, FolderStructure& folder)
{
    askName(
        tree, folder,
        {QStringLiteral("Renommer le Dossier"), QStringLiteral("Nom du Dossier"),
         QString::fromStdString(folder.name), QStringLiteral("Enregistrer")},
        [&tree, &folder](const std::string& name) { tree.document().renameFolder(folder, name); });
}

// A file row stands for the first file of its name, as rows of equal names look alike: that
// is the file renamed, or deleted, found again when the dialog closes.
void renameFile(FolderTree& tree, FolderStructure& folder, std::size_t file)
{
    const std::string old = folder.files.at(file);
    askName(tree, folder,
            {QStringLiteral("Renommer le Fichier"),
             QStringLiteral("Nom du Fichier (avec extension)"), QString::fromStdString(old),
             QStringLiteral("Enregistrer")},
            [&tree, &folder, old](const std::string& name) {
                if (const auto index = firstNamed(folder, old))
                    tree.document().renameFile(folder, *index, name);
            });
}

void deleteFolder(FolderTree& tree, const FolderStructure& folder)
{
    const QString said =
        QStringLiteral("Dossier ") + quoted(folder.name) + QStringLiteral(" supprimé");
    tree.document().removeFolder(folder);
    tree.announce(said);
}

void deleteFile(FolderTree& tree, FolderStructure& folder, std::size_t file)
{
    const std::string name = folder.files.at(file);
    const QString said = QStringLiteral("Fichier ") + quoted(name) + QStringLiteral(" supprimé");
    tree.document().removeFile(folder, *firstNamed(folder, name));
    tree.announce(said);
}

void moveFolderBy(FolderTree& tree, const FolderStructure& folder, int step)
{
    LayoutDocument& document = tree.document();
    const std::size_t count = document.siblingsOf(folder).size();
    const auto to = std::ptrdiff_t(placeOf(document, folder)) + step;
    if (to < 0 || to >= std::ptrdiff_t(count))
        return;
    document.moveFolder(folder, document.parentOf(folder), std::size_t(to));
    focusFolder(tree, folder);
    tree.announce(QStringLiteral("Dossier %1 déplacé en position %2 sur %3")
                      .arg(quoted(folder.name))
                      .arg(to + 1)
                      .arg(count));
}

void moveFileBy(FolderTree& tree, FolderStructure& folder, std::size_t file, int step)
{
    const auto to = std::ptrdiff_t(file) + step;
    if (file >= folder.files.size() || to < 0 || to >= std::ptrdiff_t(folder.files.size()))
        return;
    tree.document().moveFile(folder, file, folder, std::size_t(to));
    focusFile(tree, folder, std::size_t(to));
    tree.announce(QStringLiteral("Fichier %1 déplacé en position %2 sur %3")
                      .arg(quoted(folder.files[std::size_t(to)]))
                      .arg(to + 1)
                      .arg(folder.files.size()));
}

bool moveFolderTo(FolderTree& tree, const FolderStructure& folder, FolderStructure& target,
                  DropSpot spot)
{
    LayoutDocument& document = tree.document();
    if (spot == DropSpot::Into) {
        if (!document.moveFolder(folder, &target, target.subfolders.size()))
            return false;
        tree.announce(QStringLiteral("Dossier %1 déplacé dans %2")
                          .arg(quoted(folder.name), quoted(target.name)));
        return true;
    }
    std::size_t index = placeOf(document, target) + (spot == DropSpot::After ? 1 : 0);
    if (&document.siblingsOf(folder) == &document.siblingsOf(target) &&
        placeOf(document, folder) < index)
        --index; // the index is counted without the moved folder
    if (!document.moveFolder(folder, document.parentOf(target), index))
        return false;
    tree.announce(
        QStringLiteral("Dossier %1 déplacé %2 %3")
            .arg(quoted(folder.name),
                 spot == DropSpot::Before ? QStringLiteral("avant") : QStringLiteral("après"),
                 quoted(target.name)));
    return true;
}

void moveFileTo(FolderTree& tree, FolderStructure& folder, std::size_t file,
                FolderStructure& target, std::optional<std::size_t> targetFile, DropSpot spot)
{
    const QString name = quoted(folder.files.at(file));
    std::size_t to = target.files.size();
    if (spot != DropSpot::Into && targetFile)
        to = *targetFile + (spot == DropSpot::After ? 1 : 0);
    if (&folder == &target && file < to)
        --to;
    tree.document().moveFile(folder, file, target, to);
    tree.announce(QStringLiteral("Fichier %1 déplacé dans %2").arg(name, quoted(target.name)));
}

} // namespace ItemActions
