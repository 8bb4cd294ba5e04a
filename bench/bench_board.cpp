// The board and the poster grid over a library of 40,000 games in five columns, one of
// them with 10,000 (sorted by name). Three games in four have one of 250 covers of
// 600 × 900 pixels (JPEG files); the others have a web cover that cannot be reached (a
// closed port), so they fail at once and their posters show title cards. Figures and
// targets on a 2-core machine:
// - from the loaded library to the first painted board and poster grid: at most 250 ms;
// - a search as it lands after its pause ('e', 'dra', cleared): the caches rebuilt, every
//   column re-sorted and the board repainted: at most 25 ms each;
// - the grid scrolled by 48-pixel frames, each frame (the scroll and the paint of what
//   came into view) timed: p95 at most 8 ms; a screen of the 10,000-game column;
// - the board narrowed and widened by the inspector's width, its cards laid out and
//   painted each time;
// - the process's memory once every cover has been seen on the board and in the grid:
//   under 250 MB.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_board
#include "board/board_column_view.h"
#include "board/board_view.h"
#include "board/card_list_view.h"
#include "board/game_collection_view.h"
#include "board/game_list_model.h"
#include "mainwindow/content_view_state.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"
#include "widget_benchmark.h"
#include "widgets/brindle_image_cache.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include <ctime>

#include <unistd.h>

namespace {

constexpr int kGames = 40000;
constexpr int kBigColumnGames = 10000;
constexpr int kCovers = 250;
const QSize kCoverSize(600, 900);
const QSize kWindow(1280, 900);
constexpr int kFrameStep = 48;
constexpr int kFrames = 600;

struct Fixture
{
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ModelContext> context;
    // Filled by the benchmarks for the summary.
    std::vector<double> gridFrameMs;
    std::vector<double> gridFrameCpuMs;
    std::array<double, 3> searchCpuMs{};
    double memoryMB = NotRun;
};

Fixture& fixture()
{
    static Fixture fixture;
    return fixture;
}

// A cover as a shop would send it: a JPEG of 600 × 900 with a gradient and a number.
QString writeCover(const QString& folder, int index)
{
    QImage image(kCoverSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, kCoverSize.height());
    gradient.setColorAt(0, QColor::fromHsv((index * 37) % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv((index * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    QFont font = painter.font();
    font.setPixelSize(160);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(index));
    painter.end();
    const QString path = QDir(folder).filePath(QStringLiteral("cover-%1.jpg").arg(index));
    image.save(path, "JPEG", 85);
    return QUrl::fromLocalFile(path).toString();
}

// Five columns: the first with 10,000 games sorted by name, the others 7,500 each in
// their own order. Half the titles start with "Half", the other half with "Other".
void buildLibrary()
{
    Fixture& f = fixture();
    f.dir = std::make_unique<TempDir>();
    f.context = openSampleLibrary(f.dir->filePath(QStringLiteral("default.store")), kGames);
    const QString folder = f.dir->filePath(QStringLiteral("covers"));
    QDir().mkpath(folder);
    BrindleImageCache::shared().setLocalFolders({folder});
    QStringList covers;
    for (int i = 0; i < kCovers; ++i)
        covers << writeCover(folder, i);

    const QList<BoardColumn*> columns = f.context->columns();
    columns[0]->setSortOption(SortOption::Name);
    std::array<qint64, 5> counts{};
    const QList<Game*> games = f.context->games();
    for (int i = 0; i < games.size(); ++i) {
        Game* game = games[i];
        const int c = i < kBigColumnGames ? 0 : 1 + i % 4;
        game->setColumn(columns[c]);
        game->setOrder(counts[size_t(c)]++);
        game->setTitle((i % 2 ? QStringLiteral("Other ") : QStringLiteral("Half ")) + game->title());
        game->setCoverURL(i % 4 == 3 ? QStringLiteral("http://127.0.0.1:9/cover-%1.jpg").arg(i) : covers[i % kCovers]);
    }
    f.context->processPendingChanges();
    f.context->save();
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The time the main thread has run, which a loaded machine does not stretch.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

// Until no cover of the view is still loading.
void waitForCovers(GameListModel& model)
{
    if (!QTest::qWaitFor([&] { return !model.isAnyCoverLoading(); }, 20000))
        std::fprintf(stderr, "covers still loading after 20 s\n");
    settle();
}

// What the window does when it opens on a view: its state with the first frame's
// caches, then the view, laid out and painted once.
template <class View>
void measureFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        auto view = std::make_unique<ContentViewState>(fixture().context.get());
        view->recomputeFilterCachesForFirstFrame();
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

void BM_GridFirstPaint(benchmark::State& state)
{
    measureFirstPaint<GameCollectionView>(state);
}

struct ShownBoard
{
    // The search's pause passes when the benchmark says so.
    TestClock clock;
    std::unique_ptr<ContentViewState> state;
    std::unique_ptr<BoardView> board;

    ShownBoard()
        : state(std::make_unique<ContentViewState>(fixture().context.get(), nullptr, clock))
    {
        state->recomputeFilterCaches();
        board = std::make_unique<BoardView>(*state);
        board->resize(kWindow);
        board->show();
        board->repaint();
        // Let every visible cover arrive, so the figures are the board's own.
        for (BoardColumn* column : fixture().context->columns())
            waitForCovers(*qobject_cast<GameListModel*>(board->columnView(column)->cardList()->model()));
        board->repaint();
    }
};

// The search text as it lands after its pause: the caches rebuilt, then every column
// re-sorted on the next turn and the board repainted.
void BM_Search(benchmark::State& state)
{
    static const std::array<QString, 3> searches{QStringLiteral("e"), QStringLiteral("dra"), QString()};
    const QString& search = searches.at(size_t(state.range(0)));
    state.SetLabel(search.isEmpty() ? "cleared" : QStringLiteral("'%1'").arg(search).toStdString());
    ShownBoard shown;
    // The pause passes, the caches are rebuilt, the columns re-sort on the next turn and
    // the board paints once, as the window does.
    const auto land = [&shown](const QString& text) {
        shown.state->setSearchText(text);
        shown.clock.advance(ContentViewState::SearchDebounceMs / 1000.0);
        settle();
    };
    qint64 matched = 0;
    std::vector<double> cpu;
    for (auto _ : state) {
        state.PauseTiming();
        land(search.isEmpty() ? QStringLiteral("e") : QString());
        const double cpuBefore = threadCpuMs();
        state.ResumeTiming();
        land(search);
        state.PauseTiming();
        cpu.push_back(threadCpuMs() - cpuBefore);
        state.ResumeTiming();
        matched = shown.state->cachedMatchedGames().size();
    }
    state.counters["matched"] = double(matched);
    state.counters["cpu_ms"] = percentile(cpu, 0.5);
    fixture().searchCpuMs[size_t(state.range(0))] = percentile(cpu, 0.5);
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

// The board narrowed and widened again, as the inspector's opening and closing do: every
// column's cards laid out at the new width and the board repainted.
void BM_BoardWidthChange(benchmark::State& state)
{
    ShownBoard shown;
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        shown.board->resize(kWindow.width() - (narrow ? 320 : 0), kWindow.height());
        shown.board->repaint();
    }
}

// The grid scrolled frame by frame as a wheel or a trackpad does: each frame moves the
// grid and paints the strip that came into view (and any cover that arrived meanwhile).
void BM_GridScrollFrames(benchmark::State& state)
{
    ContentViewState view(fixture().context.get());
    view.recomputeFilterCaches();
    GameCollectionView grid(view);
    grid.resize(kWindow);
    grid.show();
    settle();
    QScrollBar* bar = grid.verticalScrollBar();
    // Halfway down: posters no earlier benchmark has shown, their title cards not laid out.
    bar->setValue(bar->maximum() / 2);
    settle();
    std::vector<double>& frames = fixture().gridFrameMs;
    std::vector<double>& cpu = fixture().gridFrameCpuMs;
    frames.clear();
    cpu.clear();
    QElapsedTimer timer;
    for (auto _ : state) {
        const double cpuBefore = threadCpuMs();
        timer.start();
        bar->setValue(bar->value() + kFrameStep < bar->maximum() ? bar->value() + kFrameStep : 0);
        QCoreApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        frames.push_back(ms);
        cpu.push_back(threadCpuMs() - cpuBefore);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["p50_ms"] = percentile(frames, 0.5);
    state.counters["p95_ms"] = percentile(frames, 0.95);
    state.counters["p95_cpu_ms"] = percentile(cpu, 0.95);
    state.counters["max_ms"] = percentile(frames, 1);
}

// The resident memory once every cover has been on screen: the board's first cards,
// then the grid scrolled screen by screen until each of the covers has loaded.
void BM_MemoryAfterEveryCover(benchmark::State& state)
{
    for (auto _ : state) {
        ShownBoard shown;
        ContentViewState view(fixture().context.get());
        view.recomputeFilterCaches();
        GameCollectionView grid(view);
        grid.resize(kWindow);
        grid.show();
        auto* model = qobject_cast<GameListModel*>(grid.model());
        QScrollBar* bar = grid.verticalScrollBar();
        // Every cover appears among the first games; scrolled through four times as many.
        const int rowsNeeded = 4 * kCovers / std::max(1, int(grid.width() / grid.gridSize().width()));
        for (int y = 0; y < rowsNeeded * grid.gridSize().height(); y += grid.viewport()->height()) {
            bar->setValue(y);
            grid.viewport()->repaint();
            waitForCovers(*model);
        }
        const long pages = [] {
            long size = 0, resident = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
                    resident = 0;
                std::fclose(statm);
            }
            return resident;
        }();
        fixture().memoryMB = double(pages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
        state.counters["resident_MB"] = fixture().memoryMB;
        state.counters["cached_pictures"] = BrindleImageCache::shared().count();
    }
}

BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GridFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MemoryAfterEveryCover)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridScrollFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);
BENCHMARK(BM_Search)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrollBigColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardWidthChange)->Unit(benchmark::kMillisecond)->Iterations(20);

void printSummary(const TimingReporter& r)
{
    const double firstPaint = r.time("BM_FirstPaint");
    std::printf("\nfirst painted board, 40,000 games: %.1f ms (target at most 250 ms): %s\n", firstPaint,
                verdict({firstPaint}, firstPaint <= 250));
    const double gridPaint = r.time("BM_GridFirstPaint");
    std::printf("first painted poster grid, 40,000 games: %.1f ms (target at most 250 ms): %s\n", gridPaint,
                verdict({gridPaint}, gridPaint <= 250));
    const char* const labels[] = {"'e'", "'dra'", "cleared"};
    for (int i = 0; i < 3; ++i) {
        const double search = r.time("BM_Search", i);
        std::printf("search %s, rebuilt, re-sorted and repainted: %.1f ms (target at most 25 ms): %s; "
                    "the main thread's own time %.1f ms\n",
                    labels[i], search, verdict({search}, search <= 25), fixture().searchCpuMs[size_t(i)]);
    }
    const std::vector<double>& frames = fixture().gridFrameMs;
    if (!frames.empty()) {
        const double p95 = percentile(frames, 0.95);
        std::printf("poster grid scrolled by %d-pixel frames: p50 %.2f ms, p95 %.2f ms, max %.2f ms "
                    "(target p95 at most 8 ms): %s; the main thread's own time p95 %.2f ms\n",
                    kFrameStep, percentile(frames, 0.5), p95, percentile(frames, 1), verdict({p95}, p95 <= 8),
                    percentile(fixture().gridFrameCpuMs, 0.95));
    }
    std::printf("a screen of the 10,000-game column scrolled and painted: %.2f ms\n", r.time("BM_ScrollBigColumn"));
    std::printf("the board narrowed or widened by 320 pixels, laid out and painted: %.2f ms\n",
                r.time("BM_BoardWidthChange"));
    std::printf("memory once %d covers of %dx%d have been seen: %.0f MB (target under 250 MB): %s\n", kCovers,
                kCoverSize.width(), kCoverSize.height(), fixture().memoryMB,
                verdict({fixture().memoryMB}, fixture().memoryMB > 0 && fixture().memoryMB < 250));
}

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, buildLibrary, printSummary, [] {
        fixture().context.reset();
        fixture().dir.reset();
    });
}
