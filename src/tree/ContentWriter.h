#pragma once

#include "tree/DiskEntries.h"

#include <filesystem>
#include <functional>
#include <string>

class ContentDigest;
struct FileContent;

// Thrown out of ContentWriter::writeTo when the run is stopped in the middle of a content.
struct ContentStopped {
};

// Writes one file's content into the file the run has just made for it: the bytes of the
// layout as they are, or a source streamed in pieces of constant size (copy_file_range where
// the system has it, read and write otherwise), never its other streams, attributes or owner.
// Every write is checked; the caller removes the file when writeTo throws.
class ContentWriter
{
public:
    // `path` is the file's, for errors. `digest` (may be null) receives every byte written;
    // `goOn` is asked between the pieces of a long content, and false stops the writing.
    ContentWriter(const FileContent& content, const std::string& path, ContentDigest* digest,
                  std::function<bool()> goOn);

    // Writes all of the content into `file`, which is new, empty and open for reading and
    // writing. Throws the run's filesystem_error with the path (and, for a source that cannot
    // be read, the source's path as the second one), or ContentStopped.
    void writeTo(disk::NativeFile file);

private:
    void writeBytes(disk::NativeFile file, const char* bytes, std::size_t size);
    void copySource(disk::NativeFile file);
    [[noreturn]] void failSource(std::error_code error) const;
    void checkGoingOn() const;

    const FileContent& content_;
    const std::string& path_;
    ContentDigest* digest_;
    std::function<bool()> goOn_;
    std::filesystem::path source_;
};
