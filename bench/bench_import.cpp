// An exported table of 10,000 games imported into a library of 10,000 other games: read,
// checked for duplicates and run into the store until saved, once with no one listening
// and once with the main window's state listening, beside the floor (the same games
// inserted directly and saved). Every row has a cover, so nothing is looked up; there are
// no service credentials.
//
// And a backup package of thousands of empty columns restored into a fresh home: the
// import until saved with the window's state listening, and the same with the board on
// screen until its first frame is painted. Twice the columns must cost about twice the
// time, not four times.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_import
#include "board/board_view.h"
#include "mainwindow/column_setup.h"
#include "mainwindow/content_view_state.h"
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
#include <QFile>

#include <map>
#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kOtherGames = 10000;

struct Fixture
{
    TempDir dir;
    QString package;
    QList<CSVGameItem> rows;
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

            QCoro::waitFor(importer.importBackupOrCSV(fixture().package));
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
            init.order = init.column->games().size();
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
        fixture().rows = processImportText(csv);
    }

    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.time("BM_FloorInsertSameGames");
    std::printf("\n%d rows into a library of %d other games, until saved (medians; target 2000 ms each):\n", kRows, kOtherGames);
    for (const char* name : {"BM_ImportAlone", "BM_ImportWithWindowStateListening"}) {
        const double time = reporter.time(name);
        if (time > 0 && floor > 0)
            std::printf("  %-36s %8.1f ms   floor %8.1f ms   ratio %.2fx\n", name, time, floor, time / floor);
    }
    std::printf("\na package of empty columns restored into a fresh home (medians; twice the columns should take "
                "about twice the time):\n");
    for (const int withBoard : {0, 1}) {
        std::printf("  %-30s", withBoard ? "import and first board frame" : "import");
        double previous = 0;
        for (const int count : {2500, 5000, 10000, 20000}) {
            const double time = reporter.time("BM_RestoreColumns/" + std::to_string(count) + "/" + std::to_string(withBoard));
            if (time <= 0)
                continue;
            std::printf("  %d: %.0f ms", count, time);
            if (previous > 0)
                std::printf(" (%.2fx)", time / previous);
            previous = time;
        }
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
