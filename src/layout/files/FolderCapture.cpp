/*
 * Reads a folder tree from disk into a new FolderStructure, depth first, with an explicit stack
 * instead of recursion. run() reads the captured folder, then each step() either opens the next
 * subfolder of the deepest open folder or closes that folder. fill() turns one listing into tree
 * nodes, counts and messages. Names stay as the disk has them while they are still needed to open
 * folders or build paths, and get their braces doubled afterwards. An unreadable or too deep start
 * ends in an InputError, whereas an unreadable subfolder is merely counted.
 */
#include "FolderCapture.h"

#include "CapturedContent.h"
#include "FolderReader.h"
#include "layout/base/EscapedText.h"
#include "layout/base/InputError.h"
#include "layout/base/Limits.h"
#include "layout/base/NaturalOrder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace FolderCapture
{

namespace
{

// A file system root has no name of its own: it is called by its path.
std::string rootName(const QString& path)
{
    // Cleaning drops a trailing separator, which would leave fileName() empty: « C:/Docs/ » gives
    // « Docs ». Only a file system root such as « C:/ » still has no name after that.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString name = QFileInfo(absolute).fileName();
    return (name.isEmpty() ? QDir::toNativeSeparators(absolute) : name).toStdString();
}

// Braces in a layout's names hold variables, "{{" and "}}" stand for the braces themselves:
// a name captured from the disk doubles its braces, so that it creates that very name again.
void escapeBraces(std::string& name)
{
    if (name.find_first_of("{}") == std::string::npos)
        return;
    std::string escaped;
    escaped.reserve(name.size() + 2);
    // Going byte by byte is sound in UTF-8, where a brace byte is never part of a longer
    // character: « a{1} » becomes « a{{1}} ».
    for (const char c : name) {
        escaped += c;
        if (c == '{' || c == '}')
            escaped += c;
    }
    name = std::move(escaped);
}

// Looks at the path again after the failure to find a reason; refused access is what remains when
// the folder exists.
[[noreturn]] void refuseUnreadable(const QString& path)
{
    const QFileInfo info(path);
    const QString reason = !info.exists()  ? QStringLiteral("il n'existe pas")
                           : !info.isDir() ? QStringLiteral("ce n'est pas un dossier")
                                           : QStringLiteral("accès refusé");
    throw InputError(QStringLiteral("Impossible de lire le dossier « %1 » : %2.")
                         .arg(QDir::toNativeSeparators(path), reason));
}

[[noreturn]] void refuseTooDeep(const QString& path)
{
    throw InputError(QStringLiteral("Le dossier « %1 » a plus de %2 niveaux de dossiers : rien "
                                    "n'a été importé.")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(Limits::maxDepth));
}

// The walk keeps one reader open per level, so that each subfolder is opened from its parent.
class Walk
{
public:
    Walk(const Progress& progress, const std::atomic<bool>& cancelled, Contents contents)
        : progress_(progress), cancelled_(cancelled), contents_(contents)
    {
    }

    std::optional<CaptureResult> run(const QString& path)
    {
        std::unique_ptr<FolderReader> reader = FolderReader::open(path);
        std::optional<FolderEntries> entries = reader ? reader->read() : std::nullopt;
        if (!entries)
            refuseUnreadable(path);
        rootPath_ = QDir::cleanPath(path);
        result_.root = std::make_unique<FolderStructure>(rootName(path));
        result_.folders = 1;
        // Must come before the push: pathOf() takes an empty stack to mean the captured folder
        // itself.
        fill(*result_.root, std::move(*entries));
        stack_.push_back({std::move(reader), result_.root.get(), 0});
        while (!stack_.empty() && !cancelled())
            step(path);
        // Tested again because the loop also ends on cancellation, with the tree incomplete; a
        // partial result is never returned.
        if (cancelled())
            return std::nullopt;
        return std::move(result_);
    }

private:
    // `folder` points into the tree that result_ owns, and `next` is the index of the subfolder to
    // read next. Nodes are held by unique_ptr, so the pointer stays valid when the stack or a list
    // of subfolders moves its elements.
    struct Frame {
        std::unique_ptr<FolderReader> reader;
        FolderStructure* folder;
        size_t next;
    };

    // Relaxed order is enough, since only the flag's own value matters and no other data is read
    // on the strength of it.
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // Reads the next subfolder of the deepest open folder. A folder's name is escaped only once
    // the folder is done: until then it opens the folder and names it in messages.
    void step(const QString& path)
    {
        Frame& frame = stack_.back();
        if (frame.next == frame.folder->subfolders.size()) {
            escapeBraces(frame.folder->name);
            stack_.pop_back();
            return;
        }
        // The index advances before anything can return, so an unreadable child is not tried
        // again.
        FolderStructure& child = *frame.folder->subfolders[frame.next++];
        // The stack holds the captured folder and the open ones below it, so its size is the level
        // of the child's parent. With a limit of 3, a child found while 3 folders are open would
        // be level 4 and stops the capture.
        if (stack_.size() >= size_t(Limits::maxDepth))
            refuseTooDeep(path);
        std::unique_ptr<FolderReader> reader = frame.reader->openSubfolder(child.name);
        std::optional<FolderEntries> entries = reader ? reader->read() : std::nullopt;
        if (!entries) {
            // The child was already counted in `folders` when its parent was filled; it stays in
            // the tree without entries.
            ++result_.unreadableFolders;
            escapeBraces(child.name);
            return;
        }
        fill(child, std::move(*entries));
        // A folder without subfolders needs no frame: its name is finished here and its reader
        // closes on return. Pushing may move the frames, so `frame` must not be used after it.
        if (child.subfolders.empty())
            escapeBraces(child.name);
        else
            stack_.push_back({std::move(reader), &child, 0});
    }

    // Runs before `folder` gets a frame of its own, which pathOf() relies on, and while its name
    // is still unescaped. Sorting comes before the names are moved into the tree, so the tree
    // keeps that order.
    void fill(FolderStructure& folder, FolderEntries entries)
    {
        refuse(folder, std::move(entries.refused));
        order_.sort(entries.folders);
        order_.sort(entries.files);
        result_.folders += qint64(entries.folders.size());
        result_.files += qint64(entries.files.size());
        result_.folderLinks += entries.folderLinks;
        folder.subfolders.reserve(entries.folders.size());
        for (std::string& name : entries.folders)
            folder.subfolders.push_back(std::make_unique<FolderStructure>(std::move(name)));
        if (contents_ == Contents::kept) {
            keepContents(folder, std::move(entries.files));
        } else {
            folder.files = std::move(entries.files);
            for (std::string& name : folder.files)
                escapeBraces(name);
        }
        report(qint64(folder.subfolders.size() + folder.files.size()) + entries.folderLinks);
    }

    // Contents are stored under the names as the layout writes them, braces doubled.
    void keepContents(FolderStructure& folder, std::vector<std::string> names)
    {
        const QString folderPath = pathOf(folder);
        for (std::string& name : names) {
            if (CapturedContent::isLitter(name)) {
                ++result_.litter;
                // fill() counted every listed file beforehand, so litter is taken off again.
                --result_.files;
                continue;
            }
            // The path needs the name as on disk, so it is built before the braces are doubled.
            const QString path = folderPath + u'/' + QString::fromStdString(name);
            std::shared_ptr<const FileContent> content = CapturedContent::read(path, result_);
            escapeBraces(name);
            folder.addFile(name, std::move(content));
        }
    }

    void refuse(const FolderStructure& folder, std::vector<QString> names)
    {
        if (names.empty())
            return;
        // Sorted so that the messages don't depend on the order of the listing.
        std::sort(names.begin(), names.end());
        const QString folderPath = pathOf(folder);
        for (const QString& name : names)
            result_.refusedNames << QDir::toNativeSeparators(folderPath + u'/' + name);
    }

    // The open folders are the ancestors of the one being filled, the captured folder first.
    QString pathOf(const FolderStructure& folder) const
    {
        QString path = rootPath_;
        const auto append = [&path](const std::string& name) {
            path += u'/' + EscapedText::ofBytes(QByteArrayView(name));
        };
        // Starts at 1 because rootPath_ already stands for the captured folder. With « a » open
        // below it and « b » being filled, the result is rootPath_/a/b.
        for (size_t i = 1; i < stack_.size(); ++i)
            append(stack_[i].folder->name);
        if (!stack_.empty())
            append(folder.name);
        return path;
    }

    void report(qint64 entriesRead)
    {
        entriesRead_ += entriesRead;
        // Measured from the last call, not from round thousands: with a step of 1,000, folders of
        // 400 then 700 entries cause a call at 1,100, and the next comes at 2,100 or later.
        if (progress_ && entriesRead_ - reported_ >= progressStep) {
            reported_ = entriesRead_;
            progress_(entriesRead_);
        }
    }

    // Held by reference, like the flag below, so both must outlive the walk; capture() ensures it
    // by running the walk within its own call.
    const Progress& progress_;
    const std::atomic<bool>& cancelled_;
    const Contents contents_;
    NaturalOrder order_;
    CaptureResult result_;
    QString rootPath_;
    std::vector<Frame> stack_;
    qint64 entriesRead_ = 0;
    qint64 reported_ = 0;
};

} // namespace

std::optional<CaptureResult> capture(const QString& folderPath, const Progress& progress,
                                     const std::atomic<bool>& cancelled, Contents contents)
{
    return Walk(progress, cancelled, contents).run(folderPath);
}

} // namespace FolderCapture
