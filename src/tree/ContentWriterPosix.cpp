#include "tree/ContentDigest.h"
#include "tree/ContentWriter.h"
#include "tree/CreationError.h"
#include "tree/SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr std::size_t bufferSize = std::size_t(1) << 20;
constexpr std::size_t copyPiece = std::size_t(8) << 20;

// Closes the source however the copy ends.
class OpenSource
{
public:
    explicit OpenSource(int descriptor) : descriptor_(descriptor) {}
    OpenSource(const OpenSource&) = delete;
    OpenSource& operator=(const OpenSource&) = delete;
    ~OpenSource()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Whether copy_file_range cannot copy between these two files, so that read and write must.
bool needsPlainCopy(int error)
{
    return error == ENOSYS || error == EXDEV || error == EINVAL || error == EOPNOTSUPP ||
           error == EBADF || error == EPERM;
}

} // namespace

void ContentWriter::writeBytes(disk::NativeFile file, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(file, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throwCreationFailure("cannot write file", path_, lastSystemError());
        // A write that takes nothing and says nothing is a full disk by another name.
        if (written == 0)
            throwCreationFailure("cannot write file", path_,
                                 std::make_error_code(std::errc::no_space_on_device));
        bytes += written;
        size -= std::size_t(written);
    }
}

// The source is opened without waiting (a named pipe put in its place would block for ever)
// and copied only when it is a regular file. With a digest to keep, the bytes copied inside
// the system are read back from the new file, which the system has just had in hand.
void ContentWriter::copySource(disk::NativeFile file)
{
    const OpenSource source(::open(source_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (source.descriptor() < 0)
        failSource(lastSystemError());
    struct stat status {
    };
    if (::fstat(source.descriptor(), &status) != 0)
        failSource(lastSystemError());
    if (!S_ISREG(status.st_mode))
        failSource(CreationError::sourceNotAFile);
    bool plain = false;
    off_t copied = 0;
#ifdef __linux__
    for (;;) {
        checkGoingOn();
        const ssize_t done =
            ::copy_file_range(source.descriptor(), nullptr, file, nullptr, copyPiece, 0);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0 && copied == 0 && needsPlainCopy(errno)) {
            plain = true;
            break;
        }
        if (done < 0 && errno == ENOSPC)
            throwCreationFailure("cannot write file", path_, lastSystemError());
        if (done < 0)
            failSource(lastSystemError());
        if (done == 0)
            break;
        copied += done;
    }
#else
    plain = true;
#endif
    // Not zeroed: every byte used is read into it first.
    const std::unique_ptr<char[]> buffer(new char[bufferSize]);
    if (!plain) {
        if (digest_ == nullptr)
            return;
        for (off_t at = 0; at < copied;) {
            const ssize_t got = ::pread(file, buffer.get(), bufferSize, at);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                throwCreationFailure("cannot read file", path_,
                                     got < 0 ? lastSystemError()
                                             : std::make_error_code(std::errc::io_error));
            digest_->add(buffer.get(), std::size_t(got));
            at += got;
        }
        return;
    }
    for (std::size_t sincePiece = 0;;) {
        if (sincePiece >= copyPiece) {
            checkGoingOn();
            sincePiece = 0;
        }
        const ssize_t got = ::read(source.descriptor(), buffer.get(), bufferSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failSource(lastSystemError());
        if (got == 0)
            return;
        if (digest_ != nullptr)
            digest_->add(buffer.get(), std::size_t(got));
        writeBytes(file, buffer.get(), std::size_t(got));
        sincePiece += std::size_t(got);
    }
}
