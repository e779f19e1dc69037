/*
 * Computes SHA-256 over bytes added piece by piece, either through Qt or by folding 64-byte blocks
 * into its own state. Call result() once, after the last add(): its padding goes through
 * addBlocks() and changes the state.
 */
#include "Sha256Digest.h"

#include "Sha256Blocks.h"

#include <algorithm>
#include <cstring>

namespace
{

const bool fast = Sha256Blocks::available();

} // namespace

Sha256Digest::Sha256Digest()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
    if (!fast)
        portable_.emplace(QCryptographicHash::Sha256);
}

void Sha256Digest::add(const char* bytes, std::size_t size)
{
    if (portable_)
        portable_->addData(QByteArrayView(bytes, qsizetype(size)));
    else
        addBlocks(reinterpret_cast<const unsigned char*>(bytes), size);
}

// Whole blocks go straight from the caller's bytes; only the ends are copied.
void Sha256Digest::addBlocks(const unsigned char* bytes, std::size_t size)
{
    total_ += size;
    if (pendingSize_ > 0) {
        const std::size_t taken = std::min(size, pending_.size() - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, bytes, taken);
        pendingSize_ += taken;
        bytes += taken;
        size -= taken;
        if (pendingSize_ < pending_.size())
            return;
        Sha256Blocks::compress(state_.data(), pending_.data(), 1);
        pendingSize_ = 0;
    }
    // With 10 bytes pending and 150 added, 54 complete the pending block, 64 are read in place and
    // 32 wait, so fewer than 64 are ever left pending.
    Sha256Blocks::compress(state_.data(), bytes, size / 64);
    pendingSize_ = size % 64;
    std::memcpy(pending_.data(), bytes + size - pendingSize_, pendingSize_);
}

std::string Sha256Digest::result()
{
    if (portable_)
        return portable_->result().toStdString();
    // Taken before the padding, which addBlocks() counts in total_ too.
    const std::uint64_t bits = total_ * 8;
    unsigned char padding[72] = {0x80};
    // The zeros count includes the 0x80 byte. 3 pending bytes take 53 and 8 to reach 64; 60 take
    // 60 and 8 to reach 128.
    const std::size_t zeros = (pendingSize_ < 56 ? 56 : 120) - pendingSize_;
    for (int i = 0; i < 8; ++i)
        padding[zeros + std::size_t(i)] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    addBlocks(padding, zeros + 8);
    std::string digest(32, '\0');
    for (std::size_t i = 0; i < 32; ++i)
        digest[i] = char(state_[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

std::unique_ptr<ContentDigest> Sha256Digest::make()
{
    return std::make_unique<Sha256Digest>();
}
