/*
 * Feeds content to Qt's SHA-256 piece by piece; the result is the 32 raw bytes, not hexadecimal
 * text.
 */
#include "Sha256Digest.h"

void Sha256Digest::add(const char* bytes, std::size_t size)
{
    hash_.addData(QByteArrayView(bytes, qsizetype(size)));
}

std::string Sha256Digest::result()
{
    return hash_.result().toStdString();
}

std::unique_ptr<ContentDigest> Sha256Digest::make()
{
    return std::make_unique<Sha256Digest>();
}
