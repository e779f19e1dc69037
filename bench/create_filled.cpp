// create_filled DESC ROOT: create_tree for a layout whose names all carry a variable. Each name
// N of the description is written « {saisie=Nom=N} » (a value that falls back to N), so that the
// filled-in tree is the described one; the layout is filled in, then every root folder of the
// filled-in copy is created under ROOT, as a run does.
#include "TreeDescription.h"
#include "layout/filling/FilledLayout.h"
#include "tree/TreeWalk.h"

#include <cstdio>
#include <exception>

namespace
{

std::string withVariable(const std::string& name)
{
    return "{saisie=Nom=" + name + "}";
}

void writeWithVariables(Folders& roots)
{
    std::vector<FolderStructure*> stack;
    for (auto& root : roots)
        stack.push_back(root.get());
    while (!stack.empty()) {
        FolderStructure* folder = stack.back();
        stack.pop_back();
        folder->name = withVariable(folder->name);
        for (std::string& file : folder->files)
            file = withVariable(file);
        for (auto& subfolder : folder->subfolders)
            stack.push_back(subfolder.get());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: create_filled DESC ROOT\n", stderr);
        return 2;
    }
    try {
        auto roots = TreeDescription::parse(TreeDescription::readAll(argv[1]));
        writeWithVariables(roots);
        FillValues values;
        values.chosenDirectory = QString::fromUtf8(argv[2]);
        auto* filled = new FilledLayout(FilledLayout::fill(roots, values));
        if (!filled->canRun()) {
            std::fputs("create_filled: the names did not fill in\n", stderr);
            return 1;
        }
        for (const auto& root : filled->roots())
            root->createInDirectory(argv[2]);
        // As create_tree: the system takes the memory back at once.
        static_cast<void>(new Folders(std::move(roots)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "create_filled: %s\n", error.what());
        return 1;
    }
    return 0;
}
