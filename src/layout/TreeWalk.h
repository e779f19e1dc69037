#pragma once

#include "tree/FolderStructure.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Visits every item of the trees in the order of a run: a folder, then its subfolders with
// everything below them, then its files. The walk keeps its own stack, so no depth of tree can
// exhaust the call stack.
//
// `State` is what a folder hands down to its contents; `rootState` is the chosen directory's.
//   State visitFolder(const State& parent, const FolderStructure& folder, std::size_t index)
//   void visitFile(const State& parent, const FolderStructure& folder, std::size_t index)
// `index` is the folder's place among its parent's subfolders (or the roots), or the file's
// place among `folder.files`.
template <typename State, typename VisitFolder, typename VisitFile>
void walkTree(const std::vector<std::unique_ptr<FolderStructure>>& roots, State rootState,
              VisitFolder&& visitFolder, VisitFile&& visitFile)
{
    struct Frame {
        const FolderStructure* folder; // nullptr: the chosen directory, holding the roots
        std::size_t nextSubfolder;
        State state;
    };
    std::vector<Frame> stack;
    stack.push_back({nullptr, 0, std::move(rootState)});
    while (!stack.empty()) {
        Frame& top = stack.back();
        const auto& subfolders = top.folder != nullptr ? top.folder->subfolders : roots;
        if (top.nextSubfolder < subfolders.size()) {
            const FolderStructure& child = *subfolders[top.nextSubfolder];
            State childState = visitFolder(top.state, child, top.nextSubfolder++);
            stack.push_back({&child, 0, std::move(childState)});
            continue;
        }
        if (top.folder != nullptr)
            for (std::size_t i = 0; i < top.folder->files.size(); ++i)
                visitFile(top.state, *top.folder, i);
        stack.pop_back();
    }
}
