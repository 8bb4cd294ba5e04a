// The PDF catalogue of 1,000 and 10,000 games in five columns (the sample library), with
// no pause after the progress texts: once without covers, once with 100 distinct local
// cover files shared by all the games. For each: the time to write the file, the longest
// the UI thread was held at once (an event handled: a page painted, covers taken in), the
// file's size, and the peak memory of the process while writing, above what it held before.
// Targets: at most 15 s for 10,000 games with covers; no hold longer than 30 ms; peak
// memory that does not grow with the number of pages: for ten times the games at most
// twice the peak, or 32 MiB where that is more (a few MiB either way are the allocator's).
// Memory an earlier catalogue freed is reused by the next, so the peaks compare best one
// catalogue per run; in a run of all four the larger of each pair comes after the smaller
// and reuses what it freed, which makes its check a lenient one.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_catalog [--benchmark_filter='with covers/10000']
#include "exports/catalog_writer.h"
#include "exports/export_snapshot.h"
#include "model/process_time_zone.h"
#include "store/model_context.h"
#include "support/cover_files.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"

#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr int kCoverFiles = 100;
constexpr double kTargetSeconds = 15;
constexpr double kTargetHoldMs = 30;
constexpr double kPeakGrowth = 2;
constexpr double kPeakFloorMiB = 16;

// Times every event the main thread handles, so the longest hold of the UI thread shows.
class TimedApplication : public QGuiApplication
{
public:
    using QGuiApplication::QGuiApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth++ > 0) {
            const bool handled = QGuiApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        QElapsedTimer timer;
        timer.start();
        const bool handled = QGuiApplication::notify(receiver, event);
        m_longestNs = std::max(m_longestNs, timer.nsecsElapsed());
        --m_depth;
        return handled;
    }

    void resetLongest() { m_longestNs = 0; }
    double longestMs() const { return double(m_longestNs) / 1e6; }

private:
    int m_depth = 0;
    qint64 m_longestNs = 0;
};

TimedApplication* timedApp()
{
    return static_cast<TimedApplication*>(QCoreApplication::instance());
}

// The process's resident memory, now and at its peak since the last reset, in MiB.
double statusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

struct Library
{
    TempDir dir;
    std::unique_ptr<ModelContext> context;
    ExportSnapshot plain;
    ExportSnapshot covered;
};

TempDir& coverDir()
{
    static TempDir dir;
    return dir;
}

std::map<int, std::unique_ptr<Library>>& libraries()
{
    static std::map<int, std::unique_ptr<Library>> all;
    return all;
}

void buildLibrary(int gameCount, const QStringList& covers)
{
    auto library = std::make_unique<Library>();
    const QString path = library->dir.filePath(QStringLiteral("default.store"));
    openSampleLibrary(path, gameCount)->save();
    library->context = ModelContext::open(path).context;
    library->plain = takeExportSnapshot(library->context->columns());
    library->covered = library->plain;
    for (size_t i = 0; i < library->plain.games.size(); ++i) {
        library->plain.games[i].coverText.clear();
        library->covered.games[i].coverText = covers[qsizetype(i) % covers.size()];
    }
    libraries()[gameCount] = std::move(library);
}

void writeCatalogue(benchmark::State& state, bool withCovers)
{
    const Library& library = *libraries().at(int(state.range(0)));
    const ExportSnapshot& snapshot = withCovers ? library.covered : library.plain;
    const QString path = library.dir.filePath(QStringLiteral("catalogue.pdf"));
    CatalogWriterSettings settings;
    settings.localFolders = {coverDir().path()};
    settings.pause = 0ms;
    double longestMs = 0, peakMiB = 0, fileMiB = 0;
    for (auto _ : state) {
        const double before = statusMiB("VmRSS:");
        resetPeakMemory();
        timedApp()->resetLongest();
        const QString problem = QCoro::waitFor(writeCatalog(snapshot, path, [](const QString&) {}, settings));
        if (!problem.isEmpty())
            state.SkipWithError(problem.toStdString().c_str());
        longestMs = std::max(longestMs, timedApp()->longestMs());
        peakMiB = std::max(peakMiB, statusMiB("VmHWM:") - before);
        fileMiB = double(QFileInfo(path).size()) / (1024 * 1024);
    }
    state.counters["longest_page_ms"] = longestMs;
    state.counters["peak_MiB"] = peakMiB;
    state.counters["file_MiB"] = fileMiB;
}

void printSummary(const TimingReporter& r)
{
    std::printf("\n%-28s %8s %10s %10s %10s\n", "catalogue", "time s", "longest ms", "file MiB", "peak MiB");
    std::vector<double> holds;
    std::vector<double> peaks;
    bool flatMemory = true;
    for (const char* name : {"without covers", "with covers"}) {
        for (const int games : {kSmall, kLarge}) {
            holds.push_back(r.counter(name, games, "longest_page_ms"));
            std::printf("%-15s %6d games %8.2f %10.1f %10.1f %10.1f\n", name, games, r.time(name, games) / 1000,
                        r.counter(name, games, "longest_page_ms"), r.counter(name, games, "file_MiB"),
                        r.counter(name, games, "peak_MiB"));
        }
        const double smallPeak = r.counter(name, kSmall, "peak_MiB");
        const double largePeak = r.counter(name, kLarge, "peak_MiB");
        peaks.insert(peaks.end(), {smallPeak, largePeak});
        flatMemory = flatMemory && largePeak <= kPeakGrowth * std::max(smallPeak, kPeakFloorMiB);
    }
    const double large = r.time("with covers", kLarge) / 1000;
    std::printf("\n10,000 games with covers: %.1f s (target at most %.0f s): %s\n", large, kTargetSeconds,
                verdict({large}, large <= kTargetSeconds));
    const double worstHold = *std::max_element(holds.begin(), holds.end());
    std::printf("Longest hold of the UI thread: %.1f ms (target at most %.0f ms): %s\n", worstHold, kTargetHoldMs,
                verdict(holds, std::all_of(holds.begin(), holds.end(), [](double ms) { return ms <= kTargetHoldMs; })));
    std::printf("Peak memory of 10,000 games against 1,000, with and without covers (target at most %.0f times, "
                "or %.0f MiB where that is more): %s\n",
                kPeakGrowth, kPeakGrowth * kPeakFloorMiB, verdict(peaks, flatMemory));
}

} // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    const QStringList covers = writeCoverFiles(coverDir().path(), kCoverFiles);
    buildLibrary(kSmall, covers);
    buildLibrary(kLarge, covers);

    benchmark::Initialize(&argc, argv);
    for (const bool withCovers : {false, true})
        benchmark::RegisterBenchmark(withCovers ? "with covers" : "without covers",
                                     [withCovers](benchmark::State& state) { writeCatalogue(state, withCovers); })
            ->Arg(kSmall)
            ->Arg(kLarge)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
