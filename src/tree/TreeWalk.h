#pragma once

#include "FolderStructure.h"

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

// What the walk does once a folder has been visited.
enum class WalkNext {
    inside, // its subfolders, its files, then the step on leaving it
    skip,   // nothing of what it holds, and no step on leaving it: on to its next sibling
    stop,   // nothing more at all: walkTree returns
};

// What a visit of a folder may return instead of a plain State (which goes inside).
template <typename State> struct WalkStep {
    State state;
    WalkNext next = WalkNext::inside;
};

// The step on leaving a folder of a walk that needs none.
struct NoLeaveStep {
    template <typename State> void operator()(const State&, const FolderStructure&) const {}
};

// Visits every item of the trees in the order of a run: a folder, then its subfolders with
// everything below them, then its files, then the step on leaving the folder. The walk keeps
// its own stack, so no depth of tree can exhaust the call stack.
//
// `roots` is any list of pointers to the top folders (`std::unique_ptr`s of a layout, plain
// pointers, or `std::array{&folder}` for one folder). `State` is what a folder hands down to
// its contents; `rootState` is what the roots are given.
//   State or WalkStep<State> visitFolder(const State& parent, const FolderStructure& folder,
//                                        std::size_t index)
//   void visitFile(const State& parent, const FolderStructure& folder, std::size_t index)
//   void leaveFolder(const State& own, const FolderStructure& folder)
// `index` is the folder's place among its parent's subfolders (or the roots), or the file's
// place among `folder.files`; `own` is the state the folder handed down.
template <typename Roots, typename State, typename VisitFolder, typename VisitFile,
          typename LeaveFolder = NoLeaveStep>
void walkTree(const Roots& roots, State rootState, VisitFolder&& visitFolder, VisitFile&& visitFile,
              LeaveFolder&& leaveFolder = {})
{
    struct Frame {
        const FolderStructure* folder;
        std::size_t nextSubfolder;
        State state;
    };
    std::vector<Frame> stack;
    // False when the walk stops.
    const auto visit = [&](const State& parent, const FolderStructure& folder, std::size_t index) {
        auto visited = visitFolder(parent, folder, index);
        if constexpr (std::is_same_v<decltype(visited), WalkStep<State>>) {
            if (visited.next == WalkNext::inside)
                stack.push_back({&folder, 0, std::move(visited.state)});
            return visited.next != WalkNext::stop;
        } else {
            stack.push_back({&folder, 0, State(std::move(visited))});
            return true;
        }
    };
    for (std::size_t root = 0; root < roots.size(); ++root) {
        if (!visit(rootState, *roots[root], root))
            return;
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.nextSubfolder < top.folder->subfolders.size()) {
                const std::size_t index = top.nextSubfolder++;
                if (!visit(top.state, *top.folder->subfolders[index], index))
                    return;
                continue;
            }
            for (std::size_t i = 0; i < top.folder->files.size(); ++i)
                visitFile(top.state, *top.folder, i);
            leaveFolder(top.state, *top.folder);
            stack.pop_back();
        }
    }
}

struct ItemCounts {
    std::size_t folders = 0;
    std::size_t files = 0;
};

// The folders and the files of the trees, the roots among the folders.
template <typename Roots> ItemCounts countFoldersAndFiles(const Roots& roots)
{
    ItemCounts counts;
    walkTree(
        roots, 0,
        [&counts](int, const FolderStructure& folder, std::size_t) {
            ++counts.folders;
            counts.files += folder.files.size();
            return 0;
        },
        [](int, const FolderStructure&, std::size_t) {});
    return counts;
}

// The folders and files of the trees, the roots included.
template <typename Roots> std::size_t countItems(const Roots& roots)
{
    const ItemCounts counts = countFoldersAndFiles(roots);
    return counts.folders + counts.files;
}
