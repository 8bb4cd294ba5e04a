/*
 * Tests the sweep that clears unreferenced files from a Documents folder, the set of referenced
 * paths taken from games, and the scheduled sweep that runs on a worker. The fixture keeps the
 * library store and the swept files in separate temporary folders and gives every test a Backlog
 * column to add games to. Its sweep() helper recomputes the referenced paths from the current
 * games just before sweeping, while scheduleOrphanedMediaCleanup is checked to use the games as
 * they were when called. Each test then lists what survives: backup packages, hidden items,
 * referenced files, and the leftovers of an import still running.
 */
#include "mainwindow/documents_sweep.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"
#include "transfer/owned_leftovers.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <csignal>

namespace {

// The store lives in its own temporary folder, so the library file is never inside the folder
// being swept.
class DocumentsSweepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context = openLibrary(store.filePath(QStringLiteral("default.store")));
        column = addColumn(*context, QStringLiteral("Backlog"));
    }

    QString documents() const { return files.filePath(QStringLiteral("Documents")); }
    QString inDocuments(const QString& name) const { return documents() + QLatin1Char('/') + name; }
    // Writes a one-byte file under Documents and returns its full path, which tests turn into a
    // reference or check for afterwards.
    QString put(const QString& name) const { return files.write(QStringLiteral("Documents/") + name, "x"); }
    static QString fileURL(const QString& path) { return QUrl::fromLocalFile(path).toString(); }
    bool exists(const QString& name) const { return QFileInfo::exists(inDocuments(name)); }

    void sweep() { sweepOrphanedMediaFiles(documents(), referencedMediaPaths(context->games())); }

    TempDir store;
    TempDir files;
    std::unique_ptr<ModelContext> context;
    BoardColumn* column = nullptr;
};

} // namespace

TEST_F(DocumentsSweepTest, KeepsPackagesHiddenItemsAndReferencedFilesAndRemovesTheRest)
{
    // The two packages differ only in the case of their extension, and both are expected to
    // survive.
    files.write(QStringLiteral("Documents/Old.brindlebackup/board.csv"), "csv");
    files.write(QStringLiteral("Documents/X.BrindleBackup/board.csv"), "csv");
    put(QStringLiteral(".hidden"));
    const QString memory = put(QStringLiteral("memory.png"));
    const QString cover = put(QStringLiteral("cover.png"));
    const QString vertical = put(QStringLiteral("vertical.png"));
    put(QStringLiteral("orphan.png"));
    // An unreferenced file inside a plain folder: the folder is absent from the expected listing,
    // so it goes as a whole.
    files.write(QStringLiteral("Documents/Orphans/inside.png"), "x");
    // The media folder sits beside the documents folder and is never swept.
    files.write(QStringLiteral("BrindlemoorMedia/unreferenced.png"), "x");

    Game* game = addGame(*context, column, QStringLiteral("Referrer"));
    game->setCustomMemories({fileURL(memory)});
    // The fragment on the URL does not stop cover.png from counting as referenced.
    game->setCoverURL(fileURL(cover) + QStringLiteral("#custom"));
    addGame(*context, column, QStringLiteral("Other"))->setCustomVerticalCovers({fileURL(vertical)});

    sweep();

    // QDir::Hidden lets .hidden appear, and sorting by name makes the comparison independent of
    // directory order.
    EXPECT_EQ(QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral(".hidden"), QStringLiteral("Old.brindlebackup"),
                           QStringLiteral("X.BrindleBackup"), QStringLiteral("cover.png"), QStringLiteral("memory.png"),
                           QStringLiteral("vertical.png")}));
    EXPECT_TRUE(QFileInfo::exists(files.filePath(QStringLiteral("BrindlemoorMedia/unreferenced.png"))));
}

// A link is removed as a link: what it points to is not ours to delete.
TEST_F(DocumentsSweepTest, RemovesLinksWithoutFollowingThem)
{
    const QString outsideFile = files.write(QStringLiteral("Outside/keep.png"), "x");
    const QString outside = QFileInfo(outsideFile).absolutePath();
    QDir().mkpath(documents());
    // Three links are made: to a folder outside, to a file outside, and to a path that does not
    // exist.
    ASSERT_TRUE(QFile::link(outside, inDocuments(QStringLiteral("folder-link"))));
    ASSERT_TRUE(QFile::link(outsideFile, inDocuments(QStringLiteral("file-link.png"))));
    ASSERT_TRUE(QFile::link(files.filePath(QStringLiteral("gone")), inDocuments(QStringLiteral("broken-link"))));
    files.write(QStringLiteral("Documents/Orphans/inside.png"), "x");
    ASSERT_TRUE(QFile::link(outside, inDocuments(QStringLiteral("Orphans/nested-link"))));

    sweep();

    // QDir::System is included so that dangling links would still be listed; an empty listing
    // means every link and the Orphans folder went.
    EXPECT_TRUE(QDir(documents()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outsideFile));
}

TEST_F(DocumentsSweepTest, WithoutGamesEverythingButPackagesAndHiddenItemsGoes)
{
    put(QStringLiteral("a.png"));
    put(QStringLiteral(".keep"));
    files.write(QStringLiteral("Documents/Saved.brindlebackup/board.csv"), "csv");

    sweep();

    EXPECT_EQ(QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral(".keep"), QStringLiteral("Saved.brindlebackup")}));
}

TEST_F(DocumentsSweepTest, AMissingOrEmptyFolderOrAStopRequestRemovesNothing)
{
    // With no referenced paths and no folder, the sweep must neither fail nor create the folder;
    // an empty path is likewise a no-op.
    sweepOrphanedMediaFiles(documents(), {}); // missing: not created either
    EXPECT_FALSE(QFileInfo::exists(documents()));
    sweepOrphanedMediaFiles(QString(), {});

    QDir().mkpath(documents());
    sweepOrphanedMediaFiles(documents(), {});
    EXPECT_TRUE(QFileInfo(documents()).isDir());

    put(QStringLiteral("written-by-an-import.png"));
    // The stop is requested before the call, so the unreferenced file survives.
    std::stop_source stop;
    stop.request_stop();
    sweepOrphanedMediaFiles(documents(), {}, stop.get_token());
    EXPECT_TRUE(exists(QStringLiteral("written-by-an-import.png")));
}

TEST_F(DocumentsSweepTest, ReferencedPathsAreStandardisedLocalPathsOfTheFiveFields)
{
    Game* game = addGame(*context, column, QStringLiteral("Paths"));
    // The parent step is resolved and the fragment dropped, giving /docs/cover.png; the second
    // game's identical path collapses into it in the set.
    game->setCoverURL(QStringLiteral("file:///docs/sub/../cover.png#custom"));
    // The percent escape is decoded and the dot step removed, giving /docs/tall cover.png.
    game->setVerticalCoverURL(QStringLiteral("file:///docs/./tall%20cover.png"));
    // Only the file URL counts here: the https address and the path without a scheme are absent
    // from the expected set.
    game->setCustomCovers({QStringLiteral("https://example.com/remote.png"), QStringLiteral("/docs/no-scheme.png"),
                           QStringLiteral("file:///docs/custom.png")});
    game->setCustomVerticalCovers({QStringLiteral("file:///docs/vertical.png#custom")});
    game->setCustomMemories({QStringLiteral("file:///docs/memory.png")});
    addGame(*context, column, QStringLiteral("No vertical"))->setCoverURL(QStringLiteral("file:///docs/cover.png"));

    EXPECT_EQ(referencedMediaPaths(context->games()),
              (QSet<QString>{QStringLiteral("/docs/cover.png"), QStringLiteral("/docs/tall cover.png"),
                             QStringLiteral("/docs/custom.png"), QStringLiteral("/docs/vertical.png"),
                             QStringLiteral("/docs/memory.png")}));
}

// The sweep runs on a worker with the paths taken when it was scheduled.
TEST_F(DocumentsSweepTest, ScheduledSweepUsesTheSnapshotTakenWhenScheduled)
{
    const QString kept = put(QStringLiteral("kept.png"));
    put(QStringLiteral("orphan.png"));
    addGame(*context, column, QStringLiteral("Kept"))->setCoverURL(fileURL(kept));

    // The references are read at this call; clearing the cover afterwards must not make kept.png
    // an orphan.
    QFuture<void> sweep = scheduleOrphanedMediaCleanup(context->games(), documents());
    context->games().constFirst()->setCoverURL(QString()); // after the snapshot
    sweep.waitForFinished();

    EXPECT_TRUE(exists(QStringLiteral("kept.png")));
    EXPECT_FALSE(exists(QStringLiteral("orphan.png")));
}

// An import killed while it copied a package's image into Documents left a hidden
// partial copy there; the start's sweep removes it. The copy of an import still under
// way, here this process's, and the user's hidden items stay.
TEST_F(DocumentsSweepTest, ThePartialCopyOfAKilledImportGoesAtTheNextStart)
{
    const QString package = files.filePath(QStringLiteral("Backup.brindlebackup"));
    files.write(QStringLiteral("Backup.brindlebackup/board.csv"), "Title\nHalo\n");
    files.write(QStringLiteral("Backup.brindlebackup/Media/cover.png"), "png");

    // The program stops in the image's copy, once its hidden file is made, and says so.
    QProcess importer;
    importer.start(QStringLiteral(KILLED_TRANSFER_PROGRAM), {QStringLiteral("import"), package, documents()});
    ASSERT_TRUE(importer.waitForStarted(HangGuardMs));
    const QDeadlineTimer deadline(HangGuardMs);
    // Reads in one-second waits until a whole line arrives, the program ends, or the deadline
    // passes.
    while (!importer.canReadLine() && importer.state() == QProcess::Running && !deadline.hasExpired())
        importer.waitForReadyRead(1000);
    ASSERT_EQ(importer.readLine().trimmed(), "ready") << importer.readAllStandardError().toStdString();
    // Exactly one hidden partial copy must exist before the kill, or the test would not show it
    // being removed.
    ASSERT_EQ(QDir(documents()).entryList({QStringLiteral(".import.partial-*")}, QDir::Files | QDir::Hidden).size(), 1);
    ::kill(pid_t(importer.processId()), SIGKILL);
    ASSERT_TRUE(importer.waitForFinished(HangGuardMs));

    // A leftover named as owned by this still-running process, which the sweep must leave alone.
    const QString running = ownedLeftoverName(QStringLiteral("import"), LeftoverKind::Partial);
    put(running);
    put(QStringLiteral(".hidden"));
    scheduleOrphanedMediaCleanup(context->games(), documents()).waitForFinished();

    // The killed import's partial copy is gone, while this process's leftover and the user's
    // hidden file remain.
    EXPECT_EQ(QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral(".hidden"), running}));
}
