/*
 * Tests the PDF catalogue, first through writeCatalog and then through PDFCatalogGenerator.
 * writeCatalog turns an ExportSnapshot into a file, reports each step's text through a callback
 * and returns a problem string that is empty on success. The generator asks a dialog for the
 * destination, reports failures through a second dialog callback, and refuses a start while
 * another is running. The PDFs are checked by matching patterns in their raw bytes: pages, media
 * boxes and embedded images.
 */
#include "exports/catalog_game_page.h"
#include "exports/catalog_writer.h"
#include "exports/export_snapshot.h"
#include "exports/pdf_catalog_generator.h"
#include "store/model_context.h"
#include "support/cover_files.h"
#include "support/fake_http_server.h"
#include "support/library_fixture.h"
#include "support/read_only_folder.h"
#include "support/sample_library.h"
#include "support/solid_png.h"
#include "support/temp_dir.h"

#include "support/small_disk.h"
#include "snapshot_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRectF>
#include <QRegularExpression>

#include <qcoro/qcorotask.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using C = ColumnCategory;

// What a PDF file says of its pages, read from its bytes: how many there are, and each
// one's media box.
struct PdfPages
{
    int count = 0;
    QList<QRectF> mediaBoxes;
};

// Counts pages and collects media boxes by matching patterns in the file's text; a file that
// cannot be opened gives zero pages and no boxes.
PdfPages readPdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to one character, so binary stream data cannot break the decoding.
    const QString text = QString::fromLatin1(file.readAll());
    PdfPages pages;
    // The lookahead keeps "/Pages" tree nodes from counting as pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]"));
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++pages.count;
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const QStringList numbers = it.next().captured(1).simplified().split(u' ');
        // A box without exactly four numbers is skipped.
        if (numbers.size() == 4)
            pages.mediaBoxes << QRectF(QPointF(numbers[0].toDouble(), numbers[1].toDouble()),
                                       QPointF(numbers[2].toDouble(), numbers[3].toDouble()));
    }
    return pages;
}

// US Letter in PDF points: 8.5 by 11 inches at 72 points per inch.
const QRectF kLetter(0, 0, 612, 792);

// How many pictures the file holds.
int embeddedImages(const QString& path)
{
    QFile file(path);
    // -1 on failure, so an unreadable file differs from one with no pictures.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image"));
    return int(QString::fromLatin1(file.readAll()).count(image));
}

CatalogWriterSettings quickSettings(const QStringList& ownFolders = {})
{
    CatalogWriterSettings settings;
    settings.localFolders = ownFolders;
    // No pause between steps, so the tests run at full speed.
    settings.pause = 0ms;
    return settings;
}

// Writes the catalogue and waits for it; the progress texts come back in `texts`.
QString writeNow(const ExportSnapshot& snapshot, const QString& path, QStringList* texts = nullptr,
                 CatalogWriterSettings settings = quickSettings())
{
    QStringList heard;
    // waitFor runs the event loop until the coroutine ends, so every progress text has been heard
    // when it returns.
    QString problem = QCoro::waitFor(
        writeCatalog(snapshot, path, [&](const QString& text) { heard << text; }, std::move(settings)));
    if (texts)
        *texts = heard;
    return problem;
}

// Where the pictures to look at go: $BRINDLEMOOR_SCREENSHOTS, when it is set.
QString screenshotFolder()
{
    return QString::fromLocal8Bit(qgetenv("BRINDLEMOOR_SCREENSHOTS"));
}

} // namespace

TEST(CatalogWriter, WritesLetterPagesAnnouncedInOrder)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogue.pdf"));
    // Nine Backlog games fill two pages, and the empty Finished column adds none.
    const ExportSnapshot snapshot =
        SnapshotBuilder().columnOf(C::Backlog, 9, [](ExportGame&, int) {}).column(C::Finished).snapshot();
    QStringList texts;
    EXPECT_EQ(writeNow(snapshot, path, &texts), QString());
    EXPECT_EQ(texts, (QStringList{"Starting Engine...", "Designing Cover...", "Generating Index (1)...",
                                  "Rendering page 1 of 2...", "Rendering page 2 of 2...", "Generating Insights...",
                                  "Finalizing File..."}));
    const PdfPages pages = readPdfPages(path);
    // Cover, index, two game pages and insights.
    EXPECT_EQ(pages.count, 5);
    EXPECT_EQ(pages.mediaBoxes, QList<QRectF>(5, kLetter));
    // Nothing but the catalogue is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"catalogue.pdf"});
}

// No installed font covers Devanagari, Tibetan or cuneiform: their titles, and a column
// named in one, are written in boxes on every page that shows them.
TEST(CatalogWriter, WritesTitlesInScriptsThatNoFontCovers)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogue.pdf"));
    const QString titles[] = {QStringLiteral("\u0915\u094D\u0937\u093F Devanagari"),
                              QStringLiteral("\u0F56\u0F7C\u0F51 \U0001F525"), QStringLiteral("\U00012000")};
    ExportSnapshot snapshot =
        SnapshotBuilder().columnOf(C::Backlog, 3, [&](ExportGame& game, int i) { game.title = titles[i]; }).snapshot();
    // The column named in Devanagari makes the column's heading need the same fallback.
    snapshot.columns[0].name = titles[0];
    EXPECT_EQ(writeNow(snapshot, path), QString());
    // Cover, index, one page of the three games, and insights.
    EXPECT_EQ(readPdfPages(path).count, 4);
}

TEST(CatalogWriter, EmbedsASharedCoverOnceAndLocalCoversOnlyFromTheOwnFolders)
{
    TempDir media;
    TempDir documents;
    TempDir elsewhere;
    const QString shared = media.writeUrl(QStringLiteral("shared.png"), solidPng(QSize(60, 90), Qt::red));
    const QString imported = documents.writeUrl(QStringLiteral("imported.png"), solidPng(QSize(60, 90), Qt::green));
    const QString outside = elsewhere.writeUrl(QStringLiteral("outside.png"), solidPng(QSize(60, 90), Qt::blue));
    // Twenty games that all share one cover, written with media and documents as the own folders.
    const auto imagesWith = [&](const QString& cover) {
        SnapshotBuilder library;
        library.columnOf(C::Backlog, 20, [&](ExportGame& game, int) { game.coverText = cover; });
        const QString path = elsewhere.filePath(QStringLiteral("catalogue.pdf"));
        EXPECT_EQ(writeNow(library.snapshot(), path, nullptr, quickSettings({media.path(), documents.path()})),
                  QString());
        return embeddedImages(path);
    };
    const int withoutCovers = imagesWith(QString());
    ASSERT_GT(withoutCovers, 0); // the cover page's icon
    // The shared cover is embedded once, not twenty times.
    EXPECT_EQ(imagesWith(shared), withoutCovers + 1);
    EXPECT_EQ(imagesWith(imported), withoutCovers + 1); // just imported: still in the documents folder
    // A local file outside the own folders is not embedded.
    EXPECT_EQ(imagesWith(outside), withoutCovers);
}

TEST(CatalogWriter, AFullDiskKeepsTheOldFileAndNamesTheReason)
{
    TempDir media;
    const QStringList covers = writeCoverFiles(media.path(), 8);
    SnapshotBuilder library;
    library.columnOf(C::Backlog, 8, [&](ExportGame& game, int i) { game.coverText = covers[i]; });

    const SmallDisk disk;
    // An old file stands at the destination before the write.
    const QString path = disk.write(QStringLiteral("catalogue.pdf"), "an older catalogue");
    EXPECT_EQ(writeNow(library.snapshot(), path, nullptr, quickSettings({media.path()})), disk.reason());
    // Hidden files are listed too, so a leftover temporary file would show.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"catalogue.pdf"});
    EXPECT_EQ(disk.read(QStringLiteral("catalogue.pdf")), "an older catalogue");
}

// A cover server that takes requests and never answers: the first page waits for its
// time-out, every later page draws its covers as placeholders at once, so the
// catalogue asks it no more than one page's covers.
TEST(CatalogWriter, ADeadImageHostCostsOneTimeOutNotOnePerPage)
{
    FakeHttpServer dead;
    SnapshotBuilder library;
    // Four pages of games, each with its own URL that the server never answers.
    library.columnOf(C::Backlog, 4 * GamePage::capacity, [&](ExportGame& game, int i) {
        const QString path = QStringLiteral("/cover-%1.png").arg(i);
        dead.route(path, FakeResponse::silent());
        game.coverText = dead.baseUrl() + path;
    });
    TempDir out;
    CatalogWriterSettings settings = quickSettings();
    // Short time-outs keep the single wait that the test allows brief.
    settings.timeouts = RequestTimeouts{150ms, 2000ms};
    EXPECT_EQ(writeNow(library.snapshot(), out.filePath(QStringLiteral("catalogue.pdf")), nullptr, settings), QString());
    EXPECT_GT(dead.requests().size(), 0);
    // At most one page's worth of requests.
    EXPECT_LE(dead.requests().size(), GamePage::capacity);
}

TEST(CatalogWriter, WritesTheCataloguesToLookAt)
{
    // The test runs only when a folder for the files is given.
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "set BRINDLEMOOR_SCREENSHOTS to write the catalogues";
    TempDir dir;
    const QString media = dir.filePath(QStringLiteral("media"));
    const QStringList covers = writeCoverFiles(media, 100);

    // The small library of the poster's figures: a column per category, one empty, ties,
    // awkward texts and values.
    const auto game = [&](const QString& title, qint64 rating, std::optional<double> hours, const QString& platforms,
                          const QString& genres, const QString& cover) {
        return [=](ExportGame& g) {
            g.title = title;
            g.myRating = rating;
            g.timeToBeat = hours;
            g.platforms = platforms;
            g.genres = genres;
            g.coverText = cover;
        };
    };
    ExportSnapshot fixture =
        SnapshotBuilder()
            .column(C::Backlog,
                    {game(QStringLiteral("The Elder Scrolls V: Skyrim Anniversary Edition with Every Creation Club Item"),
                          100, 0.5, QStringLiteral("PC, PlayStation 5, Xbox Series S/X, Nintendo Switch, Steam Deck"),
                          QStringLiteral("RPG, Open World, Fantasy, Action, Adventure, Sandbox"), covers[0]),
                     game(QStringLiteral("Celeste"), 95, 8, QStringLiteral("PC"), QString(), covers[1]),
                     game(QStringLiteral("Unrated and untimed"), 0, std::nullopt, QString(), QString(), QString()),
                     game(QStringLiteral("Lost cover"), 20, 0, QStringLiteral(" PS5 ,, PC,"), QStringLiteral("Puzzle"),
                          QStringLiteral("file:///nowhere/lost.png"))})
            .column(C::Playing)
            .columnOf(C::Finished, 17,
                      [&](ExportGame& g, int i) {
                          g.title = QStringLiteral("Completed game %1").arg(i + 1);
                          // Ratings cycle through 0, 20, 40, 60, 80 and 100.
                          g.myRating = 20 * (i % 6);
                          g.timeToBeat = i * 3.7;
                          g.platforms = QStringLiteral("Nintendo Switch");
                          g.genres = QStringLiteral("Platformer, Indie");
                          g.coverText = covers[qsizetype(i) % covers.size()];
                      })
            .column(C::Abandoned, {game(QStringLiteral("Dropped"), 40, 120, QStringLiteral("Custom"),
                                        QStringLiteral("Shooter"), covers[2])})
            .column(C::Wishlist)
            .snapshot();
    // Columns 0, 2 and 3 are Backlog, Finished and Abandoned; names and colours are set after the
    // snapshot is built.
    fixture.columns[0].name = QStringLiteral("Backlog");
    fixture.columns[2].name = QStringLiteral("The Very Long Shelf of Games Borrowed from Friends and Never Given Back");
    fixture.columns[2].colorHex = QStringLiteral("#30D158");
    fixture.columns[3].colorHex = QStringLiteral("#FF453A");
    EXPECT_EQ(writeNow(fixture, QDir(folder).filePath(QStringLiteral("catalog-fixture.pdf")), nullptr,
                       quickSettings({media})),
              QString());

    // An empty board, and a board of sixty small columns with a huge time to beat.
    EXPECT_EQ(writeNow(ExportSnapshot(), QDir(folder).filePath(QStringLiteral("catalog-empty.pdf"))), QString());
    SnapshotBuilder many;
    for (int c = 0; c < 60; ++c)
        many.columnOf(C::Backlog, c % 7, [](ExportGame& g, int i) { g.timeToBeat = i == 5 ? 1e15 : 1.0; });
    EXPECT_EQ(writeNow(many.snapshot(), QDir(folder).filePath(QStringLiteral("catalog-many-columns.pdf"))), QString());

    // A thousand generated games, most with one of the hundred covers, some without or
    // with one that is gone.
    SampleLibraryOptions options;
    options.gameCount = 1000;
    const std::unique_ptr<ModelContext> library = openSampleLibrary(dir.filePath(QStringLiteral("default.store")), options);
    ASSERT_TRUE(library);
    ExportSnapshot sample = takeExportSnapshot(library->columns());
    // Every eleventh game from the fourth on has no cover, others from i % 13 == 5 point at a
    // missing file, and the rest cycle through the hundred covers.
    for (size_t i = 0; i < sample.games.size(); ++i)
        sample.games[i].coverText = i % 11 == 3 ? QString() : i % 13 == 5 ? QStringLiteral("file:///nowhere/lost.png")
                                                                       : covers[qsizetype(i) % covers.size()];
    EXPECT_EQ(writeNow(sample, QDir(folder).filePath(QStringLiteral("catalog-1000-games.pdf")), nullptr,
                       quickSettings({media})),
              QString());
}

namespace {

// A library of two columns, and the catalogue's dialogs answered by the test.
class CatalogGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library = openLibrary(storeDir.filePath(QStringLiteral("default.store")));
        ASSERT_TRUE(library);
        backlog = addColumn(*library, QStringLiteral("Backlog"), 0, C::Backlog);
        finished = addColumn(*library, QStringLiteral("Finished"), 1, C::Finished);
        // Three Backlog games and nine Finished ones: one page and two pages of games.
        for (int i = 0; i < 3; ++i)
            addGame(*library, backlog, QStringLiteral("Backlog game %1").arg(i), i);
        for (int i = 0; i < 9; ++i)
            addGame(*library, finished, QStringLiteral("Finished game %1").arg(i), i);
        endTurn();
    }

    QString destination() const { return out.filePath(QStringLiteral("My Game Collection.pdf")); }
    QStringList filesOut() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden); }

    // A generator whose dialog answers `answer` (empty: cancelled), running `whileAsked`
    // first, as the user might change the library while it is open.
    PDFCatalogGenerator generator(const QString& answer, std::function<void()> whileAsked = {})
    {
        // Counts each time the dialog is asked, runs the change first, and returns the answer as
        // the chosen path.
        CatalogDialogs dialogs{[this, answer, whileAsked] {
                                   ++asked;
                                   if (whileAsked)
                                       whileAsked();
                                   return answer;
                               },
                               [this](const QString& problem) { failures << problem; }};
        return PDFCatalogGenerator(dialogs, quickSettings());
    }

    // Starts the coroutine without waiting for it.
    QCoro::Task<> start(PDFCatalogGenerator& generator)
    {
        return generator.generateCatalog(library->columns(), [this](const QString& text) { progress << text; });
    }

    // Takes the generator by value, so it lives until the task ends.
    void run(PDFCatalogGenerator generator)
    {
        QCoro::Task<> catalog = start(generator);
        QCoro::waitFor(catalog);
    }

    TempDir storeDir;
    TempDir out;
    std::unique_ptr<ModelContext> library;
    BoardColumn* backlog = nullptr;
    BoardColumn* finished = nullptr;
    int asked = 0;
    QStringList progress;
    QStringList failures;
};

} // namespace

TEST_F(CatalogGeneratorTest, CancellingTheDialogReportsAndWritesNothing)
{
    // An empty answer counts as cancelled: no progress, no failure and no file.
    run(generator(QString()));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(filesOut().isEmpty());
}

TEST_F(CatalogGeneratorTest, ReplacesAnExistingFileWhole)
{
    // An existing file of 200000 'x' bytes; the new PDF must not keep any of them.
    ASSERT_FALSE(out.write(QStringLiteral("My Game Collection.pdf"), QByteArray(200000, 'x')).isEmpty());
    run(generator(destination()));
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(progress.last(), "Finalizing File...");
    // Cover, index, a page of Backlog, two of Finished, insights.
    const PdfPages pages = readPdfPages(destination());
    EXPECT_EQ(pages.count, 6);
    EXPECT_EQ(pages.mediaBoxes, QList<QRectF>(6, kLetter));
    const QByteArray bytes = out.read(QStringLiteral("My Game Collection.pdf"));
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_FALSE(bytes.contains("xxxxxxxx"));
    EXPECT_EQ(filesOut(), QStringList{"My Game Collection.pdf"});
}

TEST_F(CatalogGeneratorTest, AFolderThatCannotBeWrittenKeepsTheOldFileAndSaysSo)
{
    const QByteArray old("an older catalogue");
    out.write(QStringLiteral("My Game Collection.pdf"), old);
    // The write fails while the folder is read-only, so only the first step is reported.
    withReadOnlyFolder(out.path(), [&] { run(generator(destination())); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_FALSE(failures.first().isEmpty());
    EXPECT_EQ(progress, QStringList{"Starting Engine..."});
    EXPECT_EQ(out.read(QStringLiteral("My Game Collection.pdf")), old);
    EXPECT_EQ(filesOut(), QStringList{"My Game Collection.pdf"});
}

TEST_F(CatalogGeneratorTest, ASecondStartWhileOneRunsIsRefused)
{
    PDFCatalogGenerator first = generator(destination());
    QCoro::Task<> running = start(first);
    // The first run is still in progress.
    ASSERT_FALSE(running.isReady());

    PDFCatalogGenerator second = generator(out.filePath(QStringLiteral("second.pdf")));
    // Refused at once: the task is ready already, and it never asked the dialog.
    QCoro::Task<> refused = start(second);
    EXPECT_TRUE(refused.isReady());
    QCoro::waitFor(running);
    EXPECT_EQ(asked, 1);
    // Only one run got as far as its first step.
    EXPECT_EQ(progress.count(QStringLiteral("Starting Engine...")), 1);
    EXPECT_EQ(filesOut(), QStringList{"My Game Collection.pdf"});

    // Once it is done, the next one runs.
    run(generator(out.filePath(QStringLiteral("second.pdf"))));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(filesOut(), (QStringList{"My Game Collection.pdf", "second.pdf"}));
}

TEST_F(CatalogGeneratorTest, ShowsTheLibraryAsItIsWhenTheUserConfirms)
{
    // The library changes while the dialog is open: Finished is removed and a fourth Backlog game
    // is added.
    run(generator(destination(), [this] {
        library->remove(finished);
        addGame(*library, backlog, QStringLiteral("Added while choosing"), 3);
    }));
    EXPECT_TRUE(failures.isEmpty());
    // Cover, index, one page of four Backlog games, insights.
    EXPECT_EQ(readPdfPages(destination()).count, 4);
    EXPECT_TRUE(progress.contains(QStringLiteral("Rendering page 1 of 1...")));
}
