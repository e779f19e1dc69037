/*
 * Puts bytes into the new file and copies a source into it, through Win32 handles. copySource()
 * opens and checks the source, then repeats one round until a read gives nothing: read up to 1
 * MiB, feed the digest, pass the buffer to writeBytes(). Trouble with the source leaves through
 * failSource(), trouble with the new file through throwCreationFailure().
 */
#include "tree/ContentDigest.h"
#include "tree/ContentWriter.h"
#include "tree/CreationError.h"
#include "tree/SystemError.h"

#include <vector>
#include <windows.h>

namespace
{

constexpr DWORD bufferSize = DWORD(1) << 20;
constexpr std::size_t checkEvery = std::size_t(8) << 20;

// Closes the source however the copy ends.
class OpenSource
{
public:
    explicit OpenSource(HANDLE handle) : handle_(handle) {}
    // A copy would close the same handle a second time.
    OpenSource(const OpenSource&) = delete;
    OpenSource& operator=(const OpenSource&) = delete;
    ~OpenSource()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    HANDLE handle() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace

void ContentWriter::writeBytes(disk::NativeFile file, const char* bytes, std::size_t size)
{
    while (size > 0) {
        // WriteFile() counts in 32 bits, so the size is compared before it is narrowed: a piece of
        // 8 MiB takes at least eight calls.
        const DWORD asked = size > bufferSize ? bufferSize : DWORD(size);
        DWORD written = 0;
        if (!WriteFile(file, bytes, asked, &written, nullptr))
            throwCreationFailure("cannot write file", path_, lastSystemError());
        // A success that takes no byte would keep this loop turning for ever, so it is reported as
        // a full disk.
        if (written == 0)
            throwCreationFailure("cannot write file", path_,
                                 std::make_error_code(std::errc::no_space_on_device));
        // A short write is no error: the next round asks for the rest.
        bytes += written;
        size -= written;
    }
}

// Only the file's data is read and written: its other streams (Zone.Identifier, which would
// open an Office skeleton in Protected View), attributes and owner stay behind. CopyFile2
// would bring them and cannot write into the file the run made exclusively.
void ContentWriter::copySource(disk::NativeFile file)
{
    // Sharing for reading only makes the open fail while another program has the source open for
    // writing, and keeps new writers out during the copy.
    const OpenSource source(CreateFileW(source_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (source.handle() == INVALID_HANDLE_VALUE)
        failSource(lastSystemError());
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(source.handle(), &information))
        failSource(lastSystemError());
    if (GetFileType(source.handle()) != FILE_TYPE_DISK ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        failSource(CreationError::sourceNotAFile);
    std::vector<char> buffer(bufferSize);
    for (std::size_t sincePiece = 0;;) {
        // A stop is looked for after each 8 MiB, which is eight full reads; a shorter source is
        // copied without asking.
        if (sincePiece >= checkEvery) {
            checkGoingOn();
            sincePiece = 0;
        }
        DWORD got = 0;
        if (!ReadFile(source.handle(), buffer.data(), bufferSize, &got, nullptr))
            failSource(lastSystemError());
        if (got == 0)
            return;
        // The digest takes the same buffer that is written next, so the new file need not be read
        // back.
        if (digest_ != nullptr)
            digest_->add(buffer.data(), got);
        writeBytes(file, buffer.data(), got);
        sincePiece += got;
    }
}
