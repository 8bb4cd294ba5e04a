// The filter-cache rebuild over a large library (no filter, each filter, a search) and
// the card order of a large column (each sort option, with and without a filter).
// Target: 20 ms or less each on a 2-core machine. Run: ./build/bench/bench_filters
#include "mainwindow/card_order.h"
#include "mainwindow/filter_caches.h"
#include "mainwindow/filter_index.h"
#include "model/process_time_zone.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kGames = 40000;
constexpr int kColumnGames = 10000;

struct Fixture
{
    std::unique_ptr<ModelContext> context;
    // Kept up to date by the window as the library changes.
    FilterIndex index;
    BoardColumn* bigColumn = nullptr;
};

Fixture& fixture()
{
    static Fixture fixture;
    return fixture;
}

// The sample library's dates end on 1 January 2024; a week later some games are recent.
const QDateTime kNow(QDate(2024, 1, 8), QTime(12, 0));

struct FilterCase
{
    const char* label;
    std::optional<SmartFilter> filter;
    const char* search;
};

const std::vector<FilterCase>& filterCases()
{
    static const std::vector<FilterCase> cases{
        {"none", std::nullopt, ""},
        {"all", SmartFilter::Kind::All, ""},
        {"platform", SmartFilter::platform(QStringLiteral("PlayStation 4")), ""},
        {"genre", SmartFilter::genre(QStringLiteral("RPG")), ""},
        {"favorites", SmartFilter::Kind::Favorites, ""},
        {"recentlyAdded", SmartFilter::Kind::RecentlyAdded, ""},
        {"duplicates", SmartFilter::Kind::Duplicates, ""},
        {"missingCover", SmartFilter::Kind::MissingCover, ""},
        {"missingScore", SmartFilter::Kind::MissingScore, ""},
        {"missingDate", SmartFilter::Kind::MissingDate, ""},
        {"missingPlaytime", SmartFilter::Kind::MissingPlaytime, ""},
        {"unrated", SmartFilter::Kind::Unrated, ""},
        {"search 'shadow'", SmartFilter::Kind::All, "shadow"},
        {"search 'zzz' (no match)", SmartFilter::Kind::All, "zzz"},
        {"search 'rpg' + favorites", SmartFilter::Kind::Favorites, "rpg"},
    };
    return cases;
}

void BM_RebuildFilterCaches(benchmark::State& state)
{
    const FilterCase& c = filterCases().at(size_t(state.range(0)));
    state.SetLabel(c.label);
    const QString search = QString::fromLatin1(c.search);
    qsizetype matched = 0;
    for (auto _ : state) {
        const FilterCaches caches = computeFilterCaches(fixture().index, search, c.filter, kNow);
        matched = caches.matchedGames.size();
        benchmark::DoNotOptimize(matched);
    }
    state.counters["matched"] = double(matched);
}

// Once when the window opens; later changes update single rows.
void BM_BuildFilterIndex(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FilterIndex(fixture().context->games()));
}

void BM_CardOrder(benchmark::State& state)
{
    const SortOption option = allSortOptions().at(size_t(state.range(0)));
    const bool filtered = state.range(1) != 0;
    BoardColumn& column = *fixture().bigColumn;
    column.setSortOption(option);
    // Without a filter every game matches; the filter "favorites" matches about a third.
    const QSet<QUuid> matched =
        computeFilterCaches(fixture().index, QString(),
                            filtered ? std::optional<SmartFilter>(SmartFilter::Kind::Favorites) : std::nullopt, kNow)
            .matchedGames;
    state.SetLabel(QStringLiteral("%1, %2").arg(rawValue(option), filtered ? "favorites" : "no filter").toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(orderedColumnGames(column, matched));
    state.counters["games"] = double(column.games().size());
}

BENCHMARK(BM_RebuildFilterCaches)->DenseRange(0, 14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFilterIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardOrder)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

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
    // One column of exactly this many games, taken from across the library.
    f.bigColumn = new BoardColumn(QStringLiteral("Big"), 5, QStringLiteral("#FFFFFF"));
    f.context->insert(f.bigColumn);
    const QList<Game*> games = f.context->games();
    for (int i = 0; i < kColumnGames; ++i)
        games[i * (kGames / kColumnGames)]->setColumn(f.bigColumn);
    f.context->processPendingChanges();
    // Loaded again, as the window finds the library: texts that repeat share one string.
    f.context.reset();
    f.context = ModelContext::open(dir.filePath(QStringLiteral("default.store"))).context;
    if (!f.context)
        return 1;
    for (BoardColumn* column : f.context->columns()) {
        if (column->name() == QLatin1String("Big"))
            f.bigColumn = column;
    }
    f.index = FilterIndex(f.context->games());

    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Every case of both, each within the target.
    std::vector<double> rebuilds, orders;
    for (size_t i = 0; i < filterCases().size(); ++i)
        rebuilds.push_back(reporter.time("BM_RebuildFilterCaches", int(i)));
    for (size_t option = 0; option < allSortOptions().size(); ++option) {
        for (const int filtered : {0, 1})
            orders.push_back(reporter.time("BM_CardOrder/" + std::to_string(option) + "/" + std::to_string(filtered)));
    }
    const double slowestRebuild = *std::max_element(rebuilds.begin(), rebuilds.end());
    const double slowestOrder = *std::max_element(orders.begin(), orders.end());
    std::vector<double> figures = rebuilds;
    figures.insert(figures.end(), orders.begin(), orders.end());
    const bool met = std::all_of(figures.begin(), figures.end(), [](double ms) { return ms <= 20; });
    std::printf("\nthe slowest filter-cache rebuild, %d games: %.2f ms; the slowest card order, %d games: %.2f ms "
                "(target 20 ms or less each): %s\n",
                kGames, slowestRebuild, kColumnGames, slowestOrder, verdict(figures, met));
    benchmark::Shutdown();
    f.context.reset();
    return 0;
}
