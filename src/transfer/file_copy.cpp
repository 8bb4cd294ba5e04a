#include "transfer/file_copy.h"

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pieces small enough for a stop to be seen soon on a slow disk.
constexpr size_t kKernelPiece = size_t(8) << 20;
constexpr size_t kBufferPiece = size_t(256) << 10;

using End = FileCopyResult::End;

FileCopyResult failed(End end, int error)
{
    return {end, error};
}

// As far as the kernel copies, from `*offset` of the source to the target's position.
// Whether it reached the end; otherwise both stand where it stopped, and a copy through a
// buffer goes on from there, meeting any failure again and telling a read from a write.
bool copyInKernel(int source, off_t* offset, int target, std::stop_token stop)
{
    struct stat status{};
    if (::fstat(source, &status) != 0)
        return false;
    while (!stop.stop_requested()) {
        const ssize_t n = ::copy_file_range(source, offset, target, nullptr, kKernelPiece, 0);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        // Some file systems report the end early, or at once: the end is believed only
        // where the size says so and something was copied.
        return n == 0 && *offset > 0 && *offset >= status.st_size;
    }
    return false;
}

FileCopyResult copyThroughBuffer(int source, off_t offset, int target, std::stop_token stop)
{
    const auto buffer = std::make_unique<char[]>(kBufferPiece);
    while (true) {
        if (stop.stop_requested())
            return {End::Stopped};
        const ssize_t n = ::pread(source, buffer.get(), kBufferPiece, offset);
        if (n == 0)
            return {};
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(End::SourceFailed, errno);
        }
        for (ssize_t written = 0; written < n;) {
            const ssize_t w = ::write(target, buffer.get() + written, size_t(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return failed(End::TargetFailed, w < 0 ? errno : EIO);
            written += w;
        }
        offset += n;
    }
}

FileCopyResult copyBytes(int source, int target, std::stop_token stop)
{
    off_t offset = 0;
    if (copyInKernel(source, &offset, target, stop))
        return {};
    return copyThroughBuffer(source, offset, target, stop);
}

} // namespace

FileCopyResult copyIntoNewFile(int source, int folder, const QByteArray& name, std::stop_token stop)
{
    const int target = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (target < 0)
        return failed(End::TargetFailed, errno);
    FileCopyResult result = copyBytes(source, target, stop);
    // A file system that writes only on close says so here.
    if (::close(target) != 0 && result.end == End::Copied)
        result = failed(End::TargetFailed, errno);
    if (result.end != End::Copied)
        ::unlinkat(folder, name.constData(), 0);
    return result;
}

int openRegularFileAt(int folder, const QByteArray& name, int extraFlags)
{
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | extraFlags);
    struct stat status{};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}
