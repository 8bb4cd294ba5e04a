#include "transfer/import_media.h"

#include "store/file_descriptor.h"
#include "transfer/backup_media.h"
#include "transfer/file_copy.h"
#include "transfer/owned_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kChunk = 256 * 1024;
// Numbered names tried before an image is given up.
constexpr int kMaxCandidates = 1000;

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

// A regular file opened for reading, never through a link: neither the file nor the
// folder holding it may be one.
int openSource(const QString& path)
{
    const QFileInfo info(path);
    const FileDescriptor folder(::open(encoded(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return folder.isValid() ? openRegularFileAt(folder.get(), encoded(info.fileName()), O_NOFOLLOW) : -1;
}

bool readFully(int fd, char* buffer, qsizetype size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, buffer, size_t(size), offset);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return false;
        }
        buffer += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool sameBytes(int a, int b)
{
    struct stat sa{}, sb{};
    if (::fstat(a, &sa) != 0 || ::fstat(b, &sb) != 0 || sa.st_size != sb.st_size)
        return false;
    const auto x = std::make_unique<char[]>(kChunk), y = std::make_unique<char[]>(kChunk);
    for (off_t offset = 0; offset < sa.st_size; offset += kChunk) {
        const qsizetype n = qsizetype(std::min<off_t>(kChunk, sa.st_size - offset));
        if (!readFully(a, x.get(), n, offset) || !readFully(b, y.get(), n, offset) || memcmp(x.get(), y.get(), size_t(n)) != 0)
            return false;
    }
    return true;
}

// The whole source copied into a fresh hidden file in the folder, until `stop` is
// requested; its name, or empty when the copy failed or was stopped (and then nothing is
// left of it).
QByteArray copyToHiddenFile(int source, int folder, std::stop_token stop)
{
    const QByteArray name = encoded(ownedLeftoverName(QStringLiteral("import"), LeftoverKind::Partial));
    return copyIntoNewFile(source, folder, name, std::move(stop)).end == FileCopyResult::End::Copied ? name : QByteArray();
}

// Gives the hidden file the name, unless something has it already: the new name is
// created, never taken over.
bool linkInPlace(int folder, const QByteArray& hidden, const QString& name, bool* nameTaken)
{
    const QByteArray target = encoded(name);
    int result = ::renameat2(folder, hidden.constData(), folder, target.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the exclusive rename: a hard link is just as exclusive.
        result = ::linkat(folder, hidden.constData(), folder, target.constData(), 0);
        if (result == 0)
            ::unlinkat(folder, hidden.constData(), 0);
    }
    *nameTaken = result != 0 && errno == EEXIST;
    return result == 0;
}

enum class Placement { Copied, Reused, Failed };

struct Placed
{
    QString name;
    Placement placement;
};

// Puts one image into Documents under its own name or the first numbered name that is
// free or holds the same bytes.
Placed place(int documents, const QString& name, int source, std::stop_token stop)
{
    QByteArray hidden;
    Placed placed{name, Placement::Failed};
    for (int n = 1; n <= kMaxCandidates; ++n) {
        const QString candidate = n == 1 ? name : numberedMediaName(name, n);
        placed.name = candidate;
        struct stat status{};
        if (::fstatat(documents, encoded(candidate).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            const FileDescriptor existing(S_ISREG(status.st_mode) ? openRegularFileAt(documents, encoded(candidate), O_NOFOLLOW) : -1);
            if (source >= 0 && existing.isValid() && sameBytes(source, existing.get())) {
                placed.placement = Placement::Reused;
                break;
            }
            continue;
        }
        if (errno != ENOENT || source < 0)
            break;
        if (hidden.isEmpty())
            hidden = copyToHiddenFile(source, documents, stop);
        if (hidden.isEmpty())
            break;
        bool nameTaken = false;
        if (linkInPlace(documents, hidden, candidate, &nameTaken)) {
            hidden.clear();
            placed.placement = Placement::Copied;
            break;
        }
        if (!nameTaken)
            break;
        --n; // someone made the name meanwhile: look at what it holds
    }
    if (!hidden.isEmpty())
        ::unlinkat(documents, hidden.constData(), 0);
    return placed;
}

} // namespace

ImportedMedia copyImportedMedia(const QList<BackupMediaFile>& files, const QString& documentsFolder,
                                std::stop_token stop)
{
    ImportedMedia result;
    if (files.isEmpty())
        return result;
    const FileDescriptor documents(documentsFolder.isEmpty() || !QDir().mkpath(documentsFolder)
                                   ? -1
                                   : ::open(encoded(documentsFolder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (documents.isValid())
        removeAbandonedLeftovers(documentsFolder);
    for (const BackupMediaFile& file : files) {
        if (stop.stop_requested())
            break;
        if (!documents.isValid() || !isAcceptedMediaName(file.name)) {
            ++result.failed;
            continue;
        }
        const FileDescriptor source(openSource(file.sourcePath));
        const Placed placed = place(documents.get(), file.name, source.get(), stop);
        if (placed.name != file.name)
            result.renamed.insert(file.name, placed.name);
        switch (placed.placement) {
        case Placement::Copied: ++result.copied; break;
        case Placement::Reused: ++result.reused; break;
        case Placement::Failed: ++result.failed; break;
        }
    }
    return result;
}
