// The collection poster on 1,000 and 10,000 games in five columns (the sample library:
// realistic genre and platform texts, awkward values included, every cover a file of
// the media folder), step by step and whole:
// - on the UI thread: taking the export snapshot from the records, counting the
//   statistics, making the poster's texts, and laying out and painting the 3840 × 2160
//   image;
// - on a worker: encoding it as PNG and writing it;
// - the whole export from the columns to the file, covers read from local files.
// Targets at 10,000 games: the statistics in at most 50 ms, and everything an export does
// on the UI thread (the covers aside, which load off it) in at most 200 ms.
// Run: ./build/bench/bench_exports
#include "exports/export_snapshot.h"
#include "exports/poster_content.h"
#include "exports/poster_export.h"
#include "exports/poster_painter.h"
#include "exports/poster_statistics.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"

#include "timing_reporter.h"
#include "widget_benchmark.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QPainter>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr double kStatisticsTargetMs = 50;
constexpr double kUIThreadTargetMs = 200;
constexpr int kCoverFiles = 16;

// A sample library written to a store and opened again, so the records are the ones a
// running application loads; its covers are files of its media folder.
struct Library
{
    TempDir dir;
    std::unique_ptr<ModelContext> context;
    ExportSnapshot snapshot;
    PosterStatistics statistics;
    QList<QImage> covers;  // of the poster's texts, in their order
    PosterContent content; // with its covers
    QImage poster;
    std::unique_ptr<PosterExport> exporter;

    QString mediaFolder() const { return dir.filePath(QStringLiteral("media")); }
};

std::map<int, std::unique_ptr<Library>>& libraries()
{
    static std::map<int, std::unique_ptr<Library>> all;
    return all;
}

QString writeCoverFile(const QString& folder, int index)
{
    QImage image(600, 900, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(index * 360 / kCoverFiles, 150, 210));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 300, 600, 200), Qt::white);
    painter.end();
    const QString path = QDir(folder).filePath(QStringLiteral("bench-cover-%1.png").arg(index));
    image.save(path);
    return QUrl::fromLocalFile(path).toString();
}

void buildLibrary(int gameCount)
{
    auto library = std::make_unique<Library>();
    QDir().mkpath(library->mediaFolder());
    QStringList covers;
    for (int i = 0; i < kCoverFiles; ++i)
        covers << writeCoverFile(library->mediaFolder(), i);

    const QString path = library->dir.filePath(QStringLiteral("default.store"));
    {
        std::unique_ptr<ModelContext> sample = openSampleLibrary(path, gameCount);
        for (qsizetype i = 0; i < sample->games().size(); ++i) {
            Game* game = sample->games()[i];
            game->setCoverURL(covers[i % kCoverFiles]);
            game->setVerticalCoverURL(std::nullopt);
        }
        sample->save();
    }
    library->context = ModelContext::open(path).context;
    library->snapshot = takeExportSnapshot(library->context->columns());
    library->statistics = computePosterStatistics(library->snapshot);
    library->content = makePosterContent(library->snapshot, library->statistics, QDate::currentDate());
    ExportCoverFetcher fetcher(QStringList{library->mediaFolder()});
    library->covers = QCoro::waitFor(fetcher.fetch(library->content.coverRequests(2)));
    library->content.setCovers(library->covers);
    library->poster = renderPoster(library->content);
    library->exporter = std::make_unique<PosterExport>(QStringList{library->mediaFolder()});
    libraries()[gameCount] = std::move(library);
}

Library& libraryOf(const benchmark::State& state)
{
    return *libraries().at(int(state.range(0)));
}

template <class Body>
void registerBenchmark(const char* name, Body body)
{
    benchmark::RegisterBenchmark(name, [body](benchmark::State& state) {
        Library& library = libraryOf(state);
        for (auto _ : state)
            body(library);
    })->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void registerBenchmarks()
{
    registerBenchmark("snapshot", [](Library& l) { benchmark::DoNotOptimize(takeExportSnapshot(l.context->columns())); });
    registerBenchmark("statistics", [](Library& l) { benchmark::DoNotOptimize(computePosterStatistics(l.snapshot)); });
    registerBenchmark("snapshot and statistics", [](Library& l) {
        benchmark::DoNotOptimize(computePosterStatistics(takeExportSnapshot(l.context->columns())));
    });
    registerBenchmark("poster texts", [](Library& l) {
        benchmark::DoNotOptimize(makePosterContent(l.snapshot, l.statistics, QDate::currentDate()));
    });
    registerBenchmark("layout and painting", [](Library& l) { benchmark::DoNotOptimize(renderPoster(l.content)); });
    // Everything an export does on the UI thread, the covers aside (they load off it).
    registerBenchmark("UI thread", [](Library& l) {
        const ExportSnapshot snapshot = takeExportSnapshot(l.context->columns());
        PosterContent content = makePosterContent(snapshot, computePosterStatistics(snapshot), QDate::currentDate());
        content.setCovers(l.covers);
        benchmark::DoNotOptimize(renderPoster(content));
    });
    registerBenchmark("encoding and writing", [](Library& l) {
        benchmark::DoNotOptimize(writePosterPNG(l.poster, l.dir.filePath(QStringLiteral("encoded.png"))));
    });
    registerBenchmark("whole export", [](Library& l) {
        const PosterExportResult result =
            QCoro::waitFor(l.exporter->exportTo(l.context->columns(), l.dir.filePath(QStringLiteral("poster.png"))));
        if (result.outcome != PosterExportResult::Outcome::Saved)
            std::fprintf(stderr, "export failed: %s\n", qPrintable(result.errorMessage));
    });
}

void printSummary(const TimingReporter& r)
{
    const char* steps[] = {"snapshot",        "statistics",          "snapshot and statistics",
                           "poster texts",    "layout and painting", "UI thread",
                           "encoding and writing", "whole export"};
    std::printf("\n%-26s %10s %10s\n", "collection poster (ms)", "1,000", "10,000");
    for (const char* name : steps)
        std::printf("%-26s %10.3f %10.3f\n", name, r.time(name, kSmall), r.time(name, kLarge));
    const double statistics = r.time("statistics", kLarge);
    std::printf("\nPosterStatistics, 10,000 games: %.1f ms (target at most %.0f ms): %s\n", statistics,
                kStatisticsTargetMs, verdict({statistics}, statistics <= kStatisticsTargetMs));
    const double uiThread = r.time("UI thread", kLarge);
    std::printf("UI-thread time of an export, 10,000 games: %.1f ms (target at most %.0f ms): %s\n", uiThread,
                kUIThreadTargetMs, verdict({uiThread}, uiThread <= kUIThreadTargetMs));
}

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(
        argc, argv,
        [] {
            buildLibrary(kSmall);
            buildLibrary(kLarge);
            registerBenchmarks();
        },
        printSummary, [] { libraries().clear(); });
}
