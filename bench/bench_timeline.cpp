// The release timeline over libraries of 5,000 and 40,000 games with the 47 launches:
// the items built for each filter, and a 950 × 600 frame of the line painted at its
// start, middle and end while the ribbon moves (covers already in the cache, as once
// they have arrived), and while scrolling a screen at a time (new stretches of ribbon
// drawn). Targets on a 2-core machine: a frame in at most 10 ms at 40,000 games and within
// 1.5 times the same frame at 5,000; the items built in at most 50 ms.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_timeline
#include "calculated_library.h"
#include "insights/timeline_filter.h"
#include "insights/timeline_strip.h"
#include "insightsview/timeline_scroll_area.h"
#include "widget_benchmark.h"
#include "widgets/brindle_image_cache.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kCovers = 64;
const QSize kViewport(950, 600);

std::map<int, std::unique_ptr<CalculatedLibrary>>& libraries()
{
    static std::map<int, std::unique_ptr<CalculatedLibrary>> built;
    return built;
}

// The sample library with two games in three showing one of a few local vertical covers.
CalculatedLibrary& library(int games)
{
    std::unique_ptr<CalculatedLibrary>& shown = libraries()[games];
    if (shown)
        return *shown;
    shown = CalculatedLibrary::build(games, kCovers);
    const QList<Game*> all = shown->context->games();
    for (int i = 0; i < all.size(); ++i)
        if (i % 3 != 2)
            all[i]->setVerticalCoverURL(all[i]->coverURL());
    shown->context->processPendingChanges();
    return *shown;
}

TimelineFilter filterOf(int64_t index)
{
    return allTimelineFilters[size_t(index)];
}

// What the tab does when its filter changes: the shown items, and the line over them.
void BM_BuildItems(benchmark::State& state)
{
    const InsightsViewModel& model = *library(40000).model;
    const TimelineFilter filter = filterOf(state.range(0));
    int shown = 0;
    for (auto _ : state) {
        const TimelineStrip strip(timelineItemsShown(model.timelineItems(), filter, model.uniquePlatforms()));
        shown = strip.count();
        benchmark::DoNotOptimize(strip.ribbon());
    }
    state.counters["items"] = shown;
}

// The line of all launches and every dated game, its viewport 950 × 600.
struct ShownLine
{
    TimelineScrollArea line;
    double time = 0;

    ShownLine(int games, BrindleImageCache& cache) : line(cache)
    {
        cache.setLocalFolders({library(games).dir->path()});
        const InsightsViewModel& model = *library(games).model;
        line.setStrip(
            TimelineStrip(timelineItemsShown(model.timelineItems(), TimelineFilter::All, model.uniquePlatforms())));
        line.setRibbonTime([this] { return time; });
        line.resize(kViewport + QSize(0, line.horizontalScrollBar()->sizeHint().height()));
        line.show();
    }

    void scrollTo(int position)
    {
        QScrollBar* bar = line.horizontalScrollBar();
        bar->setValue(position == 0 ? 0 : position == 1 ? bar->maximum() / 2 : bar->maximum());
        // Let the covers in view arrive, so the frames are the line's own.
        line.viewport()->repaint();
        QTest::qWait(300);
        line.viewport()->repaint();
    }
};

// One frame of the moving ribbon at the start, middle or end of the line.
void BM_Frame(benchmark::State& state)
{
    BrindleImageCache cache;
    ShownLine shown(int(state.range(0)), cache);
    shown.scrollTo(int(state.range(1)));
    for (auto _ : state) {
        shown.time += 1.0 / 60;
        shown.line.viewport()->repaint();
    }
    state.counters["viewport_width"] = shown.line.viewport()->width();
}

// A frame after scrolling a screen: new stretches of the ribbon's waves are drawn.
void BM_ScrollFrame(benchmark::State& state)
{
    BrindleImageCache cache;
    ShownLine shown(int(state.range(0)), cache);
    shown.scrollTo(1);
    QScrollBar* bar = shown.line.horizontalScrollBar();
    for (auto _ : state) {
        bar->setValue((bar->value() + bar->pageStep()) % bar->maximum());
        shown.line.viewport()->repaint();
    }
}

BENCHMARK(BM_BuildItems)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
// Frames are short and the machine is shared: the median of five runs.
BENCHMARK(BM_Frame)
    ->ArgsProduct({{5000, 40000}, {0, 1, 2}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrame)->Arg(40000)->Unit(benchmark::kMillisecond);

void printSummary(const TimingReporter& r)
{
    const char* filters[] = {"All Consoles", "My Consoles", "Games Only"};
    for (int f = 0; f < 3; ++f) {
        const double built = r.time("BM_BuildItems", f);
        std::printf("items built for \"%s\", 40,000 games: %.1f ms (target at most 50 ms): %s\n", filters[f], built,
                    verdict({built}, built <= 50));
    }
    const char* places[] = {"start", "middle", "end"};
    for (int p = 0; p < 3; ++p) {
        const double big = r.time("BM_Frame/" + std::to_string(40000) + "/" + std::to_string(p));
        const double small = r.time("BM_Frame/" + std::to_string(5000) + "/" + std::to_string(p));
        std::printf("frame at the %s, 40,000 games: %.2f ms, 5,000 games: %.2f ms "
                    "(target at most 10 ms and 1.5 times): %s\n",
                    places[p], big, small, verdict({big, small}, big <= 10 && big <= 1.5 * small));
    }
    std::printf("frame after scrolling a screen, 40,000 games: %.2f ms\n", r.time("BM_ScrollFrame", 40000));
}

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {}, printSummary, [] { libraries().clear(); });
}
