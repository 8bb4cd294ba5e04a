#include "support/hang_guard.h"
#include "transfer/backup_package_writer.h"

#include "transfer_test_support.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A file of `bytes` that takes no room until written.
QString sparseFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(bytes));
    return path;
}

// What an export killed midway left beside its destination goes at the next export into
// that folder, once its process is gone: the unfinished package, and an old package it
// had moved aside, which goes back under its name unless a new one took its place. The work of an export still running,
// and everything that is not an export's leftover, stay.
TEST(BackupLeftovers, OnlyWhatAKilledExportLeftIsTidiedAtTheNextExport)
{
    TempDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    const QStringList unrelated = {
        dir.write(QStringLiteral("out/notes.txt"), "mine"),
        dir.write(QStringLiteral("out/.hidden"), "mine"),
        dir.write(QStringLiteral("out/Kept.brindlebackup/board.csv"), "a package"),
        // Of an older version, which recorded no owner: whose it is can't be told.
        dir.write(QStringLiteral("out/.Older.brindlebackup.partial-0123456789abcdef/board.csv"), "unknown"),
    };
    const QString image = sparseFile(dir.filePath(QStringLiteral("big.png")), qint64(4) << 30);

    QProcess exporter;
    exporter.start(QStringLiteral(KILLED_TRANSFER_PROGRAM),
                   {QStringLiteral("export"), out + QStringLiteral("/Backup.brindlebackup"), image});
    ASSERT_TRUE(exporter.waitForStarted(HangGuardMs));
    QString partial;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& name : entriesOf(out))
                if (name.startsWith(QLatin1String(".Backup.brindlebackup.partial-"))
                    && QFileInfo(out + u'/' + name + QStringLiteral("/Media")).isDir())
                    partial = out + u'/' + name;
            return !partial.isEmpty();
        }, HangGuardMs))
        << "the image is being copied";

    const BrindleBackupDocument small{QStringLiteral("\"Title\"\n"), {}};
    ASSERT_TRUE(writeBackupPackage(small, out + QStringLiteral("/First.brindlebackup")).saved);
    EXPECT_TRUE(QFileInfo(partial).isDir()) << "a running export's work is left alone";

    ::kill(pid_t(exporter.processId()), SIGKILL);
    ASSERT_TRUE(exporter.waitForFinished(HangGuardMs));
    // Old packages that the killed export had moved aside: one with nothing in its place,
    // one whose place a new package took.
    const auto movedAside = [&](const QString& name, const QByteArray& table) {
        QString aside = QString(partial).replace(QLatin1String(".Backup.brindlebackup.partial-"),
                                                 u'.' + name + QStringLiteral(".replaced-"));
        dir.write(QDir(dir.path()).relativeFilePath(aside) + QStringLiteral("/board.csv"), table);
    };
    movedAside(QStringLiteral("Backup.brindlebackup"), "the old package");
    movedAside(QStringLiteral("Kept.brindlebackup"), "replaced since");

    ASSERT_TRUE(writeBackupPackage(small, out + QStringLiteral("/Second.brindlebackup")).saved);
    EXPECT_EQ(entriesOf(out), (QStringList{".Older.brindlebackup.partial-0123456789abcdef", ".hidden", "Backup.brindlebackup",
                                           "First.brindlebackup", "Kept.brindlebackup", "Second.brindlebackup", "notes.txt"}));
    EXPECT_EQ(readAll(out + QStringLiteral("/Backup.brindlebackup/board.csv")), "the old package");
    EXPECT_EQ(readAll(out + QStringLiteral("/Kept.brindlebackup/board.csv")), "a package");
    for (const QString& path : unrelated)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

} // namespace
