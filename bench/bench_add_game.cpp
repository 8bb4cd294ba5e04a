// The add-game sheet's in-library test over a large library: building the index (once
// after the library changes) and working out the trailing part of every row of one page
// of results. Targets: index 20 ms or less, rows 1 ms or less.
// Run: ./build/bench/bench_add_game
#include "model/game.h"
#include "model/process_time_zone.h"
#include "sheets/library_match_index.h"
#include "sheets/search_row_trailing.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int kGames = 40000;
constexpr int kResults = 15;

struct Fixture
{
    std::unique_ptr<ModelContext> context;
    QList<RAWGGameItem> results;
};

Fixture& fixture()
{
    static Fixture fixture;
    return fixture;
}

// One page of results: some match library games by id, some by title in other letter
// case, the rest nothing.
QList<RAWGGameItem> pageOfResults(const QList<Game*>& games)
{
    QList<RAWGGameItem> results;
    for (int i = 0; i < kResults; ++i) {
        const Game* game = games[(i * 2654) % games.size()];
        RAWGGameItem result;
        result.id = 900000 + i;
        result.name = QStringLiteral("Unknown Game %1").arg(i);
        if (i % 3 == 0 && game->rawgID())
            result.id = *game->rawgID();
        else if (i % 3 == 1)
            result.name = game->title().toUpper();
        results.append(result);
    }
    return results;
}

void BM_BuildLibraryMatchIndex(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LibraryMatchIndex(fixture().context->games()));
    state.counters["games"] = double(fixture().context->games().size());
}

void BM_TrailingPartsOfAPage(benchmark::State& state)
{
    const LibraryMatchIndex index(fixture().context->games());
    const QSet<qint64> added{fixture().results.first().id};
    int badges = 0;
    for (auto _ : state) {
        badges = 0;
        for (const RAWGGameItem& result : fixture().results)
            badges += searchRowTrailing(result, added, index, std::nullopt).kind == SearchRowTrailing::Kind::InLibrary;
        benchmark::DoNotOptimize(badges);
    }
    state.counters["rows"] = kResults;
    state.counters["badges"] = badges;
}

BENCHMARK(BM_BuildLibraryMatchIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrailingPartsOfAPage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    TempDir dir;
    Fixture& f = fixture();
    f.context = openSampleLibrary(dir.filePath(QStringLiteral("default.store")), kGames);
    if (!f.context)
        return 1;
    f.context->processPendingChanges();
    f.results = pageOfResults(f.context->games());

    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double index = reporter.time("BM_BuildLibraryMatchIndex");
    const double rows = reporter.time("BM_TrailingPartsOfAPage") / 1000;
    std::printf("\nthe index of %d games built in %.2f ms (target 20 ms or less): %s\n", kGames, index,
                verdict({index}, index <= 20));
    std::printf("the trailing parts of a page of %d rows in %.3f ms (target 1 ms or less): %s\n", kResults, rows,
                verdict({rows}, rows <= 1));
    benchmark::Shutdown();
    f.context.reset();
    return 0;
}
