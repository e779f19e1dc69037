#pragma once

#include "tree/ContentDigest.h"

#include <QCryptographicHash>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// The hash a run keeps of each file it writes with a content, and that its undo compares:
// SHA-256, with the processor's SHA instructions where it has them (Sha256Blocks), through Qt
// otherwise. The tree below has no hash of its own.
class Sha256Digest : public ContentDigest
{
public:
    Sha256Digest();
    void add(const char* bytes, std::size_t size) override;
    std::string result() override;

    static std::unique_ptr<ContentDigest> make();

private:
    void addBlocks(const unsigned char* bytes, std::size_t size);

    std::optional<QCryptographicHash> portable_;
    std::array<std::uint32_t, 8> state_;
    std::array<unsigned char, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};
