#include "import_test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

CSVGameItem titleRow(const QString& title, std::optional<QString> cover = std::nullopt)
{
    CSVGameItem row;
    row.title = title;
    row.platform = QStringLiteral("Custom");
    row.list = QStringLiteral("Wishlist");
    row.coverURL = std::move(cover);
    return row;
}

class ImportRunTest : public ImportTest
{
protected:
    void run(QList<CSVGameItem> rows) { await(importer.runImport(std::move(rows))); }

    // IGDB answers every search, and finds nothing.
    void withIGDBFindingNothing()
    {
        credentials.set(CredentialStore::IGDBClientID, "client-1");
        credentials.set(CredentialStore::IGDBClientSecret, "secret");
        credentials.set(CredentialStore::IGDBAccessToken, "stored");
        server.route("/v4/games", FakeResponse::json("[]"));
    }
};

TEST_F(ImportRunTest, RowsWithCoversAreMadeAtOnceWithoutRequestsOrPauses)
{
    // Every service could answer; none is asked.
    credentials.set(CredentialStore::IGDBClientID, "client-1");
    credentials.set(CredentialStore::IGDBClientSecret, "secret");
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/v4/games", FakeResponse::json(R"([{"id": 74, "name": "Halo"}])"));

    importer.runImport({titleRow("A", ""), titleRow("B", "https://images.example.com/b.jpg")});
    // Made within the call: nothing was awaited.
    EXPECT_EQ(titles(), (QStringList{"A", "B"}));
    EXPECT_FALSE(state.isImporting());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(game("A")->platforms(), QStringLiteral("Custom"));
}

TEST_F(ImportRunTest, ARowWithoutHitsTakesNothingFromTheRowBefore)
{
    credentials.set(CredentialStore::IGDBClientID, "client-1");
    credentials.set(CredentialStore::IGDBClientSecret, "secret");
    credentials.set(CredentialStore::IGDBAccessToken, "stored");
    // Halo's search, Halo's details, then nothing for the second title; RAWG has no key,
    // so the second search leaves no list of its own.
    server.route("/v4/games", QList<FakeResponse>{
                                  FakeResponse::json(R"([{"id": 74, "name": "Halo"}])"),
                                  FakeResponse::json(R"([{"id": 74, "name": "Halo", "summary": "Finish the fight.",
                                                          "platforms": [{"name": "Xbox"}], "aggregated_rating": 91}])"),
                                  FakeResponse::json("[]"),
                              });

    run({titleRow("Halo"), titleRow("Unknown Indie")});

    EXPECT_EQ(game("Halo")->rawgID(), -74);
    EXPECT_EQ(game("Halo")->platforms(), QStringLiteral("Xbox"));
    EXPECT_EQ(game("Halo")->aboutGame(), QStringLiteral("Finish the fight."));
    Game* unknown = game("Unknown Indie");
    EXPECT_FALSE(unknown->rawgID());
    EXPECT_FALSE(unknown->metascore());
    EXPECT_EQ(unknown->platforms(), QStringLiteral("Custom"));
    EXPECT_TRUE(unknown->aboutGame().isEmpty());
    EXPECT_TRUE(unknown->coverURL().isEmpty());
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{500ms, 500ms})) << "after every looked-up row";
}

// A restore of one's own backup offline, or before any key is entered, must not wait
// half a second per game for nothing.
TEST_F(ImportRunTest, OnlyARowWhoseLookupReachedAServicePauses)
{
    const QList<CSVGameItem> rows{titleRow("A"), titleRow("B"), titleRow("C", "")};

    run(rows);
    EXPECT_TRUE(pauses.empty()) << "no credentials: nothing was sent";
    EXPECT_EQ(titles().size(), 3);

    withIGDBFindingNothing();
    goOffline();
    ImportScene offline(environment);
    await(offline.importer.runImport(rows));
    EXPECT_TRUE(offline.pauses.empty()) << "no network: nothing was answered";
    EXPECT_EQ(offline.titles().size(), 3);

    run(rows);
    EXPECT_EQ(pauses.size(), 2u) << "an answered lookup, even one that found nothing";
}

// A title list before any key is entered: every row is a lookup that can't be sent. The
// keyring, which answers over D-Bus, is asked as often for many rows as for one, and the
// games land in batches of one commit each, not one commit (and one rebuild of the
// window's filters) per game.
TEST_F(ImportRunTest, ATitleListWithoutKeysReadsTheKeyringOnceAndCommitsInBatches)
{
    // Every game takes a tenth of a turn's time.
    importer.setClock([this] {
        return LibraryImport::Clock::time_point(state.importedCount() * LibraryImport::TurnBudget / 10);
    });
    credentials.answerReadsLater();
    QSignalSpy commits(context.get(), &ModelContext::saveSucceeded);
    run({titleRow("First")});
    context->processPendingChanges();
    const int readsForOneRow = credentials.readCount();
    EXPECT_GT(readsForOneRow, 0);
    EXPECT_EQ(commits.count(), 1);

    QList<CSVGameItem> rows;
    for (int i = 0; i < 21; ++i)
        rows << titleRow(QStringLiteral("Listed %1").arg(i));
    commits.clear();
    run(rows);
    context->processPendingChanges();
    EXPECT_EQ(credentials.readCount(), 2 * readsForOneRow);
    EXPECT_EQ(commits.count(), 3) << "10, 10 and 1 games";
    EXPECT_EQ(titles().size(), rows.size() + 1);
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_TRUE(lookupsFailed.isEmpty()) << "without keys nothing failed: nothing was sent";
}

// A turn holds the games of its time, whatever the library's size: a larger library must
// not freeze the window longer per turn.
TEST_F(ImportRunTest, ATurnsBatchIsSizedByTimeNotByTheLibrary)
{
    for (const int libraryGames : {0, 6000}) {
        SCOPED_TRACE(libraryGames);
        ImportScene scene(environment);
        BoardColumn* shelf = addColumn(*scene.context, QStringLiteral("Shelf"));
        for (int i = 0; i < libraryGames; ++i)
            addGame(*scene.context, shelf, QStringLiteral("Owned %1").arg(i), i);
        scene.context->processPendingChanges();
        scene.importer.setClock([&scene] {
            return LibraryImport::Clock::time_point(scene.state.importedCount() * LibraryImport::TurnBudget / 4);
        });
        std::vector<qsizetype> batches;
        QObject::connect(scene.context.get(), &ModelContext::changesCommitted,
                         [&](const ModelChanges& changes) { batches.push_back(changes.insertedGames.size()); });

        QList<CSVGameItem> rows;
        for (int i = 0; i < 10; ++i)
            rows << titleRow(QStringLiteral("New %1").arg(i), "");
        await(scene.importer.runImport(rows));
        scene.context->processPendingChanges();
        EXPECT_EQ(batches, (std::vector<qsizetype>{4, 4, 2}));
    }
}

// Offline with a key, every lookup fails: the run says so as it ends, with how many
// titles got no details and why. A service that answers and finds nothing is no failure.
TEST_F(ImportRunTest, LookupsThatFailedAreReportedAsTheRunEnds)
{
    withIGDBFindingNothing();
    run({titleRow("Unknown Indie")});
    EXPECT_EQ(titles(), QStringList{"Unknown Indie"});
    EXPECT_TRUE(lookupsFailed.isEmpty());

    goOffline();
    ImportScene offline(environment);
    await(offline.importer.runImport({titleRow("A"), titleRow("B"), titleRow("C", "")}));
    EXPECT_EQ(offline.titles().size(), 3);
    EXPECT_EQ(offline.lookupsFailed,
              QStringList{"2 of 2 imported titles got no details from the game services. The game services could not "
                          "be reached. Check your network connection."});
    EXPECT_TRUE(offline.problems.isEmpty());
}

TEST_F(ImportRunTest, ProgressFieldsFollowTheRun)
{
    withIGDBFindingNothing();
    QSignalSpy total(&state, &ContentViewState::totalImportCountChanged);
    QSignalSpy imported(&state, &ContentViewState::importedCountChanged);
    QSignalSpy importing(&state, &ContentViewState::isImportingChanged);
    std::vector<std::tuple<qint64, qint64, bool>> atPauses;
    importer.setPause([&](std::chrono::milliseconds) -> QCoro::Task<> {
        atPauses.emplace_back(state.importedCount(), state.totalImportCount(), state.isImporting());
        co_return;
    });

    run({titleRow("A"), titleRow("B"), titleRow("C")});

    EXPECT_EQ(total.count(), 1);
    EXPECT_EQ(total.value(0).value(0).toLongLong(), 3);
    EXPECT_EQ(imported.count(), 3) << "from 0 of 3 to 3 of 3, one game at a time";
    EXPECT_EQ(atPauses, (std::vector<std::tuple<qint64, qint64, bool>>{{1, 3, true}, {2, 3, true}, {3, 3, true}}));
    EXPECT_EQ(importing.count(), 2);
    EXPECT_FALSE(state.isImporting());
    EXPECT_EQ(state.importedCount(), 3);
    EXPECT_EQ(state.totalImportCount(), 3);

    run({});
    EXPECT_EQ(importing.count(), 4) << "an empty run switches on and off";
    EXPECT_EQ(state.importedCount(), 0);
    EXPECT_EQ(state.totalImportCount(), 0);
}

TEST_F(ImportRunTest, ImportingHoldsWhileAnyRunWorks)
{
    withIGDBFindingNothing();
    // The first run waits in its pause until the test lets it go on.
    QTimer gate;
    gate.setSingleShot(true);
    importer.setPause([&](std::chrono::milliseconds) -> QCoro::Task<> {
        gate.start(std::chrono::hours(1));
        co_await gate;
    });
    QSignalSpy importing(&state, &ContentViewState::isImportingChanged);

    importer.runImport({titleRow("Slow")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.isActive(); }, 20000));
    importer.runImport({titleRow("Quick", "")});
    EXPECT_EQ(titles(), (QStringList{"Slow", "Quick"}));
    EXPECT_TRUE(state.isImporting()) << "the first run to end leaves the flag to the other";

    gate.start(0);
    waitForRuns();
    EXPECT_EQ(importing.count(), 2);
}

// Quitting while a picked item is still being read stops the reading: the window's
// imports go, and no worker is left to keep the process alive.
TEST_F(ImportRunTest, QuittingStopsTheReadingOfAPickedItem)
{
    std::atomic<bool> started = false;
    std::atomic<bool> stopped = false;
    auto windowImports = std::make_unique<LibraryImport>(*context, state, environment, documents());
    windowImports->setSourceReader([&](const QString&, const QString&, std::stop_token stop) {
        started = true;
        const QDeadlineTimer deadline(60s);
        while (!stop.stop_requested() && !deadline.hasExpired())
            std::this_thread::sleep_for(5ms);
        stopped = stop.stop_requested();
        return ImportSource{};
    });
    windowImports->importBackupOrCSV(dir.write(QStringLiteral("long.csv"), "Title,Platform\nHalo,PC\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 20000));

    windowImports.reset();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    EXPECT_TRUE(stopped);
    QCoreApplication::processEvents();
    EXPECT_TRUE(context->games().isEmpty());
}

// A quit while a package's one large image is copied into Documents stops the copy
// midway instead of waiting for the rest of the file, and nothing of it is left there,
// under its name or any other.
TEST_F(ImportRunTest, QuittingStopsTheCopyOfALargeImageMidway)
{
    const QString package = dir.filePath(QStringLiteral("Large.brindlebackup"));
    dir.write(QStringLiteral("Large.brindlebackup/board.csv"), "Title,Platform\nHalo,PC\n");
    QFile image(dir.write(QStringLiteral("Large.brindlebackup/Media/big.png"), {}));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly) && image.resize(qint64(8) << 30)); // sparse: takes no room
    image.close();
    auto windowImports = std::make_unique<LibraryImport>(*context, state, environment, documents());
    windowImports->importBackupOrCSV(package);
    const auto copying = [&] {
        return !QDir(documents()).entryList(QDir::Files | QDir::Hidden).isEmpty();
    };
    ASSERT_TRUE(QTest::qWaitFor(copying, 20000)) << "the image is being copied";

    windowImports.reset();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
    EXPECT_EQ(QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    QCoreApplication::processEvents();
    EXPECT_TRUE(context->games().isEmpty());
}

} // namespace
