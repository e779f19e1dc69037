#pragma once

#include <string>

// What a file of a layout holds when it is not made empty: a text written in Quimbel, bytes
// kept in the layout, or a source file read at run time from beside the layout file. A copy of
// the layout shares its contents (they never change once read), so they are held by
// std::shared_ptr<const FileContent>. Filling in the variables of a text or of a file marked
// `fill` happens above the tree: the run writes `data` as it is and copies a source byte for
// byte.
struct FileContent {
    enum class Kind { text, bytes, source };

    Kind kind = Kind::bytes;
    std::string data;   // the text (UTF-8) or the bytes; empty for a source
    std::string source; // a source's path as written, relative to `folder`
    std::string folder; // UTF-8: the folder of the layout file, where a source is read
    bool fill = false;  // bytes or a source whose variables are to be filled in
};
