// Opening a large library and saving a bulk change, each set beside the time plain
// SQLite needs for the same rows (the floor). Run: ./build/bench/bench_store
#include "model/process_time_zone.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>


namespace {

// The number of games in the sample library that main writes, and the count printed in the
// summary.
constexpr int kGames = 40000;
// The number of rows changed in each round by both update benchmarks, so the measured save and its
// floor touch the same number of games.
constexpr int kChanged = 1000;

// A function-local static, so main can set the path before any benchmark runs and every benchmark
// reads the same one.
QString& storePath()
{
    static QString path;
    return path;
}

// Opens the store with plain SQLite and no object layer; the result code is not checked, and the
// caller closes the handle.
sqlite3* openRaw()
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(storePath()).constData(), &db);
    return db;
}

// Reads every cell of every row, as the loader must, without building any objects.
void BM_FloorReadAllRows(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = openRaw();
        for (const char* sql : {"SELECT * FROM BoardColumn ORDER BY key", "SELECT * FROM Game ORDER BY key"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            const int columns = sqlite3_column_count(stmt);
            size_t bytes = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < columns; ++c) {
                    // Asking for the blob before its byte count makes SQLite produce each cell's
                    // bytes, and DoNotOptimize keeps the read from being dropped.
                    benchmark::DoNotOptimize(sqlite3_column_blob(stmt, c));
                    bytes += size_t(sqlite3_column_bytes(stmt, c));
                }
            benchmark::DoNotOptimize(bytes);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
    }
}

void BM_OpenAndLoadEveryRecord(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration opens the store afresh, so the time covers opening and loading every
        // record.
        auto result = ModelContext::open(storePath());
        if (!result.context)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(result.context->games().size());
    }
}

// The same rows changed in one transaction with one statement prepared once.
void BM_FloorUpdateRowsInOneTransaction(benchmark::State& state)
{
    sqlite3* db = openRaw();
    // With synchronous FULL, every COMMIT waits for the disk, so the floor pays for durable
    // commits.
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // round keeps rising across iterations, so a row's rating changes on each pass; for example,
    // round 101 writes 0 and round 102 writes 1.
    int round = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "UPDATE Game SET myRating = ? WHERE key = ?", -1, &stmt, nullptr);
        sqlite3_stmt* keys = nullptr;
        sqlite3_prepare_v2(db, "SELECT key FROM Game ORDER BY key LIMIT ?", -1, &keys, nullptr);
        // Only the first kChanged keys in key order are updated.
        sqlite3_bind_int(keys, 1, kChanged);
        while (sqlite3_step(keys) == SQLITE_ROW) {
            sqlite3_bind_int(stmt, 1, ++round % 101);
            sqlite3_bind_int64(stmt, 2, sqlite3_column_int64(keys, 0));
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(keys);
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

void BM_SaveOneChangeToEachOfManyGames(benchmark::State& state)
{
    // The store is opened once, outside the loop, so only the saves are timed.
    auto result = ModelContext::open(storePath());
    ModelContext& context = *result.context;
    int round = 0;
    for (auto _ : state) {
        // The ratings are set with timing paused. Because (round + i) % 101 differs from the
        // previous round's value, each save carries kChanged real changes.
        state.PauseTiming();
        ++round;
        for (int i = 0; i < kChanged; ++i)
            context.games().at(i)->setMyRating((round + i) % 101);
        state.ResumeTiming();
        if (!context.save())
            state.SkipWithError("save failed");
    }
}

// Each benchmark runs for at least 2 seconds and is reported in milliseconds.
BENCHMARK(BM_FloorReadAllRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenAndLoadEveryRecord)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FloorUpdateRowsInOneTransaction)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveOneChangeToEachOfManyGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);


} // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    TempDir dir;
    // The TempDir lives until main returns, so the store file stays in place for every benchmark.
    storePath() = dir.filePath(QStringLiteral("default.store"));
    // Written and closed here; each benchmark opens the store afresh.
    openSampleLibrary(storePath(), kGames);

    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A line is printed only when both times are above zero, so a benchmark that reports no time
    // leaves its pair out of the summary.
    auto ratio = [&](const char* measured, const char* floor) {
        const double a = reporter.time(measured), b = reporter.time(floor);
        if (a > 0 && b > 0)
            std::printf("%-40s %8.2f ms  floor %8.2f ms  ratio %.2fx\n", measured, a, b, a / b);
    };
    std::printf("\n%d games in 5 columns; %d games changed per save\n", kGames, kChanged);
    ratio("BM_OpenAndLoadEveryRecord", "BM_FloorReadAllRows");
    ratio("BM_SaveOneChangeToEachOfManyGames", "BM_FloorUpdateRowsInOneTransaction");
    benchmark::Shutdown();
    return 0;
}
