#pragma once

#include <cstddef>
#include <cstdint>

// SHA-256's compression with the processor's own instructions (SHA extensions of x86), some
// ten times faster than a portable one: a run hashes every byte it copies, and its copies
// should go at the speed of the disk. Where the processor has none, Sha256Digest uses Qt's.
namespace Sha256Blocks
{
// Whether compress() can run here.
bool available();
// Folds `blocks` blocks of 64 bytes into `state`.
void compress(std::uint32_t state[8], const unsigned char* data, std::size_t blocks);
} // namespace Sha256Blocks
