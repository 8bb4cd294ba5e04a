// An exported table of 10,000 games imported into a library of 10,000 other games: read,
// checked for duplicates and run into the store until saved, once with no one listening
// and once with the main window's state listening, beside the floor (the same games
// inserted directly and saved). Every row has a cover, so nothing is looked up; there are
// no service credentials. Run: ./build/bench/bench_import
#include "mainwindow/content_view_state.h"
#include "model/process_time_zone.h"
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

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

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

BENCHMARK(BM_FloorInsertSameGames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportWithWindowStateListening)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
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
    benchmark::Shutdown();
    return 0;
}
