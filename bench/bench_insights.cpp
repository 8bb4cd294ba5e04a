// A calculation of the insights figures on 5,000 and 40,000 games, step by step, each
// beside a plain pass that reads the same fields (the floor), and the two Top 100 sorts.
// Targets: a calculation on 40,000 games in at most 200 ms, and at most ten times the
// one on 5,000.
// Run: ./build/bench/bench_insights
#include "insights/archetype_profile.h"
#include "insights/insights_figures.h"
#include "insights/insights_view_model.h"
#include "insights/leaderboard_order.h"
#include "model/process_time_zone.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"

#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// The two library sizes. Each benchmark's argument is one of them, and libraryOf looks the library
// up by that value, so every argument must name a size that main built.
constexpr int kSmall = 5000;
constexpr int kLarge = 40000;

// A sample library written to a store and opened again, so the records are the ones a
// running application loads.
struct Library
{
    // Declared first, so it is destroyed last: members go in reverse order, so the context is
    // closed before its folder is removed.
    TempDir dir;
    std::unique_ptr<ModelContext> context;
    QList<BoardColumn*> columns;
    QList<Game*> games; // in the order a calculation reads them
    // Read once, while the library is built, so the steps that take facts time only their own work
    // and not the reading of games.
    std::vector<GameFacts> facts;
    // Taken from countPlatforms over the facts; the money step takes it as input.
    std::vector<QString> firstPlatforms;
};

// Keyed by game count. As a function-local static, the map exists before the first build and
// outlives every benchmark run.
std::map<int, std::unique_ptr<Library>>& libraries()
{
    static std::map<int, std::unique_ptr<Library>> all;
    return all;
}

// Each field is derived from the one before it: columns, their games, those games' facts, then the
// platforms. Building the same count twice replaces the earlier library.
void buildLibrary(int gameCount)
{
    auto library = std::make_unique<Library>();
    const QString path = library->dir.filePath(QStringLiteral("default.store"));
    openSampleLibrary(path, gameCount)->save();
    library->context = ModelContext::open(path).context;
    library->columns = library->context->columns();
    library->games = gamesOfColumns(library->columns);
    library->facts = readGameFacts(library->games);
    library->firstPlatforms = countPlatforms(library->facts).firstPlatforms;
    libraries()[gameCount] = std::move(library);
}

// map::at throws std::out_of_range when the argument names a size that was never built.
const Library& libraryOf(const benchmark::State& state) { return *libraries().at(int(state.range(0))); }

// Plain passes that read the fields a step reads, doing nothing with them but add them
// up; a text is read character by character.
double readText(const QString& text)
{
    // Adds the UTF-16 code units, so every character of the text is read. For example, "ab" gives
    // 97 + 98 = 195.
    double sum = 0;
    for (QChar c : text)
        sum += c.unicode();
    return sum;
}

double readColumns(const Library& l)
{
    // Adds the low bit of each game pointer. This walks every column's list of games without
    // reading any field of a game, just as gamesOfColumns does.
    double sum = 0;
    for (const BoardColumn* column : l.columns)
        for (const Game* game : column->games())
            sum += double(quintptr(game) & 1);
    return sum;
}

double readGameFields(const Library& l)
{
    double sum = 0;
    for (const Game* game : l.games) {
        sum += readText(game->genres()) + readText(game->platforms());
        sum += game->timeToBeat().value_or(0) + double(game->myRating()) + double(game->metascore().value_or(0));
        sum += (game->releaseDate() ? 1 : 0) + game->purchasePrice().value_or(0);
        // A game without a column adds nothing for its category.
        if (const BoardColumn* column = game->column())
            sum += double(column->categoryRaw().value_or(QString()).size());
    }
    return sum;
}

template <class Read>
double readFacts(const Library& l, Read read)
{
    double sum = 0;
    for (const GameFacts& f : l.facts)
        sum += read(f);
    return sum;
}

double readGenres(const Library& l)
{
    return readFacts(l, [](const GameFacts& f) { return readText(f.genres); });
}

// The name is joined to "step:" and "floor:" to name the benchmarks, and printSummary looks the
// times up by the same strings. Its leading spaces indent the sub-steps in the summary table.
struct Step
{
    const char* name;
    std::function<void(const Library&)> work;
    std::function<double(const Library&)> floor;
};

const std::vector<Step>& steps()
{
    // The whole calculation comes first. The cold benchmark and the summary take it as
    // steps().front(), so it must stay in that place.
    static const std::vector<Step> all{
        {"calculate",
         [](const Library& l) {
             InsightsViewModel model;
             model.calculate(l.columns);
             // Reading one result keeps the compiler from removing the calculation as unused.
             benchmark::DoNotOptimize(model.totalValue());
         },
         [](const Library& l) { return readColumns(l) + readGameFields(l); }},
        {"  games", [](const Library& l) { benchmark::DoNotOptimize(gamesOfColumns(l.columns)); }, readColumns},
        {"  facts", [](const Library& l) { benchmark::DoNotOptimize(readGameFacts(l.games)); }, readGameFields},
        {"  genres", [](const Library& l) { benchmark::DoNotOptimize(countGenres(l.facts)); }, readGenres},
        {"  platforms", [](const Library& l) { benchmark::DoNotOptimize(countPlatforms(l.facts)); },
         [](const Library& l) { return readFacts(l, [](const GameFacts& f) { return readText(f.platforms); }); }},
        {"  lengths", [](const Library& l) { benchmark::DoNotOptimize(countLengths(l.facts)); },
         [](const Library& l) { return readFacts(l, [](const GameFacts& f) { return f.timeToBeat.value_or(0); }); }},
        {"  timeline", [](const Library& l) { benchmark::DoNotOptimize(buildTimeline(l.games, l.facts)); },
         [](const Library& l) {
             return readFacts(l, [](const GameFacts& f) { return double(f.releaseKey.value_or(0)); });
         }},
        {"  play and ratings", [](const Library& l) { benchmark::DoNotOptimize(playFigures(l.facts)); },
         [](const Library& l) {
             return readFacts(l, [](const GameFacts& f) {
                 return f.timeToBeat.value_or(0) + double(f.myRating) + double(f.metascore.value_or(0));
             });
         }},
        {"  archetype", [](const Library& l) { benchmark::DoNotOptimize(makeArchetypeProfile(l.facts)); }, readGenres},
        {"  money", [](const Library& l) { benchmark::DoNotOptimize(moneyFigures(l.facts, l.firstPlatforms)); },
         [](const Library& l) {
             return readFacts(l, [](const GameFacts& f) {
                 return f.collectionValue + f.timeToBeat.value_or(0) + double(f.category);
             });
         }},
    };
    return all;
}

// The lists the Top 100 tab hands to the sorts: rated games, and games with a critic score.
QList<Game*> rankedInput(const Library& l, bool byMetascore)
{
    // A missing critic score counts as 0 and leaves the game out. For example, metascores {80,
    // none, 0} keep only the first game.
    QList<Game*> games;
    for (Game* game : l.games)
        if (byMetascore ? game->metascore().value_or(0) > 0 : game->myRating() > 0)
            games.append(game);
    return games;
}

// A calculation runs once when the sheet opens, on records nothing has read lately; the
// loops above run it over and over, so a small library answers from the caches. Writing
// over a buffer far larger than any cache before each run measures the first-time case.
void evictCaches()
{
    // 512 << 20 is 536,870,912 bytes. The buffer is made once, on the first call, so its
    // allocation falls inside the paused part of only the first run.
    static std::vector<char> buffer(size_t(512) << 20);
    static char round = 0;
    // The value changes on each call, so each pass stores a new value instead of the one already
    // there.
    ++round;
    // Writing every 64th byte touches the whole buffer at a fraction of the cost of writing every
    // byte.
    for (size_t i = 0; i < buffer.size(); i += 64)
        buffer[i] = round;
    // Makes the writes count as observed, so they are not dropped as dead stores.
    benchmark::ClobberMemory();
}

void registerBenchmarks()
{
    // The eviction runs with the timer paused, so only the calculation itself is timed. The run is
    // fixed at 30 iterations, because each eviction writes the full buffer.
    benchmark::RegisterBenchmark("cold:calculate", [](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
            steps().front().work(libraryOf(state));
        }
    })->Arg(kSmall)->Arg(kLarge)->Iterations(30)->Unit(benchmark::kMillisecond);
    for (const Step& step : steps()) {
        // Capturing by reference is valid because steps() returns a static vector that lives until
        // exit.
        benchmark::RegisterBenchmark(("step:" + std::string(step.name)).c_str(), [&step](benchmark::State& state) {
            for (auto _ : state)
                step.work(libraryOf(state));
        })->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
        // Registered only for the large library, because the summary reads floors only at kLarge.
        benchmark::RegisterBenchmark(("floor:" + std::string(step.name)).c_str(), [&step](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(step.floor(libraryOf(state)));
        })->Arg(kLarge)->Unit(benchmark::kMillisecond);
    }
    for (bool byMetascore : {false, true})
        benchmark::RegisterBenchmark(byMetascore ? "sort:by critic score" : "sort:by own rating",
                                     [byMetascore](benchmark::State& state) {
                                         // Built once, outside the timed loop.
                                         const QList<Game*> input = rankedInput(libraryOf(state), byMetascore);
                                         for (auto _ : state) {
                                             state.PauseTiming();
                                             // The copy shares its data with input. detach() makes
                                             // a private copy while the timer is paused, so the
                                             // sort neither copies inside the timed part nor sorts
                                             // input itself. Each run therefore starts from the
                                             // same unsorted order.
                                             QList<Game*> games = input;
                                             games.detach();
                                             state.ResumeTiming();
                                             byMetascore ? sortGamesByMetascore(games) : sortGamesByMyRating(games);
                                             benchmark::DoNotOptimize(games.constData());
                                         }
                                         // The length of the ranked list, so a sort time can be
                                         // read against how many games it ordered.
                                         state.counters["games"] = double(input.size());
                                     })
            ->Arg(kLarge)
            ->Unit(benchmark::kMillisecond);
}


void printSummary(const TimingReporter& r)
{
    std::printf("\n%-20s %12s %12s %12s %8s\n", "step (ms)", "5,000", "40,000", "floor 40k", "ratio");
    for (const Step& step : steps()) {
        const double small = r.time("step:" + std::string(step.name), kSmall);
        const double large = r.time("step:" + std::string(step.name), kLarge);
        const double floor = r.time("floor:" + std::string(step.name), kLarge);
        // The step's time over its floor at 40,000 games. For example, 12 ms against a 3 ms floor
        // prints 4.0x.
        std::printf("%-20s %12.3f %12.3f %12.3f %7.1fx\n", step.name, small, large, floor,
                    large / floor);
    }
    const double small = r.time("step:calculate", kSmall), large = r.time("step:calculate", kLarge);
    std::printf("\ncalculate, 40,000 games: %.1f ms (target at most 200 ms): %s\n", large,
                verdict({large}, large <= 200));
    // There are eight times as many games, and the target allows up to ten times the time. For
    // example, 10 ms and 90 ms give 9.0x and pass.
    std::printf("40,000 against 5,000 games: %.1fx (target at most 10x): %s\n", large / small,
                verdict({large, small}, large / small <= 10));
    const double coldSmall = r.time("cold:calculate", kSmall), coldLarge = r.time("cold:calculate", kLarge);
    // The ratio of the two cold times is printed without a target.
    std::printf("first calculation, caches emptied: %.1f ms for 5,000 games, %.1f ms for 40,000 (%.1fx)\n", coldSmall,
                coldLarge, coldLarge / coldSmall);
    std::printf("sorts on the 40,000-game library: by own rating %.3f ms, by critic score %.3f ms\n",
                r.time("sort:by own rating", kLarge), r.time("sort:by critic score", kLarge));
}

} // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    // Both libraries are built before any benchmark is registered or run, so writing and reopening
    // the stores is never timed.
    buildLibrary(kSmall);
    buildLibrary(kLarge);

    // Takes the benchmark library's own command-line flags out of argc and argv before the
    // registration.
    benchmark::Initialize(&argc, argv);
    registerBenchmarks();
    TimingReporter reporter;
    // The reporter keeps every result, so the summary can read them after all runs have ended.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
