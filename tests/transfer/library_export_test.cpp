/*
 * Tests for the library's export into a backup package. Each test works in a fresh temporary
 * folder with the application's paths rooted there and a library opened in it. It adds columns and
 * games whose covers and memories name image files, then calls prepare() to build the package
 * document (table text plus media list) and checks that document, or writes it with
 * save()/saveAndWait() and reads the package back. The order is always prepare before save, and a
 * second prepare or save is refused until the running save announces its outcome.
 */
#include "transfer/library_export.h"

#include "store/app_paths.h"

#include "support/hang_guard.h"
#include "support/sample_library.h"
#include "transfer/backup_package_reader.h"
#include "transfer/csv_reader.h"
#include "transfer/csv_writer.h"
#include "transfer_test_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QUrl>

namespace {

// Keeps the document's media order, so comparing against a literal list also checks the order in
// which images were gathered.
QStringList mediaNames(const BrindleBackupDocument& document)
{
    QStringList names;
    for (const BackupMediaFile& file : document.mediaFiles)
        names << file.name;
    return names;
}

class LibraryExportTest : public ::testing::Test
{
protected:
    // An image file written into the media folder, or into the Documents folder.
    QString inMedia(const QString& name, const QByteArray& bytes) const
    {
        // The scoping test below packs files made here and by inDocuments, so these relative paths
        // sit inside the media and Documents folders that paths reports for the same temporary
        // root.
        return dir.write(QStringLiteral("BrindlemoorMedia/") + name, bytes);
    }
    QString inDocuments(const QString& name, const QByteArray& bytes) const
    {
        return dir.write(QStringLiteral("Brindlemoor/Documents/") + name, bytes);
    }

    // Declared first so the folder exists before paths and the library are built from it, and
    // outlives both on destruction.
    TempDir dir;
    AppPaths paths{dir.path()};
    std::unique_ptr<ModelContext> context = openLibrary(dir);
};

TEST_F(LibraryExportTest, DatedNameInTheUsersLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Minutes are written with a leading zero and hours without one, on a 12-hour clock, e.g.
    // 15:05 becomes 3-05_PM.
    EXPECT_EQ(LibraryExport::defaultFileName(QDateTime(QDate(2024, 3, 7), QTime(15, 5, 0)), english),
              QStringLiteral("Brindlemoor_Backup_2024-03-07_3-05_PM"));
    // Every export of one minute proposes the same name.
    EXPECT_EQ(LibraryExport::defaultFileName(QDateTime(QDate(2024, 3, 7), QTime(15, 5, 59, 999)), english),
              QStringLiteral("Brindlemoor_Backup_2024-03-07_3-05_PM"));
    // Midnight's hour 0 is written as 12 with AM.
    EXPECT_EQ(LibraryExport::defaultFileName(QDateTime(QDate(2024, 12, 31), QTime(0, 7)), english),
              QStringLiteral("Brindlemoor_Backup_2024-12-31_12-07_AM"));

    LibraryExport exporter(*context, paths);
    // Before any prepare() the proposed name has no date part.
    EXPECT_EQ(exporter.exportFilename(), QStringLiteral("Brindlemoor_Backup"));
    const QLocale previous;
    QLocale::setDefault(english);
    const bool prepared = exporter.prepare(QDateTime(QDate(2024, 3, 7), QTime(15, 5, 30)));
    // The default locale is restored before the ASSERT, which would otherwise return early and
    // leave English as the default for later tests.
    QLocale::setDefault(previous);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(exporter.exportFilename(), QStringLiteral("Brindlemoor_Backup_2024-03-07_3-05_PM"));
}

TEST_F(LibraryExportTest, PackageExtensionIsAddedWhenMissing)
{
    EXPECT_EQ(withBackupExtension(QStringLiteral("/x/B")), QStringLiteral("/x/B.brindlebackup"));
    EXPECT_EQ(withBackupExtension(QStringLiteral("/x/B.brindlebackup")), QStringLiteral("/x/B.brindlebackup"));
    // An empty path stays empty instead of becoming a bare extension.
    EXPECT_EQ(withBackupExtension(QString()), QString());
}

TEST_F(LibraryExportTest, GathersTheUsersOwnImagesOfEveryGame)
{
    const QString shared = inMedia(QStringLiteral("shared.png"), "shared");
    const QString custom = inMedia(QStringLiteral("custom.png"), "custom");
    const QString loose = inMedia(QStringLiteral("loose.png"), "loose");
    const QString memory = inMedia(QStringLiteral("memory.jpg"), "memory");
    const QString clash = inDocuments(QStringLiteral("shared.png"), "other bytes");

    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"), 0, ColumnCategory::Backlog);
    Game* web = addGame(*context, column, QStringLiteral("Web"), 0);
    web->setCoverURL(QStringLiteral("https://images.example.com/1.jpg"));
    Game* local = addGame(*context, column, QStringLiteral("Local"), 1);
    // The same file is named three times, once with a "#custom" fragment, and is still expected to
    // be packed once.
    local->setCoverURL(fileURL(shared) + QStringLiteral("#custom"));
    // The fragment comes before the path here, and the file is still expected to be found.
    local->setVerticalCoverURL(QStringLiteral("file://#custom") + custom);
    local->setCustomCovers({fileURL(shared)});
    local->setCustomMemories({fileURL(memory), fileURL(clash) + QStringLiteral("#custom")});
    // A game outside any column still has its image packed, though the table read back below holds
    // only the two games in a column.
    Game* noColumn = addGame(*context, nullptr, QStringLiteral("Loose"));
    noColumn->setCoverURL(fileURL(loose));

    LibraryExport exporter(*context, paths);
    ASSERT_TRUE(exporter.prepare());
    const BrindleBackupDocument& document = *exporter.generatedBackupDocument();
    // The web cover is not packed. The Documents file that shares a name with a media file is
    // packed as shared-2.png.
    EXPECT_EQ(mediaNames(document),
              (QStringList{"shared.png", "custom.png", "memory.jpg", "loose.png", "shared-2.png"}));

    // The table names the renamed image by its package name.
    const auto items = readImportText(document.csvText).rows;
    ASSERT_EQ(items.size(), 2);
    // Only the renamed reference is rewritten, to the Documents folder under its package name, and
    // its fragment is kept.
    EXPECT_EQ(items[1].customMemories,
              (QStringList{fileURL(memory), fileURL(paths.documentsFolder() + QStringLiteral("/shared-2.png")) +
                                                QStringLiteral("#custom")}));
    // An image packed under its own name keeps its original reference in the table.
    EXPECT_EQ(items[1].coverURL, fileURL(shared) + QStringLiteral("#custom"));
}

// A reference outside the application's two image folders, however it gets there, is
// passed over like an unreadable file: a package never carries, say, a key file.
TEST_F(LibraryExportTest, PacksOnlyFilesInsideTheMediaAndDocumentsFolders)
{
    const QString media = inMedia(QStringLiteral("cover.png"), "cover");
    const QString document = inDocuments(QStringLiteral("imported.png"), "imported");
    const QString secret = dir.write(QStringLiteral("home/.ssh/id_ed25519"), "private key");
    const QString link = paths.mediaFolder() + QStringLiteral("/link.png");
    ASSERT_TRUE(QFile::link(secret, link));
    // In order: a media file, a Documents file, a file outside both, a symlink inside media that
    // points outside, and a percent-encoded climb out of media. Only the first two may end up in
    // the package.
    const QStringList references = {
        fileURL(media),
        fileURL(document) + QStringLiteral("#custom"),
        fileURL(secret),
        fileURL(link),
        fileURL(paths.mediaFolder()) + QStringLiteral("/..%2F..%2Fhome%2F.ssh%2Fid_ed25519"),
    };

    BoardColumn* column = addColumn(*context, QStringLiteral("C"), 0);
    for (int i = 0; i < references.size(); ++i)
        addGame(*context, column, QStringLiteral("G%1").arg(i), i)->setCoverURL(references[i]);
    LibraryExport exporter(*context, paths);
    ASSERT_TRUE(exporter.prepare());
    const QString package = dir.filePath(QStringLiteral("Scoped.brindlebackup"));
    ASSERT_TRUE(saveAndWait(exporter, package).saved);
    EXPECT_EQ(QDir(package + QStringLiteral("/Media")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"cover.png", "imported.png"}));
}

TEST_F(LibraryExportTest, EmptyLibraryExportsHeaderAndEmptyMediaFolder)
{
    LibraryExport exporter(*context, paths);
    ASSERT_TRUE(exporter.prepare());
    const QString package = dir.filePath(QStringLiteral("Empty.brindlebackup"));
    ASSERT_TRUE(saveAndWait(exporter, package).saved);
    // An empty library's table is exactly the header line, byte for byte.
    EXPECT_EQ(readAll(package + QStringLiteral("/board.csv")), csvHeaderLine().toUtf8());
    EXPECT_TRUE(QDir(package + QStringLiteral("/Media")).isEmpty());
}

TEST_F(LibraryExportTest, ExportedPackageReadsBackIdentical)
{
    SampleLibraryOptions options;
    options.gameCount = 60;
    options.mediaFolder = paths.mediaFolder();
    options.localCoverCount = 6;
    SampleLibrary::build(*context, options);

    LibraryExport exporter(*context, paths);
    ASSERT_TRUE(exporter.prepare());
    const QString package = dir.filePath(QStringLiteral("Out.brindlebackup"));
    const PackageWriteResult result = saveAndWait(exporter, package);
    ASSERT_TRUE(result.saved) << result.errorMessage.toStdString();

    const BackupReadResult read = readBackupItem(package);
    ASSERT_FALSE(read.error.has_value());
    const BrindleBackupDocument& written = *exporter.generatedBackupDocument();
    EXPECT_EQ(read.document.csvText, written.csvText);
    // The packaged table matches a fresh CSV generation from the same columns, so prepare adds
    // nothing to the table.
    EXPECT_EQ(read.document.csvText, generateCSV(context->columns()));
    EXPECT_EQ(readImportText(read.document.csvText).rows.size(), 60);
    ASSERT_EQ(read.document.mediaFiles.size(), 6);
    QMap<QString, QString> sources;
    for (const BackupMediaFile& file : written.mediaFiles)
        sources.insert(file.name, file.sourcePath);
    for (const BackupMediaFile& file : read.document.mediaFiles) {
        ASSERT_TRUE(sources.contains(file.name)) << file.name.toStdString();
        // Each read-back image is matched to its source by package name and compared byte for
        // byte.
        EXPECT_EQ(readAll(file.sourcePath), readAll(sources[file.name])) << file.name.toStdString();
    }
}

TEST_F(LibraryExportTest, SecondExportIsRefusedWhileAPackageIsWritten)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("C"), 0);
    for (int i = 0; i < 8; ++i) {
        Game* game = addGame(*context, column, QStringLiteral("G%1").arg(i), i);
        // Eight images of one megabyte each make the write last long enough for the refusals below
        // to meet a running save.
        game->setCoverURL(fileURL(inMedia(QStringLiteral("%1.png").arg(i), QByteArray(1 << 20, char('a' + i)))));
    }
    LibraryExport exporter(*context, paths);
    // save() without a prepared document returns false and starts nothing.
    EXPECT_FALSE(exporter.save(dir.filePath(QStringLiteral("Nothing.brindlebackup")))) << "nothing prepared";
    ASSERT_TRUE(exporter.prepare());

    QSignalSpy finished(&exporter, &LibraryExport::saveFinished);
    ASSERT_TRUE(exporter.save(dir.filePath(QStringLiteral("First.brindlebackup"))));
    EXPECT_TRUE(exporter.isWriting());
    // Until the outcome is announced, neither a new package nor another save starts.
    EXPECT_FALSE(exporter.prepare());
    EXPECT_FALSE(exporter.save(dir.filePath(QStringLiteral("Second.brindlebackup"))));
    ASSERT_TRUE(finished.wait(HangGuardMs));
    // saveFinished carries the destination path first and the PackageWriteResult second.
    EXPECT_EQ(finished.value(0).value(0).toString(), dir.filePath(QStringLiteral("First.brindlebackup")));
    EXPECT_TRUE(finished.value(0).value(1).value<PackageWriteResult>().saved);
    EXPECT_FALSE(exporter.isWriting());
    // The refused save left no package behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Second.brindlebackup"))));
    // Once the outcome has been announced, a new export can be prepared.
    EXPECT_TRUE(exporter.prepare());
}

} // namespace
