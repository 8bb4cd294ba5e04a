#include "transfer/backup_package_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1024 * 1024;

// A file or folder beside the destination that no one else uses.
QString besideName(const QFileInfo& destination, const char* purpose)
{
    return QStringLiteral(".%1.%2-%3")
        .arg(destination.fileName(), QLatin1String(purpose))
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

void removeEntry(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// Writes the whole of `bytes`, or says why not.
std::optional<QString> writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size())
        return file.errorString();
    file.close();
    if (file.error() != QFile::NoError)
        return file.errorString();
    return std::nullopt;
}

// Opens a regular file for reading. Anything else is refused without blocking: opening
// a pipe would wait for a writer.
bool openRegularFile(QFile& file, const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// Copies without passing the bytes through this process, as a plain copy does. True
// when it reached the end; otherwise both files stand at the offset reached, and the
// loop that follows finishes the copy and can tell a file that cannot be read from one
// that cannot be written.
bool copyInKernel(QFile& in, QFile& out)
{
    qint64 copied = 0;
    while (true) {
        const ssize_t n = ::copy_file_range(in.handle(), nullptr, out.handle(), nullptr, size_t(kCopyChunk) * 64, 0);
        if (n == 0)
            return true;
        if (n < 0) {
            // Qt keeps its own idea of the offsets: it must follow what was copied.
            in.seek(copied);
            out.seek(copied);
            return false;
        }
        copied += n;
    }
}

// Copies a regular file; says why when the target cannot be written. A source that
// cannot be read is left out like a missing image.
std::optional<QString> copyFile(const QString& source, const QString& target, char* buffer)
{
    QFile in;
    if (!openRegularFile(in, source))
        return std::nullopt;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return out.errorString();
    if (!copyInKernel(in, out)) {
        while (true) {
            const qint64 n = in.read(buffer, kCopyChunk);
            if (n < 0) {
                out.remove();
                return std::nullopt;
            }
            if (n == 0)
                break;
            if (out.write(buffer, n) != n)
                return out.errorString();
        }
    }
    out.close();
    if (out.error() != QFile::NoError)
        return out.errorString();
    return std::nullopt;
}

// Everything but the final swap, inside `folder`.
std::optional<QString> fillPackage(const BrindleBackupDocument& document, const QDir& folder)
{
    const QString board = QString::fromLatin1(BackupBoardFileName);
    if (auto error = writeFile(folder.filePath(board), document.csvText.toUtf8()))
        return QStringLiteral("Could not write “%1”: %2").arg(board, *error);
    const QString columns = QString::fromLatin1(BackupColumnsFileName);
    if (auto error = writeFile(folder.filePath(columns), encodePackagedColumns(document.columns)))
        return QStringLiteral("Could not write “%1”: %2").arg(columns, *error);

    const QString mediaName = QString::fromLatin1(BackupMediaFolderName);
    if (!folder.mkdir(mediaName))
        return QStringLiteral("Could not create the folder “%1”.").arg(mediaName);
    const QDir media(folder.filePath(mediaName));
    const auto buffer = std::make_unique<char[]>(kCopyChunk);
    for (const BackupMediaFile& file : document.mediaFiles) {
        if (!isAcceptedMediaName(file.name))
            continue;
        if (auto error = copyFile(file.sourcePath, media.filePath(file.name), buffer.get()))
            return QStringLiteral("Could not write “%1”: %2").arg(file.name, *error);
    }
    return std::nullopt;
}

// Puts the finished folder in the destination's place, keeping the old one until the
// new one stands there.
std::optional<QString> swapIn(const QString& finished, const QFileInfo& destination)
{
    const QString target = destination.absoluteFilePath();
    QDir parent = destination.absoluteDir();
    if (!destination.exists() && !destination.isSymLink()) {
        if (!parent.rename(finished, target))
            return QStringLiteral("Could not move the new package into place.");
        return std::nullopt;
    }
    const QString aside = parent.filePath(besideName(destination, "replaced"));
    if (!parent.rename(target, aside))
        return QStringLiteral("Could not replace the existing “%1”.").arg(destination.fileName());
    if (!parent.rename(finished, target)) {
        parent.rename(aside, target);
        return QStringLiteral("Could not move the new package into place.");
    }
    removeEntry(aside);
    return std::nullopt;
}

} // namespace

PackageWriteResult writeBackupPackage(const BrindleBackupDocument& document, const QString& destination)
{
    const QFileInfo target(destination);
    QDir parent = target.absoluteDir();
    const QString partialName = besideName(target, "partial");
    if (!parent.exists() || !parent.mkdir(partialName))
        return {false, QStringLiteral("Could not create a folder in “%1”.").arg(QDir::toNativeSeparators(parent.path()))};
    const QString partial = parent.filePath(partialName);

    std::optional<QString> error = fillPackage(document, QDir(partial));
    if (!error)
        error = swapIn(partial, target);
    if (error) {
        removeEntry(partial);
        return {false, *error};
    }
    return {true, {}};
}
