// The insights sheet over 40,000 games after a calculation: the Charts tab built and
// rendered offscreen (the tab as it shows, and its whole page with all six cards), and
// the two Top 100 lists ranked again after a change of filter (the ranking alone, and the
// tab with its models and rows repainted). Targets on a 2-core machine: the tab in at
// most 500 ms, a re-rank in at most 30 ms. Covers are local pictures, so nothing goes to
// the network.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_insights_view
#include "calculated_library.h"
#include "insights/chart_figures.h"
#include "insights/insights_view_model.h"
#include "insights/leaderboard.h"
#include "insightsview/insights_charts_tab.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "widget_benchmark.h"
#include "widgets/brindle_image_cache.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>

namespace {

constexpr int kGames = 40000;
constexpr int kCovers = 64;
const QSize kTab(950, 620);

std::unique_ptr<CalculatedLibrary>& library()
{
    static std::unique_ptr<CalculatedLibrary> built;
    return built;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Built, laid out offscreen and painted into a picture: the part of the page that shows.
void BM_ChartsTab(benchmark::State& state)
{
    CalculatedLibrary& f = *library();
    QImage image(kTab, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        InsightsChartsTab tab(*f.model, f.window->columns());
        tab.setAttribute(Qt::WA_DontShowOnScreen);
        tab.resize(kTab);
        tab.show();
        QPainter painter(&image);
        tab.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ChartsTab)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with all six cards painted, the page scrolled through to its end.
void BM_ChartsTabWholePage(benchmark::State& state)
{
    CalculatedLibrary& f = *library();
    for (auto _ : state) {
        InsightsChartsTab tab(*f.model, f.window->columns());
        tab.setAttribute(Qt::WA_DontShowOnScreen);
        tab.resize(kTab);
        tab.show();
        const QPixmap page = tab.widget()->grab();
        benchmark::DoNotOptimize(page.cacheKey());
    }
}
BENCHMARK(BM_ChartsTabWholePage)->Unit(benchmark::kMillisecond)->Iterations(10);

const LeaderboardFilter& nextFilter()
{
    static const LeaderboardFilter filters[] = {LeaderboardFilter::onPlatform(QStringLiteral("PC")),
                                                LeaderboardFilter::all(), LeaderboardFilter::completed()};
    static int next = 0;
    return filters[next++ % 3];
}

// Filtering and both rankings, without the views.
void BM_ReRankLists(benchmark::State& state)
{
    const QList<Game*>& games = library()->model->allGames();
    for (auto _ : state) {
        const QList<Game*> filtered = filterLeaderboardGames(games, nextFilter());
        benchmark::DoNotOptimize(myTopList(filtered).constData());
        benchmark::DoNotOptimize(metacriticTopList(filtered).constData());
    }
}
BENCHMARK(BM_ReRankLists)->Unit(benchmark::kMillisecond);

// A filter chosen on the shown tab: both lists ranked, their models reset and the rows
// in view repainted.
void BM_ReRankTab(benchmark::State& state)
{
    CalculatedLibrary& f = *library();
    InsightsLeaderboardsTab tab(*f.model, *f.window, [] {});
    tab.setAttribute(Qt::WA_DontShowOnScreen);
    tab.resize(kTab);
    tab.show();
    // The covers of every filter's first rows decoded once, as they would be after a look.
    for (int i = 0; i < 3; ++i) {
        tab.setFilter(nextFilter());
        tab.repaint();
        for (int round = 0; round < 200; ++round)
            settle();
    }
    for (auto _ : state) {
        tab.setFilter(nextFilter());
        tab.repaint();
    }
}
BENCHMARK(BM_ReRankTab)->Unit(benchmark::kMillisecond);

void printSummary(const TimingReporter& r)
{
    const double tab = r.time("BM_ChartsTab");
    const double page = r.time("BM_ChartsTabWholePage");
    const double lists = r.time("BM_ReRankLists");
    const double rerank = r.time("BM_ReRankTab");
    std::printf("\nCharts tab built and rendered, 40,000 games: %.1f ms (target at most 500 ms): %s\n", tab,
                verdict({tab}, tab <= 500));
    std::printf("the same with the whole page of six cards: %.1f ms\n", page);
    std::printf("Top 100 lists re-ranked after a change of filter: %.2f ms, with the tab's rows repainted %.2f ms "
                "(target at most 30 ms): %s\n",
                lists, rerank, verdict({rerank}, rerank <= 30));
    std::printf("games plotted in the ratings chart: %lld\n", qlonglong(ratedGames(library()->model->allGames()).size()));
}

} // namespace

int main(int argc, char** argv)
{
    const auto setUp = [] {
        library() = CalculatedLibrary::build(kGames, kCovers);
        // The covers lie in the library's folder.
        BrindleImageCache::shared().setLocalFolders({library()->dir->path()});
    };
    return runWidgetBenchmarks(argc, argv, setUp, printSummary, [] { library().reset(); });
}
