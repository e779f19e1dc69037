/*
 * Writes one file's content in one of two ways: a source is resolved to a path and streamed by
 * copySource(), while bytes held in memory are cut into pieces for writeBytes(). A stop or a
 * failure leaves as an exception, with the file possibly half written.
 */
#include "tree/ContentWriter.h"

#include "tree/ContentDigest.h"
#include "tree/CreationError.h"
#include "tree/FileContent.h"
#include "tree/SourcePath.h"

#include <algorithm>

namespace
{

// A long content is written in pieces of this size, with a look at « Arrêter » between them.
constexpr std::size_t pieceSize = std::size_t(8) << 20;

} // namespace

// The content and the path are kept by reference, so both must outlive the writer.
ContentWriter::ContentWriter(const FileContent& content, const std::string& path,
                             ContentDigest* digest, std::function<bool()> goOn)
    : content_(content), path_(path), digest_(digest), goOn_(std::move(goOn))
{
}

void ContentWriter::writeTo(disk::NativeFile file)
{
    if (content_.kind == FileContent::Kind::source) {
        source_ = SourcePath::resolve(content_, path_);
        copySource(file);
        return;
    }
    const std::string& data = content_.data;
    // 20 MiB go out as 8, 8 and 4, with a stop possible before each piece. Empty data skips the
    // loop and leaves the file empty.
    for (std::size_t at = 0; at < data.size(); at += pieceSize) {
        checkGoingOn();
        const std::size_t size = std::min(pieceSize, data.size() - at);
        if (digest_ != nullptr)
            digest_->add(data.data() + at, size);
        writeBytes(file, data.data() + at, size);
    }
}

void ContentWriter::failSource(std::error_code error) const
{
    // Through char8_t the path is read as UTF-8, where plain char would mean the system's code
    // page on Windows.
    const std::u8string path(path_.begin(), path_.end());
    throw std::filesystem::filesystem_error("cannot read source", std::filesystem::path(path),
                                            source_, error);
}

void ContentWriter::checkGoingOn() const
{
    // An empty function means that nothing can stop the writing; calling it would throw.
    if (goOn_ && !goOn_())
        throw ContentStopped();
}
