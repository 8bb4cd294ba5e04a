/*
 * Tests copyIntoNewFile, which copies from an open source descriptor into a new name inside an
 * open folder descriptor. It reports how the copy ended together with an errno value. The
 * descriptors come from raw POSIX open with close-on-exec and are owned by FileDescriptor. The
 * tests check byte-exact copies, names that are already taken, dangling links, unreadable sources,
 * stops, and a full disk, and each failure must leave no file.
 */
#include "transfer/file_copy.h"

#include "store/file_descriptor.h"
#include "support/small_disk.h"
#include "transfer_test_support.h"

#include <QDir>

#include <fcntl.h>

namespace {

using End = FileCopyResult::End;

int openFolder(const QString& path)
{
    // O_DIRECTORY makes open fail unless the path is a folder; the caller owns the returned
    // descriptor.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int openForReading(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

QStringList namesIn(const QString& folder)
{
    // Hidden and system entries are listed too, so a leftover partial or temporary file would be
    // seen; sorting by name makes the list comparable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A large file, copied in many pieces, and an empty one come out byte for byte.
TEST(FileCopy, CopiesEveryByteIntoANewFile)
{
    TempDir dir;
    // The odd size leaves a short last piece, and markers spaced 4093 bytes apart, valued i % 251,
    // differ between pieces, so a dropped or repeated piece changes the bytes.
    QByteArray large(20 * 1024 * 1024 + 12345, '\0');
    for (qsizetype i = 0; i < large.size(); i += 4093)
        large[i] = char(i % 251);
    const QString source = dir.write(QStringLiteral("large.png"), large);
    const QString empty = dir.write(QStringLiteral("empty.png"), {});
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    const FileDescriptor out(openFolder(dir.filePath(QStringLiteral("out"))));

    for (const QString& path : {source, empty}) {
        const FileDescriptor in(openForReading(path));
        const QString name = QFileInfo(path).fileName();
        EXPECT_EQ(copyIntoNewFile(in.get(), out.get(), QFile::encodeName(name)).end, End::Copied);
        EXPECT_EQ(readAll(dir.filePath(QStringLiteral("out/") + name)), readAll(path));
    }
}

// A name that is taken, even by a dangling link, is never replaced nor followed; a source
// that can't be read, a target that can't be written and a stop leave no file behind.
TEST(FileCopy, FailuresAndStopsLeaveNothingBehind)
{
    TempDir dir;
    const QString source = dir.write(QStringLiteral("cover.png"), QByteArray(300000, 'c'));
    const QString out = dir.filePath(QStringLiteral("out"));
    dir.write(QStringLiteral("out/taken.png"), "mine");
    // The link points at a file that does not exist, so following it would create elsewhere.png;
    // the check after the loop shows it was not created.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere.png")), out + QStringLiteral("/link.png")));
    const FileDescriptor folder(openFolder(out));
    const FileDescriptor in(openForReading(source));

    for (const char* name : {"taken.png", "link.png"}) {
        const FileCopyResult result = copyIntoNewFile(in.get(), folder.get(), name);
        EXPECT_EQ(result.end, End::TargetFailed);
        EXPECT_EQ(result.error, EEXIST);
    }
    EXPECT_EQ(readAll(out + QStringLiteral("/taken.png")), "mine");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere.png"))));

    // Opened for writing only, so reading from it fails with EBADF, which is reported as a source
    // failure.
    const FileDescriptor writeOnly(::open(QFile::encodeName(source).constData(), O_WRONLY | O_CLOEXEC));
    const FileCopyResult unreadable = copyIntoNewFile(writeOnly.get(), folder.get(), "unreadable.png");
    EXPECT_EQ(unreadable.end, End::SourceFailed);
    EXPECT_EQ(unreadable.error, EBADF);

    std::stop_source quit;
    // The stop is requested before the call, so the copy must end as Stopped without leaving
    // stopped.png.
    quit.request_stop();
    EXPECT_EQ(copyIntoNewFile(in.get(), folder.get(), "stopped.png", quit.get_token()).end, End::Stopped);
    // Only the two names made beforehand remain, so neither failed attempt left a file.
    EXPECT_EQ(namesIn(out), (QStringList{"link.png", "taken.png"}));

    // The 300000-byte source cannot fit in 64 KiB, so the write fails partway through; the error
    // text must match the disk's own reason, and the folder must be empty afterwards.
    const SmallDisk disk(64 * 1024);
    const FileDescriptor small(openFolder(disk.path()));
    const FileCopyResult full = copyIntoNewFile(in.get(), small.get(), "cover.png");
    EXPECT_EQ(full.end, End::TargetFailed);
    EXPECT_EQ(qt_error_string(full.error), disk.reason());
    EXPECT_TRUE(namesIn(disk.path()).isEmpty());
}

} // namespace
