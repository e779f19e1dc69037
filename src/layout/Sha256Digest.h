#pragma once

#include "tree/ContentDigest.h"

#include <QCryptographicHash>
#include <memory>

// The hash a run keeps of each file it writes with a content, and that its undo compares:
// SHA-256, through Qt, which the tree below does not link.
class Sha256Digest : public ContentDigest
{
public:
    void add(const char* bytes, std::size_t size) override;
    std::string result() override;

    static std::unique_ptr<ContentDigest> make();

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};
