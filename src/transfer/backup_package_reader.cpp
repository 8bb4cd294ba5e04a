#include "transfer/backup_package_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#include <sys/stat.h>

namespace {

// How much of a text file is read and decoded at a time, between two looks at the stop
// token and two reports of progress.
constexpr qint64 kReadPiece = 1 << 20;

// Where a stretch of UTF-8 bytes is cut so that no character is split: before the lead
// byte of its last character, whole or not, which then starts the next stretch.
qsizetype characterCut(const QByteArray& bytes)
{
    for (qsizetype i = bytes.size() - 1; i >= 0 && i >= bytes.size() - 4; --i)
        if ((uchar(bytes[i]) & 0xC0) != 0x80)
            return i;
    return bytes.size(); // no lead byte near the end: no UTF-8, which the decoder reports
}

// The place of the character that would follow the text. Lines end as editors end them:
// at a line feed, a carriage return and line feed, or a carriage return alone.
// Characters are code points, so an emoji counts as one.
TextPlace placeAfter(QStringView text)
{
    TextPlace place{1, 1};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) {
            ++place.line;
            place.character = 1;
        } else if (c != u'\r' && !c.isLowSurrogate()) {
            ++place.character;
        }
    }
    return place;
}

// A time the system keeps of a file, to the nanosecond.
struct FileTime
{
    qint64 seconds = 0;
    qint64 nanoseconds = 0;

    bool operator==(const FileTime&) const = default;
};

// What tells a file's text from the one it held before without reading it again. A
// writer that changes the file may leave its size and put its old modification time
// back (`cp -p` over it, `rsync --inplace -t`, `touch -r`), but never its change time,
// which the system sets to the time of every change and no program can set.
struct FileVersion
{
    qint64 size = 0;
    FileTime modified;
    FileTime changed;
    qint64 names = 0; // the links to the file: 0 once no path names it

    bool operator==(const FileVersion&) const = default;

    // Whether the file lost a name since `earlier` and kept its size and modification
    // time, as when a program saves by renaming a new file over it, or deletes it. That
    // moves its change time too, as a rewrite that puts the old time back would, and a
    // rewrite may come with it (a hard link's other name removed, or `cp -p` over the file
    // and then `rm`): the times cannot tell the two apart, only the text can.
    bool lostANameSince(const FileVersion& earlier) const
    {
        return names < earlier.names && size == earlier.size && modified == earlier.modified;
    }
};

// The version of the file that is open, never of whatever its path names by now: a program
// that saves by renaming a new file over the old one leaves the reader with the old file,
// and the new one's size would cut the old text short with both looks agreeing.
std::optional<FileVersion> versionOf(const QFile& file)
{
    struct stat status;
    if (::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    return FileVersion{status.st_size,
                       {status.st_mtim.tv_sec, status.st_mtim.tv_nsec},
                       {status.st_ctim.tv_sec, status.st_ctim.tv_nsec},
                       qint64(status.st_nlink)};
}

// How a reading of a file's text ended: read to its end (no error, not stopped), stopped,
// or refused.
struct TextReading
{
    bool stopped = false;
    std::optional<BackupReadError> error;
};

// Reads the first `size` bytes of the file, from where it stands, a piece at a time, and
// hands the text to `take` a stretch of whole characters at a time, each decoded on its
// own. A `take` that returns false ends the reading as changed. A NUL character ends the
// text: what comes before it is handed on, then the reading ends. `progress` hears after
// every piece but the last.
template <class Take>
TextReading readTextOf(QFile& file, qint64 size, const std::stop_token& stop, const ReadingProgress& progress, Take take)
{
    qint64 read = 0;
    QByteArray bytes;
    // Only the first stretch may begin with a byte-order mark to drop, as decoding the
    // whole file at once would.
    QStringDecoder::Flags flags = QStringDecoder::Flag::Stateless;
    for (;;) {
        if (stop.stop_requested())
            return {true, {}};
        const qint64 wanted = std::min(kReadPiece, size - read);
        const QByteArray piece = file.read(wanted);
        if (file.error() != QFile::NoError)
            return {false, BackupReadError::Unreadable};
        // A regular file gives less only at its end: it was cut while it was read, and
        // its last line may be half of one. Refused at once.
        if (piece.size() < wanted)
            return {false, BackupReadError::ChangedWhileRead};
        read += piece.size();
        const bool atEnd = read >= size;
        if (!atEnd && progress)
            progress(read, size);
        bytes += piece;
        // A zero byte is a NUL character in UTF-8, never part of another, and no text
        // holds one: the text ends there, and what comes before it says whether the file
        // was UTF-8 at all.
        const qsizetype nul = bytes.indexOf('\0');
        const qsizetype cut = nul >= 0 ? nul : atEnd ? bytes.size() : characterCut(bytes);
        QStringDecoder decoder(QStringDecoder::Utf8, flags);
        const QString stretch = decoder.decode(QByteArrayView(bytes).first(cut));
        if (decoder.hasError())
            return {false, BackupReadError::NotUTF8};
        if (!take(QStringView(stretch)))
            return {false, BackupReadError::ChangedWhileRead};
        if (nul >= 0)
            return {false, BackupReadError::NulCharacter};
        if (atEnd)
            return {};
        bytes.remove(0, cut);
        flags |= QStringDecoder::Flag::ConvertInitialBom;
    }
}

// Reads the file again from its start: refused as changed unless it holds `text` and
// nothing about it moves from `version` meanwhile, which shows that `text` is the whole
// of what it held, however its change time moved before.
TextReading readAgainAs(QFile& file, const QString& text, const FileVersion& version, const std::stop_token& stop)
{
    if (!file.seek(0))
        return {false, BackupReadError::ChangedWhileRead};
    qsizetype at = 0;
    TextReading again = readTextOf(file, version.size, stop, {}, [&](QStringView stretch) {
        const bool same = QStringView(text).sliced(at).startsWith(stretch);
        at += stretch.size();
        return same;
    });
    if (!again.stopped && !again.error && (at != text.size() || versionOf(file) != version))
        again.error = BackupReadError::ChangedWhileRead;
    return again;
}

} // namespace

BackupReadResult readOpenTextFile(QFile& file, std::stop_token stop, const ReadingProgress& progress)
{
    BackupReadResult result;
    // A file that a writer keeps growing would otherwise be followed until it stops.
    const std::optional<FileVersion> begun = versionOf(file);
    if (!begun) {
        result.error = BackupReadError::Unreadable;
        return result;
    }
    QString text;
    const TextReading reading = readTextOf(file, begun->size, stop, progress, [&text](QStringView stretch) {
        text += stretch;
        return true;
    });
    if (reading.stopped)
        return {};
    if (reading.error) {
        result.error = reading.error;
        if (reading.error == BackupReadError::NulCharacter)
            result.nulPlace = placeAfter(text);
        return result;
    }
    // Rewritten meanwhile, what was read may mix its old rows with its new ones, and
    // grown, end halfway through a row its writer had not finished. A file that lost a
    // name is read again, to show that it holds the text read.
    const std::optional<FileVersion> ended = versionOf(file);
    bool unchanged = ended && *ended == *begun;
    if (ended && !unchanged && ended->lostANameSince(*begun)) {
        const TextReading again = readAgainAs(file, text, *ended, stop);
        if (again.stopped)
            return {};
        unchanged = !again.error;
    }
    if (!unchanged) {
        result.error = BackupReadError::ChangedWhileRead;
        return result;
    }
    result.document.csvText = std::move(text);
    return result;
}

namespace {

BackupReadResult readText(const QFileInfo& info, std::stop_token stop, const ReadingProgress& progress)
{
    QFile file(info.absoluteFilePath());
    // Anything but a regular file (a pipe would block the reader) is unreadable.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return {{}, BackupReadError::Unreadable, {}};
    return readOpenTextFile(file, std::move(stop), progress);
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

BackupReadResult readBackupItem(const QString& path, std::stop_token stop, const ReadingProgress& progress)
{
    const QFileInfo item(path);
    if (!item.isDir())
        return readText(item, stop, progress);

    const QDir package(item.absoluteFilePath());
    const QFileInfo board(package.filePath(QString::fromLatin1(BackupBoardFileName)));
    BackupReadResult result;
    if (isOwn(board) && board.isFile())
        result = readText(board, stop, progress);
    else
        result.error = BackupReadError::NoBoardCSV;
    result.document.mediaFiles = mediaFilesIn(package);
    if (!result.error)
        result.document.columns = columnsIn(package);
    return result;
}
