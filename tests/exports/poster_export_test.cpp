/*
 * Runs PosterExport end to end against a real library in a temporary folder. It checks the PNG
 * written, the refusal of a second run while one is going, and what is left on disk when writing
 * fails. The fixture stores a cover image in the documents folder, passes that folder among the
 * exporter's own folders, and points the perfect game's cover URL at it. The first great-eight
 * cover can then be sampled for that colour. Results are awaited with QCoro::waitFor, and
 * writePosterPNG is also tested on its own.
 */
#include "exports/export_snapshot.h"
#include "exports/poster_content.h"
#include "exports/poster_export.h"
#include "exports/poster_layout.h"
#include "exports/poster_statistics.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/read_only_folder.h"
#include "support/solid_png.h"
#include "support/temp_dir.h"

#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace {

// The fixture cover's colour. Finding it at the great-eight cover centre shows that the cover was
// loaded and drawn.
const QColor kCoverColor(0xE0, 0x20, 0xB0);

// A small library: a perfect game whose cover came with a backup just imported, so it
// still waits in the documents folder, and a few others.
class PosterExportTest : public ::testing::Test
{
protected:
    PosterExportTest()
    {
        // The cover file is written before the library is opened, so it is already in the
        // documents folder when the game's URL is set.
        const QString cover = dir.write(QStringLiteral("documents/masterpiece.png"), solidPng(QSize(90, 130), kCoverColor));
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        BoardColumn* playing = addColumn(*context, QStringLiteral("Playing"), 0, ColumnCategory::Playing);
        BoardColumn* done = addColumn(*context, QStringLiteral("Completed"), 1, ColumnCategory::Finished);
        // Masterpiece is the only game rated 100, so it takes the first great-eight card, which is
        // the one greatEightCoverCentre locates.
        Game* best = addGame(*context, done, QStringLiteral("Masterpiece"));
        best->setMyRating(100);
        best->setTimeToBeat(30);
        best->setCoverURL(QUrl::fromLocalFile(cover).toString(QUrl::FullyEncoded));
        addGame(*context, playing, QStringLiteral("Ongoing"))->setMyRating(70);
        addGame(*context, playing, QStringLiteral("Unrated"));
        endTurn();
        columns = {playing, done};
    }

    PosterExportResult exportTo(const QString& path)
    {
        // Blocks on the coroutine until the export ends, then returns its result.
        return QCoro::waitFor(exporter.exportTo(columns, path));
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    QList<BoardColumn*> columns;
    // Members are initialised in declaration order. dir comes before ownFolders, which comes
    // before exporter, so each initialiser can use the ones above it.
    QStringList ownFolders{dir.filePath(QStringLiteral("media")), dir.filePath(QStringLiteral("documents"))};
    PosterExport exporter{ownFolders};
};

// Where the first card of "THE GREAT EIGHT" shows its cover, in the image's pixels.
QPoint greatEightCoverCentre(const QList<BoardColumn*>& columns)
{
    // Repeats the export's own steps (snapshot, content, layout) on a device of pixel ratio 2.
    // toPoster maps layout points to poster points, and the factor 2 turns those into pixels of
    // the 3840×2160 image.
    const ExportSnapshot snapshot = takeExportSnapshot(columns);
    const PosterContent content = makePosterContent(snapshot, computePosterStatistics(snapshot), QDate::currentDate());
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDevicePixelRatio(2);
    const PosterLayout layout = layoutPoster(content, &device);
    return (layout.toPoster().mapRect(layout.greatEight.cards.at(0).cover).center() * 2).toPoint();
}

} // namespace

TEST_F(PosterExportTest, WritesA3840By2160PngWithAJustImportedCover)
{
    const QString path = dir.filePath(QStringLiteral("My Collection Infographic.png"));
    const PosterExportResult result = exportTo(path);
    EXPECT_EQ(result.outcome, PosterExportResult::Outcome::Saved) << result.errorMessage.toStdString();
    EXPECT_FALSE(exporter.isRunning());

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    const QImage poster = reader.read();
    ASSERT_EQ(poster.size(), QSize(3840, 2160));
    // Pixel (4, 4) lies in the outer margin, so it shows the background.
    EXPECT_EQ(poster.pixelColor(4, 4), QColor(0x0F, 0x0F, 0x12));
    EXPECT_EQ(poster.pixelColor(greatEightCoverCentre(columns)), kCoverColor);
}

TEST_F(PosterExportTest, AnExistingFileIsReplacedWhole)
{
    // The old file is 5,000,000 bytes, far larger than a poster, so any bytes left behind would
    // show in the size check.
    const QString path = dir.write(QStringLiteral("out/poster.png"), QByteArray(5'000'000, 'x'));
    ASSERT_EQ(exportTo(path).outcome, PosterExportResult::Outcome::Saved);
    EXPECT_EQ(QImage(path).size(), QSize(3840, 2160));
    // Nothing of the old file is left over, and no temporary file beside it.
    EXPECT_LT(QFileInfo(path).size(), 5'000'000);
    // Hidden files are listed too, so a leftover temporary file beside the poster would fail this
    // check.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"poster.png"});
}

TEST_F(PosterExportTest, AFolderThatCannotBeWrittenKeepsTheOldFileAndSaysWhy)
{
    const QByteArray old = solidPng(QSize(8, 8), Qt::blue);
    const QString path = dir.write(QStringLiteral("locked/poster.png"), old);
    PosterExportResult result;
    // The export runs only while the folder is read-only. Afterwards the old bytes must come back
    // unchanged and the exporter must be idle again.
    withReadOnlyFolder(dir.filePath(QStringLiteral("locked")), [&] { result = exportTo(path); });
    EXPECT_EQ(result.outcome, PosterExportResult::Outcome::Failed);
    EXPECT_FALSE(result.errorMessage.isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("locked/poster.png")), old);
    EXPECT_FALSE(exporter.isRunning());

    // A folder that is not there fails the same way.
    const PosterExportResult missing = exportTo(dir.filePath(QStringLiteral("missing/poster.png")));
    EXPECT_EQ(missing.outcome, PosterExportResult::Outcome::Failed);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/poster.png"))));
}

TEST_F(PosterExportTest, AFullDiskKeepsTheOldFileAndNamesTheReason)
{
    const SmallDisk disk;
    // The old file is written on the small disk first. The failed export must leave it as the only
    // file, with its bytes intact, and must report the disk's own reason.
    const PosterExportResult result = exportTo(disk.write(QStringLiteral("poster.png"), "an older poster"));
    EXPECT_EQ(result.outcome, PosterExportResult::Outcome::Failed);
    EXPECT_EQ(result.errorMessage, disk.reason());
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"poster.png"});
    EXPECT_EQ(disk.read(QStringLiteral("poster.png")), "an older poster");
}

TEST_F(PosterExportTest, ASecondExportIsRefusedWhileOneRuns)
{
    const QString first = dir.filePath(QStringLiteral("first.png"));
    const QString second = dir.filePath(QStringLiteral("second.png"));
    // The first task is kept but not awaited, so it is still running when the second call returns
    // Refused. The refused call writes nothing.
    QCoro::Task<PosterExportResult> running = exporter.exportTo(columns, first);
    EXPECT_TRUE(exporter.isRunning());
    const PosterExportResult refused = QCoro::waitFor(exporter.exportTo(columns, second));
    EXPECT_EQ(refused.outcome, PosterExportResult::Outcome::Refused);

    EXPECT_EQ(QCoro::waitFor(running).outcome, PosterExportResult::Outcome::Saved);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(second));
    // Once it is done, the next one may start.
    EXPECT_EQ(exportTo(second).outcome, PosterExportResult::Outcome::Saved);
}

TEST_F(PosterExportTest, TheLibraryIsReadWhenTheExportStarts)
{
    const QString path = dir.filePath(QStringLiteral("poster.png"));
    QCoro::Task<PosterExportResult> running = exporter.exportTo(columns, path);
    // Deleted while the covers load: the poster still shows the game it started with.
    const QPoint cover = greatEightCoverCentre(columns);
    context->remove(columns[1]);
    endTurn();
    EXPECT_EQ(QCoro::waitFor(running).outcome, PosterExportResult::Outcome::Saved);
    EXPECT_EQ(QImage(path).pixelColor(cover), kCoverColor);
}

TEST_F(PosterExportTest, ARunningWriteFinishesBeforeTheExporterGoes)
{
    const QString folder = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    // Allocated on the heap so it can be deleted mid-write. The wait ends as soon as any file
    // appears in the folder, or fails after HangGuardMs.
    auto* leaving = new PosterExport(ownFolders);
    QCoro::Task<PosterExportResult> running = leaving->exportTo(columns, QDir(folder).filePath(QStringLiteral("poster.png")));
    // The window closes while the file is being written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QDir(folder).isEmpty(); }, HangGuardMs));
    delete leaving;
    // Deleting the exporter must let the write finish: one complete 3840×2160 poster remains, with
    // no temporary file beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"poster.png"});
    EXPECT_EQ(QImage(QDir(folder).filePath(QStringLiteral("poster.png"))).size(), QSize(3840, 2160));
}

TEST(PosterExportWrite, APosterThatCannotBeEncodedWritesNothing)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("poster.png"), "old");
    // A null QImage cannot be encoded, so the call fails and the old file keeps its content.
    const PosterExportResult result = writePosterPNG(QImage(), path);
    EXPECT_EQ(result.outcome, PosterExportResult::Outcome::Failed);
    EXPECT_FALSE(result.errorMessage.isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("poster.png")), "old");
}
