/*
 * Thin wrappers over POSIX calls that report failure as the system's own text via
 * qt_error_string(errno) and success as an absent value. moveEntry tries the exclusive rename
 * first and, only when the file system lacks it, falls back to looking at the target and then
 * renaming. Both sync functions share one helper that opens the folder read-only and hands its
 * descriptor to the chosen sync call.
 */
#include "transfer/folder_entries.h"

#include "store/file_descriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QString> makeFolder(const QString& path)
{
    // The mode 0777 is still narrowed by the process umask.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return std::nullopt;
    return qt_error_string(errno);
}

std::optional<QString> moveEntry(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // With RENAME_NOREPLACE an existing target makes the call fail with EEXIST instead of being
    // replaced.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return std::nullopt;
    // EINVAL or ENOSYS means the flag or the call is unsupported; any other error is the real
    // reason.
    if (errno != EINVAL && errno != ENOSYS)
        return qt_error_string(errno);
    // A file system without the exclusive rename: look first.
    struct stat status{};
    // lstat, so even a dangling link at the target counts as taken.
    if (::lstat(target.constData(), &status) == 0)
        return qt_error_string(EEXIST);
    if (::rename(source.constData(), target.constData()) == 0)
        return std::nullopt;
    return qt_error_string(errno);
}

void removeEntry(const QString& path)
{
    const QFileInfo info(path);
    // isDir follows links, so a link to a folder is kept out of removeRecursively and goes through
    // QFile::remove as a plain entry.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

namespace {

// `sync` on the folder `path` opened for reading; the reason when either fails.
template<typename Sync>
std::optional<QString> syncOpenFolder(const QString& path, Sync sync)
{
    const FileDescriptor folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isValid() || sync(folder.get()) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

} // namespace

std::optional<QString> syncFileSystem(const QString& path)
{
    // syncfs flushes the whole file system holding the opened folder, not just the folder.
    return syncOpenFolder(path, ::syncfs);
}

std::optional<QString> syncFolder(const QString& path)
{
    // EINVAL: a file system that keeps no such promise.
    return syncOpenFolder(path, [](int fd) { return ::fsync(fd) == 0 || errno == EINVAL ? 0 : -1; });
}
