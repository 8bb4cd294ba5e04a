/*
 * Reads picture bytes from disk and decodes them, optionally shrunk while decoding.
 * loadOwnImageFile resolves the path and the folders to canonical paths, then hands the resolved
 * path to loadImageFile. loadImageFile opens it without blocking, checks type and size on the
 * descriptor, reads in chunks under the byte limit, and passes the bytes to decodeImage. Each
 * failure returns an ImageLoadResult holding a kind and a message instead of an image.
 */
#include "widgets/image_loading.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kReadChunkBytes = 1024 * 1024;

QString systemError(int error)
{
    return qt_error_string(error);
}

} // namespace

ImageLoadResult decodeImage(const QByteArray& bytes, const QSize& coverSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!coverSize.isEmpty()) {
        const QSize source = reader.size();
        // The smallest size of the source's shape that covers the box: 4000×3000 for a 200×200 box
        // gives 266×200, the width cut by integer division.
        const QSize covering = source.scaled(coverSize, Qt::KeepAspectRatioByExpanding);
        // Only a shrink is applied; a 100×80 picture is decoded whole. An unreadable header gives
        // an invalid size and an unscaled decode.
        if (source.isValid() && covering.width() < source.width())
            reader.setScaledSize(covering);
    }
    QImage image = reader.read();
    if (image.isNull())
        return ImageLoadResult::failure(ImageLoadError::Kind::CannotDecode, reader.errorString());
    return {std::move(image), std::nullopt};
}

ImageLoadResult loadImageFile(const QString& path, qint64 maxBytes, const QSize& coverSize)
{
    // Opened without blocking, so a pipe with no writer cannot hang the thread, and
    // checked on the open descriptor, so the file cannot be swapped after the check.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return ImageLoadResult::failure(ImageLoadError::Kind::FileUnreadable, systemError(errno));
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        return ImageLoadResult::failure(ImageLoadError::Kind::FileUnreadable, systemError(error));
    }
    // A folder, device, pipe or socket is turned away before any read could wait on it.
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return ImageLoadResult::failure(ImageLoadError::Kind::NotARegularFile, QStringLiteral("Not a regular file"));
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        return ImageLoadResult::failure(ImageLoadError::Kind::TooLarge, QStringLiteral("The file is too large"));
    }

    QFile file;
    // With AutoCloseHandle the QFile closes the descriptor when it goes out of scope.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ImageLoadResult::failure(ImageLoadError::Kind::FileUnreadable, file.errorString());
    }
    // Read to the end, which may lie beyond the size seen above when the file grows,
    // but never past the limit.
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    while (bytes.size() <= maxBytes) {
        // Each read asks for at most one byte past the limit. A file that grew beyond maxBytes
        // therefore ends at maxBytes + 1 bytes and fails below, unread further.
        const QByteArray chunk = file.read(std::min<qint64>(kReadChunkBytes, maxBytes + 1 - bytes.size()));
        // An empty chunk means the end or a read error; the error is checked next.
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError)
        return ImageLoadResult::failure(ImageLoadError::Kind::FileUnreadable, file.errorString());
    if (bytes.size() > maxBytes)
        return ImageLoadResult::failure(ImageLoadError::Kind::TooLarge, QStringLiteral("The file is too large"));
    return decodeImage(bytes, coverSize);
}


ImageLoadResult loadOwnImageFile(const QString& path, const QStringList& folders, const QSize& coverSize)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty when the file does not exist.
    if (resolved.isEmpty())
        return ImageLoadResult::failure(ImageLoadError::Kind::FileUnreadable, QStringLiteral("No such file"));
    const bool inside = std::any_of(folders.cbegin(), folders.cend(), [&resolved](const QString& folder) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // The slash keeps a root /a/pics from admitting /a/pictures, and the root itself never
        // matches.
        return !root.isEmpty() && resolved.startsWith(root + u'/');
    });
    if (!inside)
        return ImageLoadResult::failure(ImageLoadError::Kind::OutsideOwnFolders,
                                        QStringLiteral("The file lies outside the application's folders"));
    return loadImageFile(resolved, kMaxImageSourceBytes, coverSize);
}
