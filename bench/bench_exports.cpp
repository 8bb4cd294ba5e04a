// The collection poster's figures on 1,000 and 10,000 games in five columns (the sample
// library: realistic genre and platform texts, awkward values included): taking the
// export snapshot from the records, and counting the statistics from it.
// Run: ./build/bench/bench_exports
#include "exports/export_snapshot.h"
#include "exports/poster_statistics.h"
#include "model/process_time_zone.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"

#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr double kTargetMs = 50;

// A sample library written to a store and opened again, so the records are the ones a
// running application loads.
struct Library
{
    TempDir dir;
    std::unique_ptr<ModelContext> context;
    ExportSnapshot snapshot;
};

std::map<int, std::unique_ptr<Library>>& libraries()
{
    static std::map<int, std::unique_ptr<Library>> all;
    return all;
}

void buildLibrary(int gameCount)
{
    auto library = std::make_unique<Library>();
    const QString path = library->dir.filePath(QStringLiteral("default.store"));
    openSampleLibrary(path, gameCount)->save();
    library->context = ModelContext::open(path).context;
    library->snapshot = takeExportSnapshot(library->context->columns());
    libraries()[gameCount] = std::move(library);
}

const Library& libraryOf(const benchmark::State& state)
{
    return *libraries().at(int(state.range(0)));
}

void registerBenchmarks()
{
    benchmark::RegisterBenchmark("snapshot", [](benchmark::State& state) {
        const Library& library = libraryOf(state);
        for (auto _ : state)
            benchmark::DoNotOptimize(takeExportSnapshot(library.context->columns()));
    })->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("statistics", [](benchmark::State& state) {
        const Library& library = libraryOf(state);
        for (auto _ : state)
            benchmark::DoNotOptimize(computePosterStatistics(library.snapshot));
    })->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("snapshot and statistics", [](benchmark::State& state) {
        const Library& library = libraryOf(state);
        for (auto _ : state)
            benchmark::DoNotOptimize(computePosterStatistics(takeExportSnapshot(library.context->columns())));
    })->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
}

void printSummary(const TimingReporter& r)
{
    std::printf("\n%-26s %10s %10s\n", "poster figures (ms)", "1,000", "10,000");
    for (const char* name : {"snapshot", "statistics", "snapshot and statistics"})
        std::printf("%-26s %10.3f %10.3f\n", name, r.time(name, kSmall), r.time(name, kLarge));
    const double large = r.time("statistics", kLarge);
    std::printf("\nPosterStatistics, 10,000 games: %.1f ms (target at most %.0f ms): %s\n", large, kTargetMs,
                large > 0 && large <= kTargetMs ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    buildLibrary(kSmall);
    buildLibrary(kLarge);

    benchmark::Initialize(&argc, argv);
    registerBenchmarks();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
