/*
 * Each function here builds a command from two closures, one that makes the edit and one that
 * reverses it, and returns it with the tree still untouched; the edit happens when the stack first
 * calls redo(), on push. The closures keep references to lists or folders and plain positions, so
 * they are right only while the tree is in the state the command left or found. Folders that are
 * out of the tree wait in a Kept that both closures share, and whose destructor reports the ones
 * it still has. Files travel as a name with a shared content.
 */
#include "LayoutCommands.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace LayoutCommands
{

namespace
{

// The overrides do not call QUndoCommand's own redo and undo, so child commands attached to one of
// these would not run.
class Command : public QUndoCommand
{
public:
    Command(const QString& text, std::function<void()> redo, std::function<void()> undo)
        : QUndoCommand(text), redo_(std::move(redo)), undo_(std::move(undo))
    {
    }
    void redo() override { redo_(); }
    void undo() override { undo_(); }

private:
    std::function<void()> redo_;
    std::function<void()> undo_;
};

// The folders a command holds while they are out of the tree.
struct Kept {
    Kept(Folders folders, Discard discard)
        : folders(std::move(folders)), discard(std::move(discard))
    {
    }
    // A std::function needs a closure it can copy, so the two closures share one Kept through a
    // shared_ptr, and the discards run once, when the last of them goes.
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    Folders folders;
    Discard discard;
    ~Kept()
    {
        // The members are destroyed after this body, so each pointer is still valid during its
        // call. After the undo of a removal the list is empty and nothing is reported.
        for (const auto& folder : folders)
            discard(folder.get());
    }
};

// An index equal to the size gives end(), which makes an insertion there an append.
template <typename T> auto at(std::vector<T>& list, std::size_t index)
{
    return list.begin() + std::ptrdiff_t(index);
}

// The index must name an existing entry; the ones after it move down by one.
template <typename T> T take(std::vector<T>& list, std::size_t index)
{
    T item = std::move(list[index]);
    list.erase(at(list, index));
    return item;
}

// A file with what it holds, taken out of its folder or put back by a command.
struct FileAndContent {
    std::string name;
    std::shared_ptr<const FileContent> content;
};

// A null content means that the folder's contents have no entry for that name.
FileAndContent fileAt(const FolderStructure& folder, std::size_t index)
{
    const std::string& name = folder.files[index];
    const auto content = folder.contents.find(name);
    return {name, content != folder.contents.end() ? content->second : nullptr};
}

// The content stays while another entry of the folder has the name: they are one file.
FileAndContent takeFile(FolderStructure& folder, std::size_t index)
{
    FileAndContent file = fileAt(folder, index);
    folder.files.erase(at(folder.files, index));
    // With files {a, b, a}, taking index 0 leaves {b, a} and the content of a stays; taking the
    // remaining a erases it. The returned file carries the content in both cases.
    if (std::find(folder.files.begin(), folder.files.end(), file.name) == folder.files.end())
        folder.contents.erase(file.name);
    return file;
}

// A null content leaves the contents as they are, so an entry added under a name already there
// shares its content.
void putFile(FolderStructure& folder, std::size_t index, const FileAndContent& file)
{
    folder.files.insert(at(folder.files, index), file.name);
    if (file.content)
        folder.contents[file.name] = file.content;
}

} // namespace

QUndoCommand* insertFolders(Folders& list, std::size_t index, Folders folders, const QString& text,
                            Discard discard)
{
    // Counted before the move, as undo runs when kept->folders is empty and could not tell how
    // many entries to take back.
    const std::size_t count = folders.size();
    auto kept = std::make_shared<Kept>(std::move(folders), std::move(discard));
    return new Command(
        text,
        [&list, index, kept] {
            list.insert(at(list, index), std::make_move_iterator(kept->folders.begin()),
                        std::make_move_iterator(kept->folders.end()));
            // Without this the moved-from entries would remain and be reported to discard as null
            // pointers.
            kept->folders.clear();
        },
        [&list, index, count, kept] {
            // With index 1 and count 2, {a, x, y, b} gives x and y to the command, and the erase
            // then closes the two emptied places, leaving {a, b}.
            kept->folders.assign(std::make_move_iterator(at(list, index)),
                                 std::make_move_iterator(at(list, index + count)));
            list.erase(at(list, index), at(list, index + count));
        });
}

QUndoCommand* removeFolder(Folders& list, std::size_t index, const QString& text, Discard discard)
{
    auto kept = std::make_shared<Kept>(Folders(), std::move(discard));
    return new Command(
        text, [&list, index, kept] { kept->folders.push_back(take(list, index)); },
        [&list, index, kept] {
            list.insert(at(list, index), std::move(kept->folders.back()));
            kept->folders.pop_back();
        });
}

QUndoCommand* moveFolder(Folders& from, std::size_t index, Folders& to, std::size_t toIndex,
                         const QString& text)
{
    return new Command(
        text, [&from, index, &to, toIndex] { to.insert(at(to, toIndex), take(from, index)); },
        [&from, index, &to, toIndex] { from.insert(at(from, index), take(to, toIndex)); });
}

QUndoCommand* renameFolder(FolderStructure& folder, std::string name, const QString& text)
{
    // The old name is copied while the command is built, before redo first overwrites it.
    return new Command(
        text, [&folder, name] { folder.name = name; },
        [&folder, old = folder.name] { folder.name = old; });
}

QUndoCommand* setQuestion(FolderStructure& folder, std::string question, const QString& text)
{
    return new Command(
        text, [&folder, question] { folder.question = question; },
        [&folder, old = folder.question] { folder.question = old; });
}

QUndoCommand* insertFile(FolderStructure& folder, std::size_t index, std::string name,
                         const QString& text)
{
    return new Command(
        text,
        [&folder, index, name] {
            putFile(folder, index, {name, nullptr});
        },
        [&folder, index] { takeFile(folder, index); });
}

QUndoCommand* removeFile(FolderStructure& folder, std::size_t index, const QString& text)
{
    // The file is read here, while it is still in its folder, so the index must already be valid
    // when the command is built.
    return new Command(
        text, [&folder, index] { takeFile(folder, index); },
        [&folder, index, file = fileAt(folder, index)] { putFile(folder, index, file); });
}

QUndoCommand* renameFile(FolderStructure& folder, std::size_t index, std::string name,
                         const QString& text)
{
    // The content follows the file to its new name. With files {a, a}, renaming the first to b
    // gives {b, a}, and both names then point to the same content.
    const auto rename = [&folder, index](const std::string& to) {
        putFile(folder, index, {to, takeFile(folder, index).content});
    };
    return new Command(
        text, [rename, name] { rename(name); },
        [rename, old = folder.files[index]] { rename(old); });
}

QUndoCommand* moveFile(FolderStructure& from, std::size_t index, FolderStructure& to,
                       std::size_t toIndex, const QString& text)
{
    // takeFile has finished before putFile starts, so within one folder toIndex counts without the
    // file: {a, b, c} with index 0 and toIndex 2 becomes {b, c, a}.
    return new Command(
        text, [&from, index, &to, toIndex] { putFile(to, toIndex, takeFile(from, index)); },
        [&from, index, &to, toIndex] { putFile(from, index, takeFile(to, toIndex)); });
}

QUndoCommand* fileToFolder(FolderStructure& folder, std::size_t index, const QString& text,
                           Discard discard)
{
    const FileAndContent file = fileAt(folder, index);
    const std::size_t place = folder.subfolders.size();
    auto kept = std::make_shared<Kept>(Folders(), std::move(discard));
    // Made once, at build time, and not in redo: later commands may hold a reference to this
    // folder and must find the same object after an undo and a redo.
    kept->folders.push_back(std::make_unique<FolderStructure>(file.name));
    return new Command(
        text,
        [&folder, index, place, kept] {
            takeFile(folder, index);
            folder.subfolders.insert(at(folder.subfolders, place), take(kept->folders, 0));
        },
        [&folder, index, place, kept, file] {
            kept->folders.push_back(take(folder.subfolders, place));
            putFile(folder, index, file);
        });
}

QUndoCommand* folderToFile(FolderStructure& parent, std::size_t index, const QString& text,
                           Discard discard)
{
    const std::string name = parent.subfolders[index]->name;
    const std::size_t place = parent.files.size();
    auto kept = std::make_shared<Kept>(Folders(), std::move(discard));
    return new Command(
        text,
        [&parent, index, place, kept, name] {
            // The name is inserted directly, without putFile, and undo erases it without takeFile,
            // so the parent's contents are not touched either way.
            kept->folders.push_back(take(parent.subfolders, index));
            parent.files.insert(at(parent.files, place), name);
        },
        [&parent, index, place, kept] {
            parent.files.erase(at(parent.files, place));
            parent.subfolders.insert(at(parent.subfolders, index), take(kept->folders, 0));
        });
}

} // namespace LayoutCommands
