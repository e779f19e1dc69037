/*
 * Carries out the edits on folders and files: a name or question is asked for where needed, the
 * document makes the change, then the list is opened, focused or held in place where the edit
 * calls for it. Dialogs answer through a callback, so what an edit relies on is copied before or
 * looked up again afterwards. Rows are looked up after the change, since a row number is good only
 * for the rows shown at that moment. Places given to the document for a move count the list
 * without the moved item.
 */
#include "ItemActions.h"

#include "FolderList.h"
#include "FolderTree.h"
#include "NameDialog.h"
#include "document/LayoutDocument.h"
#include "layout/filling/NameTemplate.h"

#include <algorithm>
#include <functional>

namespace
{

QString quoted(const std::string& name)
{
    return QStringLiteral("« ") + QString::fromStdString(name) + QStringLiteral(" »");
}

// Finds the folder among its siblings by address, not by name; gives the list's size if it is not
// there.
std::size_t placeOf(LayoutDocument& document, const FolderStructure& folder)
{
    const auto& list = document.siblingsOf(folder);
    return std::size_t(
        std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.get() == &folder; }) -
        list.begin());
}

// Names are compared exactly and the lowest index wins: for files a, b, a the name a gives 0.
std::optional<std::size_t> firstNamed(const FolderStructure& folder, const std::string& name)
{
    const auto& files = folder.files;
    const auto found = std::find(files.begin(), files.end(), name);
    if (found == files.end())
        return std::nullopt;
    return std::size_t(found - files.begin());
}

} // namespace

ItemActions::ItemActions(FolderTree& tree, FolderList& list) : tree_(tree), list_(list) {}

// What the repeats of the folders down to `folder` bind for the names below them; `itself`:
// `folder`'s own name included.
QStringList ItemActions::bindingsThrough(const FolderStructure& folder, bool itself) const
{
    // The path is empty for a folder that has left the tree, and so are the bindings then.
    std::vector<const FolderStructure*> path = tree_.pathTo(&folder);
    if (!itself && !path.empty())
        path.pop_back();
    QStringList bound;
    for (const FolderStructure* above : path)
        if (!NameTemplate::isPlain(above->name))
            bound << NameTemplate::parse(QString::fromStdString(above->name)).bindings();
    return bound;
}

// Asks for a name, then changes `folder` with it, unless the folder has left the tree meanwhile.
void ItemActions::askName(const FolderStructure& folder, const NameRequest& request,
                          std::function<void(const std::string&)> change)
{
    // The callback holds the folder only as an address to look for; `change`, which does use the
    // folder, runs after contains has found it. Without a text nothing changes.
    NameDialog::ask(&list_, request,
                    [tree = &tree_, target = &folder, change](const std::optional<QString>& text) {
                        if (text && tree->contains(target))
                            change(text->toStdString());
                    });
}

void ItemActions::focusRow(int row)
{
    list_.focusRow(row, Qt::OtherFocusReason);
}

void ItemActions::reveal(const ItemKey& key)
{
    std::vector<const FolderStructure*> path = tree_.pathTo(key.folder);
    if (path.empty())
        return;
    // A folder is revealed by opening those above it, and is not opened itself; a file needs its
    // own folder open too.
    if (key.isFolder())
        path.pop_back();
    list_.open(path);
    // Opening folders changes the rows, so the item's row is looked up only now.
    focusRow(list_.rows().find(key));
}

void ItemActions::expandAll(const FolderStructure& folder, bool open)
{
    list_.expandAll(folder, open);
}

void ItemActions::addSubfolder(FolderStructure& folder)
{
    // Measured before the dialog opens, so that showAdded can put the header back where it was
    // when the user asked.
    const std::optional<int> headerTop =
        list_.screenTop(list_.rows().find(ItemKey::ofFolder(folder)));
    askName(folder,
            {QStringLiteral("Ajouter un Sous-dossier"),
             QStringLiteral("Nom du Sous-dossier"),
             {},
             QStringLiteral("Ajouter"),
             bindingsThrough(folder, true)},
            [this, &folder, headerTop](const std::string& name) {
                tree_.document().addFolder(&folder, name);
                // addFolder is given no place, and the new folder is taken to be the last of the
                // subfolders.
                showAdded(folder, headerTop, ItemKey::ofFolder(*folder.subfolders.back()));
            });
}

void ItemActions::addFile(FolderStructure& folder)
{
    // As in addSubfolder, the header's place is taken before the change can move it.
    const std::optional<int> headerTop =
        list_.screenTop(list_.rows().find(ItemKey::ofFolder(folder)));
    askName(folder,
            {QStringLiteral("Ajouter un Fichier"),
             QStringLiteral("Nom du Fichier (avec extension)"),
             {},
             QStringLiteral("Ajouter"),
             bindingsThrough(folder, true)},
            [this, &folder, headerTop](const std::string& name) {
                tree_.document().addFile(folder, name);
                showAdded(folder, headerTop,
                          ItemKey::ofFile(folder, qsizetype(folder.files.size()) - 1));
            });
}

// The list never moves under the pointer for an add: the parent's header stays where it was on
// screen, so that a second click at the same place adds to the same folder; the new item takes
// the focus only if it shows below it without scrolling.
void ItemActions::showAdded(const FolderStructure& parent, std::optional<int> headerTop,
                            const ItemKey& added)
{
    // Without a place on screen for the header there is nothing to hold still, so the new item is
    // scrolled to instead.
    if (!headerTop) {
        reveal(added);
        return;
    }
    // The path includes the parent, which must be open for the new item to have a row.
    list_.open(tree_.pathTo(&parent));
    list_.keepAt(list_.rows().find(ItemKey::ofFolder(parent)), *headerTop);
    // Looked up after keepAt, whose scrolling decides whether the row shows at ease.
    const int row = list_.rows().find(added);
    if (list_.showsAtEase(row))
        focusRow(row);
}

void ItemActions::renameFolder(FolderStructure& folder)
{
    // The folder's own name is being replaced, so only the names above it count as bound; adding
    // inside it, or renaming its files, counts its own too.
    askName(
        folder,
        {QStringLiteral("Renommer le Dossier"), QStringLiteral("Nom du Dossier"),
         QString::fromStdString(folder.name), QStringLiteral("Enregistrer"),
         bindingsThrough(folder, false)},
        [this, &folder](const std::string& name) { tree_.document().renameFolder(folder, name); });
}

void ItemActions::askQuestion(FolderStructure& folder)
{
    // The request ends before the bindings, so a question is offered none.
    askName(folder,
            {QStringLiteral("Inclure si…"), QStringLiteral("Question"),
             QString::fromStdString(folder.question), QStringLiteral("Enregistrer")},
            [this, &folder](const std::string& question) {
                tree_.document().setQuestion(folder, question);
            });
}

// A file row stands for the first file of its name, as rows of equal names look alike: that
// is the file renamed, or deleted, found again when the dialog closes.
void ItemActions::renameFile(FolderStructure& folder, std::size_t file)
{
    // A copy, because the index may point to another file, or to none, once the dialog answers;
    // at() throws std::out_of_range for a bad index.
    const std::string old = folder.files.at(file);
    askName(folder,
            {QStringLiteral("Renommer le Fichier"),
             QStringLiteral("Nom du Fichier (avec extension)"), QString::fromStdString(old),
             QStringLiteral("Enregistrer"), bindingsThrough(folder, true)},
            [this, &folder, old](const std::string& name) {
                // Nothing is renamed when no file has the old name any more.
                if (const auto index = firstNamed(folder, old))
                    tree_.document().renameFile(folder, *index, name);
            });
}

void ItemActions::deleteFolder(const FolderStructure& folder)
{
    // Put together before the removal, after which `folder` may no longer exist.
    const QString said =
        QStringLiteral("Dossier ") + quoted(folder.name) + QStringLiteral(" supprimé");
    tree_.document().removeFolder(folder);
    tree_.announce(said);
}

void ItemActions::deleteFile(FolderStructure& folder, std::size_t file)
{
    const std::string name = folder.files.at(file);
    const QString said = QStringLiteral("Fichier ") + quoted(name) + QStringLiteral(" supprimé");
    // The name was just read from this list, so firstNamed has a value to dereference.
    tree_.document().removeFile(folder, *firstNamed(folder, name));
    tree_.announce(said);
}

void ItemActions::moveFolderBy(const FolderStructure& folder, int step)
{
    LayoutDocument& document = tree_.document();
    const std::size_t count = document.siblingsOf(folder).size();
    // Signed, so that a step above the first place gives -1 and is refused rather than wrapping
    // round.
    const auto to = std::ptrdiff_t(placeOf(document, folder)) + step;
    if (to < 0 || to >= std::ptrdiff_t(count))
        return;
    // For A, B, C, moving A by 1 gives place 1 among B, C, hence B, A, C: the old place plus the
    // step is also the final place.
    document.moveFolder(folder, document.parentOf(folder), std::size_t(to));
    focusRow(list_.rows().find(ItemKey::ofFolder(folder)));
    tree_.announce(QStringLiteral("Dossier %1 déplacé en position %2 sur %3")
                       .arg(quoted(folder.name))
                       .arg(to + 1)
                       .arg(count));
}

void ItemActions::moveFileBy(FolderStructure& folder, std::size_t file, int step)
{
    const auto to = std::ptrdiff_t(file) + step;
    // Both the file's index and its new place must lie in the list: the last of three files, moved
    // by 1, would go to 3 and so stays put.
    if (file >= folder.files.size() || to < 0 || to >= std::ptrdiff_t(folder.files.size()))
        return;
    tree_.document().moveFile(folder, file, folder, std::size_t(to));
    focusRow(list_.rows().find(ItemKey::ofFile(folder, to)));
    // The moved file is now at `to`, so its name is read there.
    tree_.announce(QStringLiteral("Fichier %1 déplacé en position %2 sur %3")
                       .arg(quoted(folder.files[std::size_t(to)]))
                       .arg(to + 1)
                       .arg(folder.files.size()));
}

bool ItemActions::moveFolderTo(const FolderStructure& folder, FolderStructure& target,
                               DropSpot spot)
{
    LayoutDocument& document = tree_.document();
    if (spot == DropSpot::Into) {
        // The size of the target's list puts the folder last; when the document refuses, nothing
        // is revealed or announced.
        if (!document.moveFolder(folder, &target, target.subfolders.size()))
            return false;
        reveal(ItemKey::ofFolder(folder));
        tree_.announce(QStringLiteral("Dossier %1 déplacé dans %2")
                           .arg(quoted(folder.name), quoted(target.name)));
        return true;
    }
    std::size_t index = placeOf(document, target) + (spot == DropSpot::After ? 1 : 0);
    // Comparing addresses tells whether both folders are in the same list. For A, B, C, dropping A
    // after C gives 3, less 1 for A itself: B, C, A. Dropping C before A gives 0, and C lies after
    // that, so it stays 0.
    if (&document.siblingsOf(folder) == &document.siblingsOf(target) &&
        placeOf(document, folder) < index)
        --index; // the index is counted without the moved folder
    // A root has no parent, so a folder dropped beside a root becomes one too.
    if (!document.moveFolder(folder, document.parentOf(target), index))
        return false;
    tree_.announce(
        QStringLiteral("Dossier %1 déplacé %2 %3")
            .arg(quoted(folder.name),
                 spot == DropSpot::Before ? QStringLiteral("avant") : QStringLiteral("après"),
                 quoted(target.name)));
    return true;
}

void ItemActions::moveFileTo(FolderStructure& folder, std::size_t file, FolderStructure& target,
                             std::optional<std::size_t> targetFile, DropSpot spot)
{
    // Read before the move, which takes the name out of its place in `folder`.
    const QString name = quoted(folder.files.at(file));
    std::size_t to = target.files.size();
    if (spot != DropSpot::Into && targetFile)
        to = *targetFile + (spot == DropSpot::After ? 1 : 0);
    // Taking the file out moves the later ones up by one. For a, b, c, dropping a after b gives 2,
    // then 1: b, a, c. Dropping it on its own folder's header gives 3, then 2, the end.
    if (&folder == &target && file < to)
        --to;
    tree_.document().moveFile(folder, file, target, to);
    reveal(ItemKey::ofFile(target, qsizetype(std::min(to, target.files.size() - 1))));
    tree_.announce(QStringLiteral("Fichier %1 déplacé dans %2").arg(name, quoted(target.name)));
}

void ItemActions::turnIntoFolder(FolderStructure& folder, std::size_t file)
{
    const auto index = firstNamed(folder, folder.files.at(file));
    // Copied, as the file leaves the list in the next step.
    const std::string name = folder.files[*index];
    tree_.document().turnFileIntoFolder(folder, *index);
    reveal(ItemKey::ofFolder(*folder.subfolders.back()));
    tree_.announce(QStringLiteral("Fichier %1 transformé en dossier").arg(quoted(name)));
}

bool ItemActions::canTurnIntoFile(const FolderStructure& folder) const
{
    return tree_.document().canTurnIntoFile(folder);
}

void ItemActions::turnIntoFile(const FolderStructure& folder)
{
    LayoutDocument& document = tree_.document();
    // Parent and name are taken first, since `folder` may be gone once turned into a file. A root,
    // having no parent, is left as it is.
    FolderStructure* parent = document.parentOf(folder);
    const std::string name = folder.name;
    if (parent == nullptr || !document.turnFolderIntoFile(folder))
        return;
    // The new file is looked for at the end of the parent's list.
    reveal(ItemKey::ofFile(*parent, qsizetype(parent->files.size()) - 1));
    tree_.announce(QStringLiteral("Dossier %1 transformé en fichier").arg(quoted(name)));
}
