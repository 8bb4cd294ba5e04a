#include "transfer/backup_package_writer.h"

#include "transfer/export_file.h"
#include "transfer/folder_entries.h"
#include "transfer/owned_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1024 * 1024;

// The package is built in a folder of its own that goes into place whole: its files
// are made fresh, each without a temporary file of its own.

// Writes the whole of `bytes`, or says why not.
std::optional<QString> writeFile(const QString& path, const QByteArray& bytes)
{
    ExportFile file(path, ExportFile::Placement::Fresh);
    if (!file.openForWriting() || file.write(bytes) != bytes.size() || !file.commit())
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

// Copies a regular file in pieces; says why when the target cannot be written. A source
// that cannot be read is left out like a missing image.
std::optional<QString> copyFile(const QString& source, const QString& target, char* buffer)
{
    QFile in;
    if (!openRegularFile(in, source))
        return std::nullopt;
    ExportFile out(target, ExportFile::Placement::Fresh);
    if (!out.openForWriting())
        return out.errorString();
    while (true) {
        const qint64 n = in.read(buffer, kCopyChunk);
        if (n < 0)
            return std::nullopt; // the unfinished copy goes with `out`
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return out.errorString();
    }
    if (!out.commit())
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
    if (auto error = makeFolder(folder.filePath(mediaName)))
        return QStringLiteral("Could not create the folder “%1”: %2").arg(mediaName, *error);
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

// Puts the finished folder in the destination's place. An existing one is moved aside
// under a name of this process until the new one stands there: a process killed in
// between leaves it for the next export to put back.
std::optional<QString> swapIn(const QString& finished, const QFileInfo& destination)
{
    const QString target = destination.absoluteFilePath();
    if (!destination.exists() && !destination.isSymLink()) {
        if (auto error = moveEntry(finished, target))
            return QStringLiteral("Could not move the new package into place: %1").arg(*error);
        return std::nullopt;
    }
    const QString aside = destination.absoluteDir().filePath(ownedLeftoverName(destination.fileName(), LeftoverKind::Replaced));
    if (auto error = moveEntry(target, aside))
        return QStringLiteral("Could not replace the existing “%1”: %2").arg(destination.fileName(), *error);
    if (auto error = moveEntry(finished, target)) {
        moveEntry(aside, target);
        return QStringLiteral("Could not move the new package into place: %1").arg(*error);
    }
    removeEntry(aside);
    return std::nullopt;
}

} // namespace

PackageWriteResult writeBackupPackage(const BrindleBackupDocument& document, const QString& destination)
{
    const QFileInfo target(destination);
    const QDir parent = target.absoluteDir();
    removeAbandonedLeftovers(parent.path());
    const QString partial = parent.filePath(ownedLeftoverName(target.fileName(), LeftoverKind::Partial));
    if (auto error = makeFolder(partial))
        return {false, QStringLiteral("Could not create a folder in “%1”: %2").arg(QDir::toNativeSeparators(parent.path()), *error)};

    std::optional<QString> error = fillPackage(document, QDir(partial));
    if (!error)
        error = swapIn(partial, target);
    if (error) {
        removeEntry(partial);
        return {false, *error};
    }
    return {true, {}};
}
