/*
 * Turns requests to edit the tree into undo commands: an edit finds the list and the position
 * concerned, clamps or refuses where needed, and pushes a command, which the stack runs at once.
 * The stack's own signals then become changed() and modifiedChanged(). Folders are found by
 * address, through a walk from the roots, and lists hold pointers, so a folder keeps its address
 * while entries shift around it. reset() replaces the tree without a command, and so has to empty
 * the stack first, whose commands refer to the old lists.
 */
#include "LayoutDocument.h"

#include "LayoutCommands.h"
#include "tree/TreeWalk.h"

#include <algorithm>
#include <array>

namespace
{

// Gives list.size() when the folder is not in the list. Comparing addresses tells apart two
// folders of the same name.
std::size_t indexIn(const Folders& list, const FolderStructure& folder)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [&folder](const auto& entry) { return entry.get() == &folder; });
    return std::size_t(found - list.begin());
}

// The walk starts at the ancestor itself, so a folder counts as containing itself.
bool contains(const FolderStructure& ancestor, const FolderStructure* folder)
{
    bool found = false;
    walkTree(
        std::array{&ancestor}, 0,
        [&](int, const FolderStructure& at, std::size_t) {
            // Assigned again at each visit, so the result holds only because the walk stops at the
            // match.
            found = &at == folder;
            return WalkStep<int>{0, found ? WalkNext::stop : WalkNext::inside};
        },
        [](int, const FolderStructure&, std::size_t) {});
    return found;
}

} // namespace

LayoutDocument::LayoutDocument(QObject* parent) : QObject(parent)
{
    // The stack emits indexChanged once the command has run, so whoever hears changed() reads a
    // tree already edited.
    connect(&undoStack_, &QUndoStack::indexChanged, this, &LayoutDocument::changed);
    connect(&undoStack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

// The stack goes first, its commands may hold folders that point into the tree's lists;
// and quietly, as the view may be half gone.
LayoutDocument::~LayoutDocument()
{
    // Blocked before the clear, as destroying the commands runs their discards, which emit
    // folderDiscarded from this object.
    blockSignals(true);
    undoStack_.blockSignals(true);
    undoStack_.clear();
}

// Gives nullptr for a root and also for a folder that is not in the tree. In the second case
// siblingsOf returns the roots, indexIn finds nothing there, and removeFolder and moveFolder push
// no command.
FolderStructure* LayoutDocument::parentOf(const FolderStructure& folder)
{
    // What a folder hands down is itself, taken from the list that holds it so that the
    // document may change it: the parent of what it holds.
    FolderStructure* parent = nullptr;
    walkTree(
        folders_, static_cast<FolderStructure*>(nullptr),
        [&](FolderStructure* above, const FolderStructure& at, std::size_t index) {
            const bool found = &at == &folder;
            if (found)
                parent = above;
            Folders& list = above ? above->subfolders : folders_;
            return WalkStep<FolderStructure*>{list[index].get(),
                                              found ? WalkNext::stop : WalkNext::inside};
        },
        [](FolderStructure*, const FolderStructure&, std::size_t) {});
    return parent;
}

Folders& LayoutDocument::siblingsOf(const FolderStructure& folder)
{
    FolderStructure* parent = parentOf(folder);
    return parent ? parent->subfolders : folders_;
}

void LayoutDocument::reset(Folders folders, const QString& filePath, const QString& description,
                           const QString& modelName)
{
    description_ = description;
    // Compared before the name is overwritten. markSaved emits filePathChanged only for a new
    // path, so a new model under an unchanged path has to be announced here; with a new path,
    // markSaved does it and nothing is told twice.
    const bool renamed = modelName_ != modelName;
    modelName_ = modelName;
    // The commands must go while the lists they refer to still exist; the folders they hold are
    // reported on the way.
    undoStack_.clear();
    // Reported before the assignment below destroys them. Only the roots are named, so a listener
    // has to deal with the folders under them itself.
    for (const auto& folder : folders_)
        emit folderDiscarded(folder.get());
    folders_ = std::move(folders);
    // The title follows the path, or the model when there is none yet.
    if (renamed && filePath_ == filePath)
        emit filePathChanged(filePath_);
    markSaved(filePath);
    emit replaced();
    emit changed();
}

void LayoutDocument::markSaved(const QString& filePath)
{
    undoStack_.setClean();
    // An empty path, which is reset()'s default, keeps the model name; a real one ends the link
    // with the model.
    if (!filePath.isEmpty())
        modelName_.clear();
    if (filePath_ != filePath) {
        filePath_ = filePath;
        emit filePathChanged(filePath_);
    }
}

void LayoutDocument::push(QUndoCommand* command)
{
    // The stack takes ownership of the command and calls its redo() before returning. It also
    // deletes the undone commands that this one replaces, whose discards then run.
    undoStack_.push(command);
}

LayoutCommands::Discard LayoutDocument::discard()
{
    // Capturing this is sound because the commands live in undoStack_, a member emptied by the
    // destructor.
    return [this](const FolderStructure* folder) { emit folderDiscarded(folder); };
}

void LayoutDocument::addFolder(FolderStructure* parent, std::string name)
{
    Folders& list = parent ? parent->subfolders : folders_;
    Folders added;
    added.push_back(std::make_unique<FolderStructure>(std::move(name)));
    push(LayoutCommands::insertFolders(
        list, list.size(), std::move(added),
        parent ? tr("Ajouter un sous-dossier") : tr("Ajouter un dossier racine"), discard()));
}

void LayoutDocument::addFile(FolderStructure& folder, std::string name)
{
    push(LayoutCommands::insertFile(folder, folder.files.size(), std::move(name),
                                    tr("Ajouter un fichier")));
}

void LayoutDocument::renameFolder(FolderStructure& folder, std::string name)
{
    push(LayoutCommands::renameFolder(folder, std::move(name), tr("Renommer le dossier")));
}

void LayoutDocument::renameFile(FolderStructure& folder, std::size_t index, std::string name)
{
    push(LayoutCommands::renameFile(folder, index, std::move(name), tr("Renommer le fichier")));
}

void LayoutDocument::setQuestion(FolderStructure& folder, std::string question)
{
    if (question != folder.question)
        push(LayoutCommands::setQuestion(folder, std::move(question), tr("Inclure si")));
}

void LayoutDocument::removeFolder(const FolderStructure& folder)
{
    Folders& list = siblingsOf(folder);
    const std::size_t index = indexIn(list, folder);
    if (index < list.size())
        push(LayoutCommands::removeFolder(list, index, tr("Supprimer le dossier"), discard()));
}

void LayoutDocument::removeFile(FolderStructure& folder, std::size_t index)
{
    push(LayoutCommands::removeFile(folder, index, tr("Supprimer le fichier")));
}

void LayoutDocument::insertFolders(FolderStructure* parent, std::size_t index, Folders folders,
                                   const QString& description)
{
    Folders& list = parent ? parent->subfolders : folders_;
    // An empty batch pushes nothing, so that no undo step without effect appears. An index past
    // the end means an append.
    if (!folders.empty())
        push(LayoutCommands::insertFolders(list, std::min(index, list.size()), std::move(folders),
                                           description, discard()));
}

bool LayoutDocument::moveFolder(const FolderStructure& folder, FolderStructure* parent,
                                std::size_t index)
{
    // Otherwise the folder would end up inside its own subtree, cut off from the roots.
    if (parent && contains(folder, parent))
        return false;
    Folders& from = siblingsOf(folder);
    const std::size_t fromIndex = indexIn(from, folder);
    Folders& to = parent ? parent->subfolders : folders_;
    // Within one list the folder is already out when it is put back, so the last position is one
    // less: in a list of 3, an index of 3 becomes 2. A result equal to fromIndex would change
    // nothing and is refused below.
    const std::size_t toIndex = std::min(index, to.size() - (&from == &to ? 1 : 0));
    if (fromIndex >= from.size() || (&from == &to && fromIndex == toIndex))
        return false;
    push(LayoutCommands::moveFolder(from, fromIndex, to, toIndex, tr("Déplacer le dossier")));
    return true;
}

void LayoutDocument::moveFile(FolderStructure& from, std::size_t index, FolderStructure& to,
                              std::size_t toIndex)
{
    // Counted as in moveFolder: in a folder of 3 files, moving index 0 to 3 becomes 0 to 2, the
    // end.
    toIndex = std::min(toIndex, to.files.size() - (&from == &to ? 1 : 0));
    if (&from == &to && index == toIndex)
        return;
    push(LayoutCommands::moveFile(from, index, to, toIndex, tr("Déplacer le fichier")));
}

void LayoutDocument::turnFileIntoFolder(FolderStructure& folder, std::size_t index)
{
    if (index < folder.files.size())
        push(LayoutCommands::fileToFolder(folder, index, tr("Transformer en dossier"), discard()));
}

bool LayoutDocument::canTurnIntoFile(const FolderStructure& folder)
{
    // The walk for the parent comes last, after the two cheap tests. A null parent refuses a root
    // and a folder outside the tree alike.
    return folder.subfolders.empty() && folder.files.empty() && parentOf(folder) != nullptr;
}

bool LayoutDocument::turnFolderIntoFile(const FolderStructure& folder)
{
    if (!canTurnIntoFile(folder))
        return false;
    FolderStructure* parent = parentOf(folder);
    // canTurnIntoFile has established that there is a parent, so indexIn is sure to find the
    // folder in its list.
    push(LayoutCommands::folderToFile(*parent, indexIn(parent->subfolders, folder),
                                      tr("Transformer en fichier"), discard()));
    return true;
}
