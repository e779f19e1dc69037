#include "ReadChecks.h"
#include "layout/base/InputError.h"
#include "layout/files/LayoutFormat.h"

#include <cstdint>

// Any bytes as a layout file: refused with InputError, or read into a tree within the limits
// that LayoutFormat::write() gives back, read again, as the very same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Folders folders;
    try {
        folders =
            LayoutFormat::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const InputError&) {
        return 0;
    }
    ReadChecks::checkLimits(folders);
    const QByteArray written = LayoutFormat::write(folders);
    try {
        if (LayoutFormat::write(LayoutFormat::read(written)) != written)
            ReadChecks::fail("a written layout reads back as another tree");
    } catch (const InputError&) {
        ReadChecks::fail("a written layout is refused");
    }
    return 0;
}
