// create_tree DESC ROOT: reads a tree description (one "D <depth> <name>" or
// "F <depth> <name>" line per entry, in creation order), builds the folders in memory and
// creates every root folder under ROOT.
#include "TreeDescription.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: create_tree DESC ROOT\n", stderr);
        return 2;
    }
    try {
        auto roots = TreeDescription::parse(TreeDescription::readAll(argv[1]));
        for (const auto& root : roots)
            root->createInDirectory(argv[2]);
        // The process ends here: the system takes the tree's memory back at once, so it is
        // not freed entry by entry.
        static_cast<void>(new Folders(std::move(roots)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "create_tree: %s\n", error.what());
        return 1;
    }
    return 0;
}
