#pragma once

#include <cstddef>
#include <string>

// A hash of the bytes of a file (SHA-256 or stronger), worked out as they go by. The run keeps
// one for each file it writes with a content, so that its undo removes such a file only while
// its bytes are those written. The tree has no hash of its own: the caller gives one.
class ContentDigest
{
public:
    virtual ~ContentDigest() = default;
    virtual void add(const char* bytes, std::size_t size) = 0;
    // The hash of every byte added; called once, at the end.
    virtual std::string result() = 0;
};
