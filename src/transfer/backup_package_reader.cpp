#include "transfer/backup_package_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// A regular file's text. Anything else (a pipe would block the reader) is unreadable.
BackupReadResult readText(const QFileInfo& info)
{
    BackupReadResult result;
    QFile file(info.absoluteFilePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        result.error = BackupReadError::Unreadable;
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError) {
        result.error = BackupReadError::Unreadable;
        return result;
    }
    if (const auto text = decodeUTF8Text(bytes))
        result.document.csvText = *text;
    else
        result.error = BackupReadError::NotUTF8;
    return result;
}

// A regular file or folder of the package itself, never one reached through a link.
bool isOwn(const QFileInfo& info)
{
    return !info.isSymLink() && info.exists();
}

// The package's columns; none when it has no columns file (a package from before it)
// or one that can't be read or decoded, and the table alone is imported.
QList<PackagedColumn> columnsIn(const QDir& package)
{
    const QFileInfo info(package.filePath(QString::fromLatin1(BackupColumnsFileName)));
    QFile file(info.absoluteFilePath());
    if (!isOwn(info) || !info.isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return decodePackagedColumns(file.readAll()).value_or(QList<PackagedColumn>());
}

QList<BackupMediaFile> mediaFilesIn(const QDir& package)
{
    QList<BackupMediaFile> files;
    const QFileInfo media(package.filePath(QString::fromLatin1(BackupMediaFolderName)));
    if (!isOwn(media) || !media.isDir())
        return files;
    // Without QDir::System, pipes, sockets and devices are left out.
    const QFileInfoList entries =
        QDir(media.absoluteFilePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (isOwn(entry) && entry.isFile() && isAcceptedMediaName(entry.fileName()))
            files.append({entry.fileName(), entry.absoluteFilePath()});
    return files;
}

} // namespace

std::optional<QString> decodeUTF8Text(const QByteArray& bytes)
{
    // QString::fromUtf8 would quietly turn bad bytes into replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

BackupReadResult readBackupItem(const QString& path)
{
    const QFileInfo item(path);
    if (!item.isDir())
        return readText(item);

    const QDir package(item.absoluteFilePath());
    const QFileInfo board(package.filePath(QString::fromLatin1(BackupBoardFileName)));
    BackupReadResult result;
    if (isOwn(board) && board.isFile())
        result = readText(board);
    else
        result.error = BackupReadError::NoBoardCSV;
    result.document.mediaFiles = mediaFilesIn(package);
    if (!result.error)
        result.document.columns = columnsIn(package);
    return result;
}
