#include "import_test_support.h"

#include "mainwindow/board_group_display.h"
#include "support/hang_guard.h"
#include "support/raw_sql.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <algorithm>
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.isActive(); }, HangGuardMs));
    importer.runImport({titleRow("Quick", "")});
    EXPECT_EQ(titles(), (QStringList{"Slow", "Quick"}));
    EXPECT_TRUE(state.isImporting()) << "the first run to end leaves the flag to the other";

    gate.start(0);
    waitForRuns();
    EXPECT_EQ(importing.count(), 2);
}

// The issue's table of 463 rows, imported a few games a turn as a slow machine would:
// every turn is saved as it ends, yet one undo takes the whole import back, the column
// it made included, and one redo does it again.
TEST_F(ImportRunTest, AnImportOfManyTurnsIsUndoneAndRedoneByOneStepEach)
{
    constexpr int rows = 463;
    QString csv = QStringLiteral("Title,Platform,Current Column,Cover URL\n");
    for (int i = 0; i < rows; ++i)
        csv += QStringLiteral("Imported %1,PC,Wishlist,https://covers.example/%1.jpg\n").arg(i);
    const QString table = dir.write(QStringLiteral("463.csv"), csv.toUtf8());
    importer.setClock([this] {
        return LibraryImport::Clock::time_point(state.importedCount() * LibraryImport::TurnBudget / 7);
    });
    const auto stored = [&] { return readCell(context->storePath(), "SELECT count(*) FROM Game").toInt(); };
    QSignalSpy commits(context.get(), &ModelContext::saveSucceeded);
    const QList<BoardColumn*> columnsBefore = context->columns();
    QUndoStack& stack = *context->undoStack();
    const int stepsBefore = stack.count();

    importItem(table);
    context->processPendingChanges();
    ASSERT_EQ(titles().size(), rows);
    EXPECT_EQ(commits.count(), (rows + 6) / 7) << "saved a turn at a time";
    EXPECT_EQ(stored(), rows);
    ASSERT_EQ(stack.count(), stepsBefore + 1);

    context->undo();
    EXPECT_TRUE(titles().isEmpty());
    // Not QList's ==, which hands memcmp an empty list's null data.
    EXPECT_TRUE(std::ranges::equal(context->columns(), columnsBefore)) << "the column it made goes with it";
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(stack.index(), stepsBefore);

    context->redo();
    EXPECT_EQ(titles().size(), rows);
    EXPECT_EQ(titles().constLast(), QStringLiteral("Imported 462"));
    EXPECT_EQ(game(QStringLiteral("Imported 0"))->column()->name(), QStringLiteral("Wishlist"));
    EXPECT_EQ(stored(), rows);
    EXPECT_FALSE(stack.canRedo());
}

// A run whose lookups wait on the network, held in its pause after each game until the
// test lets it go on, while the user works and undoes.
class HeldImportRunTest : public ImportRunTest
{
protected:
    HeldImportRunTest()
    {
        withIGDBFindingNothing();
        gate.setSingleShot(true);
        importer.setPause([this](std::chrono::milliseconds) -> QCoro::Task<> {
            if (!holding)
                co_return;
            gate.start(std::chrono::hours(1));
            co_await gate;
        });
        owned = addGame(*context, addColumn(*context, QStringLiteral("Shelf")), QStringLiteral("Owned"));
        context->processPendingChanges();
        importer.runImport({titleRow("A"), titleRow("B"), titleRow("C")});
    }

    // Waits until the run rests after its next game.
    void untilResting() { ASSERT_TRUE(QTest::qWaitFor([&] { return gate.isActive(); }, HangGuardMs)); }
    // Lets the run go on from its rest to its next game.
    void goOn()
    {
        gate.start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !gate.isActive(); }, HangGuardMs));
    }
    // Lets the run go on to its end.
    void letGo()
    {
        holding = false;
        gate.start(0);
        waitForRuns();
    }

    QTimer gate;
    bool holding = true;
    Game* owned = nullptr;
};

// The user's edit between two of the run's turns is a step of its own, in its place in
// time, and an undo while it is the latest takes back the edit alone: the run goes on.
// Undo then walks back in time order: the games after the edit, the edit, those before.
TEST_F(HeldImportRunTest, AnEditDuringTheRunIsAStepOfItsOwnInItsPlace)
{
    untilResting();
    owned->setMyRating(70);
    QCoreApplication::processEvents();
    context->undo();
    EXPECT_EQ(owned->myRating(), 0);
    context->redo();
    EXPECT_EQ(owned->myRating(), 70);
    letGo();
    ASSERT_EQ(titles(), (QStringList{"Owned", "A", "B", "C"}));

    context->undo();
    EXPECT_EQ(titles(), (QStringList{"Owned", "A"}));
    EXPECT_EQ(owned->myRating(), 70);
    context->undo();
    EXPECT_EQ(owned->myRating(), 0);
    context->undo();
    EXPECT_EQ(titles(), QStringList{"Owned"});
    EXPECT_TRUE(runsStopped.isEmpty()) << "an undo of the edit alone stops nothing";
}

// An undo while the run's games are the latest change takes them back and stops the run
// before its next game, which would otherwise throw the redo away; the run says how far
// it got, the redo brings those games back, and nothing more comes.
TEST_F(HeldImportRunTest, AnUndoOfTheRunsGamesStopsIt)
{
    untilResting();
    goOn();
    untilResting();
    ASSERT_EQ(titles(), (QStringList{"Owned", "A", "B"}));

    context->undo();
    EXPECT_EQ(titles(), QStringList{"Owned"});
    letGo();
    EXPECT_EQ(titles(), QStringList{"Owned"});
    EXPECT_EQ(state.importedCount(), 2);
    EXPECT_EQ(runsStopped, QStringList{"The import stopped after 2 of 3 games."});
    EXPECT_FALSE(importer.stopRuns()) << "no run left";

    context->redo();
    EXPECT_EQ(titles(), (QStringList{"Owned", "A", "B"}));
    EXPECT_FALSE(context->undoStack()->canRedo());
}

// An undo while the run only rests after its last game stops nothing that was to come.
TEST_F(HeldImportRunTest, AnUndoAfterTheLastGameSaysNothing)
{
    for (int made = 1; made < 3; ++made) {
        untilResting();
        goOn();
    }
    untilResting();
    context->undo();
    letGo();
    EXPECT_TRUE(runsStopped.isEmpty());
    context->redo();
    EXPECT_EQ(titles(), (QStringList{"Owned", "A", "B", "C"}));
}

// A quit stops the runs where they are and says how far they got, so what it says is
// what the library keeps; the rows left never come, and a run already stopped is not
// counted again.
TEST_F(HeldImportRunTest, StoppingARunSaysHowFarItGot)
{
    untilResting();
    EXPECT_EQ(importer.stopRuns(), QStringLiteral("The import stopped after 1 of 3 games."));
    EXPECT_FALSE(importer.stopRuns());
    letGo();
    EXPECT_EQ(titles(), (QStringList{"Owned", "A"}));
    EXPECT_TRUE(lookupsFailed.isEmpty());
    EXPECT_TRUE(runsStopped.isEmpty()) << "the quit says it";
}

// The reading of a picked item while a run adds games leaves the run's progress alone.
TEST_F(HeldImportRunTest, AReadingDuringARunLeavesTheRunsProgressAlone)
{
    untilResting();
    std::atomic<bool> reported = false;
    importer.setSourceReader([&](const QString&, const QString&, std::stop_token, const ReadingProgress& progress) {
        progress(1, 4);
        reported = true;
        return ImportSource{};
    });
    await(importer.importBackupOrCSV(dir.write(QStringLiteral("other.csv"), "Title\n")));
    EXPECT_TRUE(reported);
    EXPECT_EQ(boardGroupDisplay(state).progressText, QStringLiteral("Importing 1/3"));
    letGo();
    EXPECT_EQ(titles(), (QStringList{"Owned", "A", "B", "C"}));
}

// The counts are written as the user's locale writes numbers, and with their thousands
// grouped where that locale is C. A run stopped in the middle of a turn stops at once.
TEST_F(ImportRunTest, HowFarAStoppedRunGotIsWrittenInTheUsersLocale)
{
    const QLocale userLocale;
    for (const auto& [locale, said] :
         {std::pair{QLocale::c(), "The import stopped after 3,283 of 10,000 games."},
          std::pair{QLocale(QLocale::German, QLocale::Germany), "The import stopped after 3.283 of 10.000 games."}}) {
        SCOPED_TRACE(said);
        QLocale::setDefault(locale);
        ImportScene scene(environment);
        std::optional<QString> stopped;
        QObject::connect(&scene.state, &ContentViewState::importedCountChanged, [&](qint64 count) {
            if (count == 3283)
                stopped = scene.importer.stopRuns();
        });
        QList<CSVGameItem> rows;
        for (int i = 0; i < 10000; ++i)
            rows << titleRow(QStringLiteral("Game %1").arg(i), "");
        scene.importer.runImport(rows);
        scene.waitForRuns();
        EXPECT_EQ(stopped, QString::fromLatin1(said));
        EXPECT_EQ(scene.context->games().size(), 3283);
    }
    QLocale::setDefault(userLocale);
}

// Quitting while a picked item is still being read stops the reading: the window's
// imports go, and no worker is left to keep the process alive.
TEST_F(ImportRunTest, QuittingStopsTheReadingOfAPickedItem)
{
    std::atomic<bool> started = false;
    std::atomic<bool> stopped = false;
    auto windowImports = std::make_unique<LibraryImport>(*context, state, environment, documents());
    windowImports->setSourceReader([&](const QString&, const QString&, std::stop_token stop, const ReadingProgress&) {
        started = true;
        const QDeadlineTimer deadline(HangGuardMs);
        while (!stop.stop_requested() && !deadline.hasExpired())
            std::this_thread::sleep_for(5ms);
        stopped = stop.stop_requested();
        return ImportSource{};
    });
    windowImports->importBackupOrCSV(dir.write(QStringLiteral("long.csv"), "Title,Platform\nHalo,PC\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, HangGuardMs));

    windowImports.reset();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    EXPECT_TRUE(stopped);
    QCoreApplication::processEvents();
    EXPECT_TRUE(context->games().isEmpty());
}

// While a large picked file is read, the toolbar's import progress shows how much of it
// has been read, and the run that its rows start takes over from there.
TEST_F(ImportRunTest, TheReadingOfALargeFileShowsHowFarItGot)
{
    QStringList shown;
    std::atomic<bool> readingShown = false;
    QObject::connect(&state, &ContentViewState::importedCountChanged, [&] {
        if (!state.isImporting())
            return;
        shown << boardGroupDisplay(state).progressText;
        readingShown = readingShown || state.totalImportCount() == LibraryImport::ReadingSteps;
    });
    // The reading ends only once the window has shown how far it got.
    importer.setSourceReader(
        [&](const QString& path, const QString& documents, std::stop_token stop, const ReadingProgress& progress) {
            ImportSource source = readImportSource(path, documents, stop, progress);
            const QDeadlineTimer deadline(HangGuardMs);
            while (!readingShown && !deadline.hasExpired())
                std::this_thread::sleep_for(5ms);
            return source;
        });
    // Two titles, three megabytes of blank line between them: read in four pieces.
    importItem(dir.write(QStringLiteral("spaced.txt"), "Halo\n" + QByteArray(3 << 20, ' ') + "\nPortal\n"));
    EXPECT_EQ(titles(), (QStringList{"Halo", "Portal"}));
    ASSERT_GE(shown.size(), 2);
    // Qt hands on at least one of the three parts read before the last piece.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Importing (33|66|99)/100$")).match(shown.first()).hasMatch())
        << shown.first().toStdString();
    EXPECT_EQ(shown.last(), QStringLiteral("Importing 2/2"));
    EXPECT_FALSE(state.isImporting());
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
    ASSERT_TRUE(QTest::qWaitFor(copying, HangGuardMs)) << "the image is being copied";

    windowImports.reset();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
    EXPECT_EQ(QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    QCoreApplication::processEvents();
    EXPECT_TRUE(context->games().isEmpty());
}

} // namespace
