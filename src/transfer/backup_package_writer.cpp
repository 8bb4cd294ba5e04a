#include "transfer/backup_package_writer.h"

#include "store/file_descriptor.h"
#include "transfer/export_file.h"
#include "transfer/file_copy.h"
#include "transfer/owned_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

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

// Copies a regular file into the folder; says why when the copy cannot be written. A
// source that cannot be read is left out like a missing image.
std::optional<QString> copyFile(const QString& source, int folder, const QString& name)
{
    const FileDescriptor in(openRegularFileAt(AT_FDCWD, QFile::encodeName(source)));
    if (!in.isValid())
        return std::nullopt;
    const FileCopyResult copied = copyIntoNewFile(in.get(), folder, QFile::encodeName(name));
    if (copied.end == FileCopyResult::End::TargetFailed)
        return qt_error_string(copied.error);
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
    const FileDescriptor media(::open(QFile::encodeName(folder.filePath(mediaName)).constData(),
                                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!media.isValid())
        return QStringLiteral("Could not open the folder “%1”: %2").arg(mediaName, qt_error_string(errno));
    for (const BackupMediaFile& file : document.mediaFiles) {
        if (!isAcceptedMediaName(file.name))
            continue;
        if (auto error = copyFile(file.sourcePath, media.get(), file.name))
            return QStringLiteral("Could not write “%1”: %2").arg(file.name, *error);
    }
    return std::nullopt;
}

// Puts the finished folder, already on the disk, in the destination's place. An
// existing one is moved aside under a name of this process and removed only once the
// new one's name is on the disk too: whatever stops this midway, a kill or a power cut,
// leaves a whole package under the destination's name or the old one moved aside, which
// the next export into the folder puts back.
std::optional<QString> swapIn(const QString& finished, const QFileInfo& destination, const PackageDiskSync& sync)
{
    const QString target = destination.absoluteFilePath();
    const bool replacing = destination.exists() || destination.isSymLink();
    const QString aside = destination.absoluteDir().filePath(ownedLeftoverName(destination.fileName(), LeftoverKind::Replaced));
    if (replacing) {
        if (auto error = moveEntry(target, aside))
            return QStringLiteral("Could not replace the existing “%1”: %2").arg(destination.fileName(), *error);
    }
    const auto putBack = [&] {
        if (replacing)
            moveEntry(aside, target);
    };
    if (auto error = moveEntry(finished, target)) {
        putBack();
        return QStringLiteral("Could not move the new package into place: %1").arg(*error);
    }
    if (auto error = sync.folderNames(destination.absolutePath())) {
        moveEntry(target, finished);
        putBack();
        return QStringLiteral("Could not write the new package to the disk: %1").arg(*error);
    }
    if (replacing)
        removeEntry(aside);
    return std::nullopt;
}

} // namespace

PackageWriteResult writeBackupPackage(const BrindleBackupDocument& document, const QString& destination,
                                      const PackageDiskSync& sync)
{
    const QFileInfo target(destination);
    const QDir parent = target.absoluteDir();
    removeAbandonedLeftovers(parent.path());
    const QString partial = parent.filePath(ownedLeftoverName(target.fileName(), LeftoverKind::Partial));
    if (auto error = makeFolder(partial))
        return {false, QStringLiteral("Could not create a folder in “%1”: %2").arg(QDir::toNativeSeparators(parent.path()), *error)};

    std::optional<QString> error = fillPackage(document, QDir(partial));
    if (!error) {
        if (auto unsynced = sync.fileSystem(partial))
            error = QStringLiteral("Could not write the new package to the disk: %1").arg(*unsynced);
    }
    if (!error)
        error = swapIn(partial, target, sync);
    if (error) {
        removeEntry(partial);
        return {false, *error};
    }
    return {true, {}};
}
