// The board and the poster grid over a library of 40,000 games in five columns, one of
// them with 10,000 (sorted by name): from the loaded library to the first painted board, a
// search that matches half the games (every column re-sorted and repainted), and scrolling
// the big column by a screen; from the loaded library to the first painted poster grid
// (every game sorted by title), and scrolling the grid by a screen. Targets on a 2-core
// machine: first paint of either at most 250 ms, search at most 50 ms. Covers are local
// pictures, so nothing goes to the network.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_board
#include "board/board_column_view.h"
#include "board/board_view.h"
#include "board/card_list_view.h"
#include "board/game_collection_view.h"
#include "mainwindow/content_view_state.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "widget_benchmark.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <QTest>

#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr int kGames = 40000;
constexpr int kBigColumnGames = 10000;
constexpr int kCovers = 64;
const QSize kWindow(1280, 900);

struct Fixture
{
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ModelContext> context;
};

Fixture& fixture()
{
    static Fixture fixture;
    return fixture;
}

// Five columns: the first with 10,000 games sorted by name, the others 7,500 each in
// their own order. Half the titles start with "Half", the other half with "Other", and
// every cover is one of a few local pictures.
void buildLibrary()
{
    Fixture& f = fixture();
    f.dir = std::make_unique<TempDir>();
    f.context = openSampleLibrary(f.dir->filePath(QStringLiteral("default.store")),
                                  {.gameCount = kGames,
                                   .mediaFolder = f.dir->filePath(QStringLiteral("covers")),
                                   .localCoverCount = kCovers});

    const QList<BoardColumn*> columns = f.context->columns();
    columns[0]->setSortOption(SortOption::Name);
    std::array<qint64, 5> counts{};
    const QList<Game*> games = f.context->games();
    QStringList covers;
    for (int i = 0; i < kCovers; ++i)
        covers << games[i]->coverURL();
    for (int i = 0; i < games.size(); ++i) {
        Game* game = games[i];
        const int c = i < kBigColumnGames ? 0 : 1 + i % 4;
        game->setColumn(columns[c]);
        game->setOrder(counts[size_t(c)]++);
        game->setTitle((i % 2 ? QStringLiteral("Other ") : QStringLiteral("Half ")) + game->title());
        game->setCoverURL(covers[i % kCovers]);
    }
    f.context->processPendingChanges();
    f.context->save();
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// What the window does when it opens on a view: its state with the filter caches, then
// the view, laid out and painted once.
template <class View>
void measureFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        auto view = std::make_unique<ContentViewState>(fixture().context.get());
        view->recomputeFilterCaches();
        auto shown = std::make_unique<View>(*view);
        shown->resize(kWindow);
        shown->show();
        shown->repaint();
        state.PauseTiming();
        shown.reset();
        view.reset();
        settle();
        state.ResumeTiming();
    }
}

void BM_FirstPaint(benchmark::State& state)
{
    measureFirstPaint<BoardView>(state);
}

struct ShownBoard
{
    std::unique_ptr<ContentViewState> state;
    std::unique_ptr<BoardView> board;

    ShownBoard()
        : state(std::make_unique<ContentViewState>(fixture().context.get()))
    {
        state->recomputeFilterCaches();
        board = std::make_unique<BoardView>(*state);
        board->resize(kWindow);
        board->show();
        // Let every visible cover arrive, so the figures are the board's own.
        QTest::qWait(500);
        board->repaint();
    }
};

// The search text as it lands after its pause: the caches rebuilt, then every column
// re-sorted on the next turn and the board repainted.
void BM_SearchHalf(benchmark::State& state)
{
    ShownBoard shown;
    const std::array<QString, 2> searches{QStringLiteral("half"), QStringLiteral("other")};
    int turn = 0;
    qint64 matched = 0;
    for (auto _ : state) {
        shown.state->setSearchText(searches[size_t(turn++ % 2)]);
        shown.state->recomputeFilterCaches();
        settle();
        shown.board->repaint();
        matched = shown.state->cachedMatchedGames().size();
    }
    state.counters["matched"] = double(matched);
}

// A screen of the 10,000-game column scrolled into view and painted.
void BM_ScrollBigColumn(benchmark::State& state)
{
    ShownBoard shown;
    CardListView* list = shown.board->columnView(fixture().context->columns().first())->cardList();
    QScrollBar* bar = list->verticalScrollBar();
    int position = 0;
    for (auto _ : state) {
        position = (position + list->viewport()->height()) % bar->maximum();
        bar->setValue(position);
        list->viewport()->repaint();
    }
}

// The grid sorts every game by title before it paints.
void BM_GridFirstPaint(benchmark::State& state)
{
    measureFirstPaint<GameCollectionView>(state);
}

// A screen of posters scrolled into view and painted, once their covers are in the cache:
// scrolling asks the cache, which has them decoded, and reads no file.
void BM_GridScroll(benchmark::State& state)
{
    ContentViewState view(fixture().context.get());
    view.recomputeFilterCaches();
    GameCollectionView grid(view);
    grid.resize(kWindow);
    grid.show();
    QTest::qWait(500);
    QScrollBar* bar = grid.verticalScrollBar();
    int position = 0;
    for (auto _ : state) {
        position = (position + grid.viewport()->height()) % bar->maximum();
        bar->setValue(position);
        grid.viewport()->repaint();
    }
}

BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GridFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GridScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchHalf)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrollBigColumn)->Unit(benchmark::kMillisecond);

void printSummary(const TimingReporter& r)
{
    const double firstPaint = r.time("BM_FirstPaint");
    const double search = r.time("BM_SearchHalf");
    std::printf("\nfirst painted board, 40,000 games: %.1f ms (target at most 250 ms): %s\n", firstPaint,
                firstPaint > 0 && firstPaint <= 250 ? "met" : "MISSED");
    std::printf("search matching half the games, re-sorted and repainted: %.1f ms (target at most 50 ms): %s\n",
                search, search > 0 && search <= 50 ? "met" : "MISSED");
    std::printf("a screen of the 10,000-game column scrolled and painted: %.2f ms\n",
                r.time("BM_ScrollBigColumn"));
    const double gridPaint = r.time("BM_GridFirstPaint");
    std::printf("first painted poster grid, 40,000 games: %.1f ms (target at most 250 ms): %s\n", gridPaint,
                gridPaint > 0 && gridPaint <= 250 ? "met" : "MISSED");
    std::printf("a screen of posters scrolled and painted: %.2f ms\n", r.time("BM_GridScroll"));
}

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, buildLibrary, printSummary, [] {
        fixture().context.reset();
        fixture().dir.reset();
    });
}
