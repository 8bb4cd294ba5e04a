// An exported table of 10,000 games imported into a library of 10,000 other games: read,
// checked for duplicates and run into the store until saved, once with no one listening
// and once with the main window's state listening, beside the floor (the same games
// inserted directly and saved). Every row has a cover, so nothing is looked up; there are
// no service credentials. Target: at most 2 s each, the median of its runs.
//
// And a title list of 10,000 lines, with no service key set, into an empty library and
// into one of 40,000 games, with the window's state listening, until saved: every title
// is a row to look up, and the credentials come from the keyring as in the application
// (a service of the benchmark's own, which holds none). Target: at most 3 s into each, the
// median of its runs. Beside the time, the longest the window could not draw while any run
// went on (target at most 100 ms at 40,000 games, which a library-sized batch missed).
// Run it where a Secret Service answers, as the tests do, for example inside
//   dbus-run-session -- bash -c 'eval "$(printf pw | gnome-keyring-daemon --unlock
//   --components=secrets)"; ./build/bench/bench_import'
//
// And a backup package of thousands of empty columns restored into a fresh home: the
// import until saved with the window's state listening, and the same with the board on
// screen until its first frame is painted. Twice the columns must cost about twice the
// time, not four times: at most three times, medians compared.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_import
#include "board/board_view.h"
#include "import_until_run_ends.h"
#include "mainwindow/column_setup.h"
#include "mainwindow/content_view_state.h"
#include "model/process_time_zone.h"
#include "services/keychain_credential_store.h"
#include "store/model_context.h"
#include "support/memory_credential_store.h"
#include "support/quiet_import_state.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "timing_reporter.h"
#include "transfer/csv_reader.h"
#include "transfer/csv_writer.h"
#include "transfer/import_columns.h"
#include "transfer/library_import.h"
#include "transfer/packaged_columns.h"
#include "widget_benchmark.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 10000;
constexpr int kOtherGames = 10000;
constexpr int kTitleListLines = 10000;

struct Fixture
{
    TempDir dir;
    QString package;
    QList<CSVGameItem> rows;
    QString titleList;
    // The longest hold of the window over every run into a library of that many games.
    std::map<int, double> longestHoldMs;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// A saved library of the five lists and 10,000 games that none of the rows duplicates.
struct Library
{
    Library()
    {
        context = ModelContext::open(dir.filePath(QStringLiteral("default.store"))).context;
        QList<BoardColumn*> columns;
        for (const char* name : {"Backlog", "Playing", "Completed", "Abandoned", "Wishlist"}) {
            columns << new BoardColumn(QString::fromLatin1(name), columns.size(), QStringLiteral("#5E5CE6"));
            context->insert(columns.last());
        }
        for (int i = 0; i < kOtherGames; ++i) {
            Game::Init init;
            init.title = QStringLiteral("Other Game %1").arg(i);
            init.rawgID = 10'000'000 + i;
            init.coverURL = QStringLiteral("https://images.example.com/other/%1.jpg").arg(i);
            init.dateAdded = QDateTime::currentDateTime();
            init.order = i / 5;
            init.column = columns[i % 5];
            context->insert(new Game(init));
        }
        context->processPendingChanges();
        context->save();
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
};

// The longest the event loop went without a turn while the watch lived: a timer asks for
// a turn every millisecond, and the gaps between its calls are the holds of the UI thread.
class LoopGapWatch
{
public:
    LoopGapWatch()
    {
        m_ticks.setInterval(1);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_longestNs = std::max(m_longestNs, m_sinceTick.nsecsElapsed());
            m_sinceTick.start();
        });
        m_sinceTick.start();
        m_ticks.start();
    }

    double longestMs() const { return double(m_longestNs) / 1e6; }

private:
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    qint64 m_longestNs = 0;
};

void verify(benchmark::State& state, const ModelContext& context)
{
    if (context.games().size() != kRows + kOtherGames || context.hasUnsavedChanges())
        state.SkipWithError("games lost or not saved");
}

template <class State>
void importIntoLibrary(benchmark::State& state)
{
    MemoryCredentialStore credentials;
    const ServiceEnvironment services(credentials);
    for (auto _ : state) {
        state.PauseTiming();
        Library library;
        {
            State windowState(library.context.get());
            LibraryImport importer(*library.context, windowState, services, library.dir.filePath(QStringLiteral("Documents")));
            state.ResumeTiming();

            importUntilRunEnds(importer, fixture().package);
            library.context->processPendingChanges(); // the window hears of the new games
            library.context->save();

            state.PauseTiming();
            verify(state, *library.context);
        }
        library.context.reset();
        state.ResumeTiming();
    }
}

void BM_ImportAlone(benchmark::State& state)
{
    importIntoLibrary<QuietImportState>(state);
}

void BM_ImportWithWindowStateListening(benchmark::State& state)
{
    importIntoLibrary<ContentViewState>(state);
}

// The title list into a library of `state.range(0)` games: read, checked for duplicates,
// every row looked up without a key, until the last row is saved.
void BM_TitleListWithoutKeys(benchmark::State& state)
{
    const int libraryGames = int(state.range(0));
    KeychainCredentialStore credentials(QStringLiteral("com.brindlemoor.apikeys.benchmark"));
    const ServiceEnvironment services(credentials);
    double longestHoldMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir dir;
        const QString store = dir.filePath(QStringLiteral("default.store"));
        // Written and closed first, as a library the window opens: no checkpoint of its
        // making falls into the import.
        openSampleLibrary(store, libraryGames).reset();
        std::unique_ptr<ModelContext> context = ModelContext::open(store).context;
        {
            ContentViewState windowState(context.get());
            windowState.recomputeFilterCaches(); // the window is open
            LibraryImport importer(*context, windowState, services, dir.filePath(QStringLiteral("Documents")));
            state.ResumeTiming();

            {
                const LoopGapWatch holds;
                importUntilRunEnds(importer, fixture().titleList);
                longestHoldMs = std::max(longestHoldMs, holds.longestMs());
            }
            context->processPendingChanges();
            context->save();

            state.PauseTiming();
            if (context->games().size() != libraryGames + kTitleListLines || context->hasUnsavedChanges())
                state.SkipWithError("games lost or not saved");
        }
        context.reset();
        state.ResumeTiming();
    }
    state.counters["longest_hold_ms"] = longestHoldMs;
    double& longestOfAllRuns = fixture().longestHoldMs[libraryGames];
    longestOfAllRuns = std::max(longestOfAllRuns, longestHoldMs);
}

// The same games made from the parsed rows and inserted directly, then saved.
void BM_FloorInsertSameGames(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Library library;
        state.ResumeTiming();

        ModelContext& context = *library.context;
        for (const CSVGameItem& row : fixture().rows) {
            Game::Init init;
            init.rawgID = row.rawgID;
            init.title = row.title;
            init.coverURL = row.coverURL.value_or(QString());
            init.verticalCoverURL = row.verticalCoverURL;
            init.personalNotes = row.personalNotes.value_or(QString());
            init.aboutGame = row.aboutGame.value_or(QString());
            init.metascore = row.metascore;
            init.platforms = row.platform;
            init.genres = row.genres.value_or(QString());
            init.developer = row.developer.value_or(QString());
            init.publisher = row.publisher.value_or(QString());
            init.myRating = row.myRating.value_or(0);
            init.dateAdded = row.dateAdded.value_or(QDateTime());
            init.releaseDate = row.releaseDate;
            init.timeToBeat = row.timeToBeat;
            init.purchasePrice = row.purchasePrice;
            init.column = findOrCreateColumn(context, row.list, row.listCategory);
            init.order = init.column->endOrder();
            context.insert(new Game(init));
        }
        context.processPendingChanges();
        context.save();

        state.PauseTiming();
        verify(state, context);
        library.context.reset();
        state.ResumeTiming();
    }
}

// A package of `count` distinct empty columns, written once per count.
QString columnsPackage(int count)
{
    static std::map<int, QString> packages;
    QString& package = packages[count];
    if (package.isEmpty()) {
        QList<PackagedColumn> columns;
        for (int i = 0; i < count; ++i)
            columns << PackagedColumn{QStringLiteral("Column %1").arg(i), QStringLiteral("#3A7BFF"),
                                      QStringLiteral("Backlog / Unplayed"), i, i % 7 == 0, QStringLiteral("Custom Order")};
        const QString folder = QStringLiteral("Columns-%1.brindlebackup").arg(count);
        fixture().dir.write(folder + QStringLiteral("/columns.json"), encodePackagedColumns(columns));
        package = QFileInfo(fixture().dir.write(folder + QStringLiteral("/board.csv"), csvHeaderLine().toUtf8())).path();
    }
    return package;
}

// The package restored into a fresh home of the starter columns, with the window's state
// listening; with the board on screen (range(1)), until the board's first frame is painted.
void BM_RestoreColumns(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool withBoard = state.range(1) != 0;
    state.SetLabel(withBoard ? "import and first board frame" : "import");
    const QString package = columnsPackage(count);
    MemoryCredentialStore credentials;
    const ServiceEnvironment services(credentials);
    for (auto _ : state) {
        state.PauseTiming();
        TempDir dir;
        auto context = ModelContext::open(dir.filePath(QStringLiteral("default.store"))).context;
        ensureDefaultColumns(*context);
        context->processPendingChanges();
        {
            ContentViewState windowState(context.get());
            std::unique_ptr<BoardView> board;
            if (withBoard) {
                board = std::make_unique<BoardView>(windowState);
                board->resize(1366, 768);
                board->show();
                QCoreApplication::processEvents();
            }
            LibraryImport importer(*context, windowState, services, dir.filePath(QStringLiteral("Documents")));
            state.ResumeTiming();

            QCoro::waitFor(importer.importBackupOrCSV(package));
            context->processPendingChanges(); // the window hears of the new columns
            if (board) {
                QCoreApplication::processEvents();
                board->repaint();
            }
            context->save();

            state.PauseTiming();
            if (context->columns().size() < count || context->hasUnsavedChanges())
                state.SkipWithError("columns lost or not saved");
        }
        context.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FloorInsertSameGames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportWithWindowStateListening)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_TitleListWithoutKeys)->Arg(0)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RestoreColumns)
    ->ArgsProduct({{2500, 5000, 10000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    prepareWidgetBenchmark();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // The package: an export's table of the sample library, every game with a cover.
    {
        TempDir source;
        auto context = openSampleLibrary(source.filePath(QStringLiteral("default.store")), kRows);
        const QString csv = generateCSV(context->columns());
        fixture().package = fixture().dir.write(QStringLiteral("Library.brindlebackup/board.csv"), csv.toUtf8());
        fixture().package = QFileInfo(fixture().package).path();
        QDir().mkpath(fixture().package + QStringLiteral("/Media"));
        fixture().rows = readImportText(csv).rows;

        QString titles;
        for (int i = 0; i < kTitleListLines; ++i)
            titles += QStringLiteral("Listed Title %1\n").arg(i);
        fixture().titleList = fixture().dir.write(QStringLiteral("Titles.txt"), titles.toUtf8());
    }

    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.time("BM_FloorInsertSameGames");
    std::printf("\n%d rows into a library of %d other games, until saved (medians; target 2000 ms each):\n", kRows, kOtherGames);
    std::vector<double> imports;
    for (const char* name : {"BM_ImportAlone", "BM_ImportWithWindowStateListening"}) {
        const double time = reporter.time(name);
        imports.push_back(time);
        std::printf("  %-36s %8.1f ms   floor %8.1f ms   ratio %.2fx\n", name, time, floor, time / floor);
    }
    std::printf("  %s\n", verdict(imports, std::all_of(imports.begin(), imports.end(), [](double ms) { return ms <= 2000; })));
    std::printf("\n%d listed titles without keys, until saved (medians; target 3000 ms each; the longest hold of the "
                "window, target at most 100 ms at 40,000 games):\n",
                kTitleListLines);
    std::vector<double> listings;
    for (int games : {0, 40000}) {
        const double time = reporter.time("BM_TitleListWithoutKeys", games);
        listings.push_back(time);
        const auto hold = fixture().longestHoldMs.find(games);
        std::printf("  into a library of %5d games        %8.1f ms   longest hold %6.1f ms\n", games, time,
                    hold == fixture().longestHoldMs.end() ? NotRun : hold->second);
    }
    const auto hold = fixture().longestHoldMs.find(40000);
    const double longestHold = hold == fixture().longestHoldMs.end() ? NotRun : hold->second;
    const bool listed =
        std::all_of(listings.begin(), listings.end(), [](double ms) { return ms <= 3000; }) && longestHold <= 100;
    listings.push_back(longestHold);
    std::printf("  %s\n", verdict(listings, listed));
    std::printf("\na package of empty columns restored into a fresh home (medians; twice the columns at most three "
                "times the time):\n");
    bool linear = true;
    std::vector<double> restores;
    for (const int withBoard : {0, 1}) {
        std::printf("  %-30s", withBoard ? "import and first board frame" : "import");
        for (const int count : {2500, 5000, 10000, 20000}) {
            const double time = reporter.time("BM_RestoreColumns/" + std::to_string(count) + "/" + std::to_string(withBoard));
            std::printf("  %d: %.0f ms", count, time);
            if (count != 2500) {
                const double previous = restores.back();
                linear = linear && time <= 3 * previous;
                std::printf(" (%.2fx)", time / previous);
            }
            restores.push_back(time);
        }
        std::printf("\n");
    }
    std::printf("  %s\n", verdict(restores, linear));
    benchmark::Shutdown();
    return 0;
}
