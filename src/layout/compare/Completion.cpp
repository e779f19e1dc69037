#include "Completion.h"

#include "tree/TreeWalk.h"

#include <QHash>
#include <array>

namespace
{

// A folder of the layout as the walk hands it to what it holds.
struct Visit {
    QString path;                     // as the comparison names it
    FolderStructure* made = nullptr;  // its copy in the trees to run
    FolderStructure* above = nullptr; // the copy of the folder above; none for a root
    bool missing = false;             // missing, or inside a missing folder: made whole
};

// The trees to run for one tree of the comparison, added to `trees`.
class TreeCompletion
{
public:
    TreeCompletion(const TreeComparison& tree, Folders& trees) : tree_(tree), trees_(trees)
    {
        for (const Difference& difference : tree.differences)
            if (difference.kind != Difference::Kind::extra)
                byPath_.insert(difference.path, &difference);
    }

    void run()
    {
        walkTree(
            std::array{tree_.filledRoot}, Visit{},
            [this](const Visit& parent, const FolderStructure& folder, std::size_t) {
                return visitFolder(parent, folder);
            },
            [this](const Visit& parent, const FolderStructure& folder, std::size_t index) {
                visitFile(parent, folder, folder.files[index]);
            },
            [this](const Visit& own, const FolderStructure&) { dropIfEmpty(own); });
    }

private:
    WalkStep<Visit> visitFolder(const Visit& parent, const FolderStructure& folder)
    {
        const bool isRoot = parent.made == nullptr;
        // The root is named as the tree: in « each subfolder » mode, as the subfolder on disk.
        const std::string name = isRoot ? tree_.name.toStdString() : folder.name;
        const QString path =
            isRoot ? tree_.name : parent.path + u'/' + QString::fromStdString(folder.name);
        const Difference* difference = parent.missing ? nullptr : byPath_.value(path);
        if (isA(difference, Difference::Kind::fileInsteadOfFolder) ||
            isA(difference, Difference::Kind::unreadable))
            return {{}, WalkNext::skip};
        const std::string madeName = isA(difference, Difference::Kind::nameDiffers)
                                         ? difference->diskName.toStdString()
                                         : name;
        FolderStructure* made =
            isRoot ? trees_.emplace_back(std::make_unique<FolderStructure>(madeName)).get()
                   : &parent.made->addSubfolder(madeName);
        return {{path, made, parent.made,
                 parent.missing || isA(difference, Difference::Kind::missing)}};
    }

    void visitFile(const Visit& parent, const FolderStructure& folder, const std::string& name)
    {
        if (!parent.missing &&
            !isA(byPath_.value(parent.path + u'/' + QString::fromStdString(name)),
                 Difference::Kind::missing))
            return;
        const auto content = folder.contents.find(name);
        parent.made->addFile(name, content != folder.contents.end() ? content->second : nullptr);
    }

    static bool isA(const Difference* difference, Difference::Kind kind)
    {
        return difference && difference->kind == kind;
    }

    // A folder that stands on disk and to which nothing is added is not run: its subfolders,
    // left first, have dropped out already if they add nothing.
    void dropIfEmpty(const Visit& own)
    {
        if (own.missing || !own.made->subfolders.empty() || !own.made->files.empty())
            return;
        if (own.above)
            own.above->removeSubfolder(own.made);
        else
            trees_.pop_back();
    }

    const TreeComparison& tree_;
    Folders& trees_;
    QHash<QString, const Difference*> byPath_;
};

} // namespace

namespace Completion
{

Folders missingOf(const ComparisonReport& report)
{
    Folders trees;
    for (const TreeComparison& tree : report.trees)
        if (tree.filledRoot && tree.counts.byKind[std::size_t(Difference::Kind::missing)] > 0)
            TreeCompletion(tree, trees).run();
    return trees;
}

} // namespace Completion
