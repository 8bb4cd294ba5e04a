// The exchange table of a large library written and read back, a header line of 4 MB
// (a hostile or broken file, nearly all delimiters), a header of 655,360 check-box
// columns over 10,000 short rows (each row must cost only its own cells), and a backup
// package with many images set beside a plain copy of the same files made as durable
// (the floor: the package, too, is on the disk when it is saved), with the peak memory
// of a package of 100 and of 1,000 images; a quit while a picked file or text is read,
// timed from the stop request until the reading has ended and freed what it read (a quit
// waits for all of it, also after the reading's last look at the stop), for a table of
// one row of 80 million cells under a header of 655,360 columns, a quoted cell of 100
// million "", a table of 1,830,065 short rows, a header cell of 200 million characters,
// texts whose lines end only in line separators (a column of titles around a line of 200
// million characters or commas, and 5,000,000 rows, as a text and as a file), the rows
// ended by next lines, and the rows ended by line feeds stopped late; and a disk image of
// 2 GiB picked by mistake, refused with the time and the memory that took.
// Targets: the table written in at most 200 ms and read in at most 200 ms; the long
// header read in at most 500 ms and the check-box table in at most 1 s; the disk image
// refused in at most 100 ms, its peak memory at most 4 MiB above what it was before;
// every quit's reading ended within 1 s, the slowest of each file or text; the package
// in at most 1.5 times its floor (the medians); and the package of 1,000 images at most
// 4 MiB above the peak memory of the one of 100 (its images are streamed, never held).
// Run: ./build/bench/bench_transfer
#include "model/process_time_zone.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "transfer/backup_media.h"
#include "transfer/backup_package_writer.h"
#include "transfer/csv_reader.h"
#include "transfer/csv_writer.h"
#include "transfer/dropped_off_thread.h"
#include "transfer/folder_entries.h"
#include "transfer/import_source.h"

#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include <sys/resource.h>

namespace {

constexpr int kGames = 10000;
constexpr int kImages = 1000;
constexpr int kImageBytes = 200 * 1024;
constexpr int kLongHeaderBytes = 4 * 1024 * 1024;

struct Fixture
{
    TempDir dir;
    std::unique_ptr<ModelContext> context;
    QString csv;
    QStringList imageURLs;
    QStringList imagePaths;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void writeImages()
{
    std::mt19937 rng(7);
    QByteArray bytes(kImageBytes, Qt::Uninitialized);
    for (int i = 0; i < kImages; ++i) {
        for (char& b : bytes)
            b = char(rng());
        const QString path = fixture().dir.write(QStringLiteral("images/%1.png").arg(i), bytes);
        fixture().imagePaths << path;
        fixture().imageURLs << QUrl::fromLocalFile(path).toString() + QStringLiteral("#custom");
    }
}

long maxRSSKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

BrindleBackupDocument packageOf(const QStringList& urls)
{
    return {fixture().csv, BackupMedia::collect(urls, {fixture().dir.path()}).files()};
}

void BM_WriteCSV(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(generateCSV(fixture().context->columns()));
}

void BM_ReadCSVIntoRows(benchmark::State& state)
{
    for (auto _ : state) {
        const auto items = readImportText(fixture().csv).rows;
        if (items.size() != kGames)
            state.SkipWithError("rows lost");
    }
}

void BM_ReadLongHeader(benchmark::State& state)
{
    const QString names = QStringLiteral("\"Title\",\"Platform\",\"Time To Beat\"");
    const QString text = names + QString(kLongHeaderBytes - names.size(), u',') + u'\n'
                       + QStringLiteral("\"Halo\",\"PC\",\"12.5\"");
    for (auto _ : state) {
        const auto items = readImportText(text).rows;
        if (items.size() != 1 || items[0].timeToBeat != 12.5)
            state.SkipWithError("row lost");
    }
}

void BM_ReadWideCheckBoxHeader(benchmark::State& state)
{
    constexpr int kCheckBoxColumns = 655360;
    constexpr int kRows = 10000;
    QString text = QStringLiteral("Title,Platform") + QStringLiteral(",Backlog").repeated(kCheckBoxColumns);
    for (int i = 0; i < kRows; ++i)
        text += u'\n' + QStringLiteral("Game %1,PC").arg(i) + (i % 2 ? QStringLiteral(",,x") : QString());
    for (auto _ : state) {
        const auto items = readImportText(text).rows;
        if (items.size() != kRows || items[1].list != u"Backlog" || items[0].list != u"Wishlist")
            state.SkipWithError("rows lost");
    }
}

// The file of a table of one row of 80 million one-letter cells under a header of
// 655,360 check-box columns, written once.
const QString& hugeRowFile()
{
    static const QString path = fixture().dir.write(
        QStringLiteral("huge-row.csv"),
        (QStringLiteral("Title,Platform") + QStringLiteral(",Backlog").repeated(655360 - 2) + QStringLiteral("\nHalo,PC")
         + QStringLiteral(",x").repeated(80'000'000 - 2))
            .toUtf8());
    return path;
}

// The file of a quote followed by 100 million "": one quoted cell, whose escapes a split
// steps over two characters at a time. Written once.
const QString& quotedCellFile()
{
    static const QString path =
        fixture().dir.write(QStringLiteral("quoted-cell.csv"), '"' + QByteArray("\"\"").repeated(100'000'000));
    return path;
}

// A header whose first cell is 200 million characters over two short rows, 200 MB: a
// cell of a whole file, which no reading may copy or look through at once. Written once.
const QString& hugeCellFile()
{
    static const QString path =
        fixture().dir.write(QStringLiteral("huge-cell.csv"), QByteArray(200'000'000, 'x') + ",y\nz,w\nv,u\n");
    return path;
}

// The file of our own table's two first columns over 1,830,065 short rows, 30 MB: a
// long list of rows read into games. Written once.
const QString& longTableFile()
{
    static const QString path = [] {
        QByteArray table = "Title,Platform\n";
        for (int i = 0; i < 1'830'065; ++i)
            table += "Game " + QByteArray::number(i) + ",Mac\n";
        return fixture().dir.write(QStringLiteral("long-table.csv"), table);
    }();
    return path;
}

// "Title" over one line of 200 million `fill` characters and "Halo", 400 MB, every line
// ended by a line separator alone: a text whose rows end at its lines, one of them a
// whole file's. Built once for each character.
QString linesAroundALongLine(QChar fill)
{
    return QStringLiteral("Title\u2028") + QString(200'000'000, fill) + QStringLiteral("\u2028Halo");
}

const QString& longLineText()
{
    static const QString text = linesAroundALongLine(u'x');
    return text;
}

const QString& commaLineText()
{
    static const QString text = linesAroundALongLine(u',');
    return text;
}

// "Name,Year" over 5,000,000 rows of "Halo,2001", each line ended by `end` alone: 50
// million characters.
QString fiveMillionRows(QChar end)
{
    return QStringLiteral("Name,Year") + end + (QStringLiteral("Halo,2001") + end).repeated(5'000'000);
}

const QString& separatedRowsText()
{
    static const QString text = fiveMillionRows(QChar(0x2028));
    return text;
}

const QString& nextLineRowsText()
{
    static const QString text = fiveMillionRows(QChar(0x85));
    return text;
}

const QString& lineFeedRowsText()
{
    static const QString text = fiveMillionRows(u'\n');
    return text;
}

// The rows ended by line separators as a file, 60 MB. Written once.
const QString& separatedRowsFile()
{
    static const QString path = fixture().dir.write(QStringLiteral("separated-rows.csv"), separatedRowsText().toUtf8());
    return path;
}

// The quits while a picked file or text was read: how many, and the slowest stop of them
// in ms.
struct Stops
{
    int quits = 0;
    double slowest = 0;
};

std::map<std::string, Stops>& stopsOf()
{
    static std::map<std::string, Stops> stops;
    return stops;
}

// One reading with the stop token given, that frees what it read before it returns, as
// an import's reading does when a quit stops it.
using Reading = std::function<void(std::stop_token)>;

// A picked file read as an import reads it.
Reading fileReading(const QString& path)
{
    return [path](std::stop_token stop) {
        readImportSource(path, fixture().dir.filePath(QStringLiteral("Documents")), std::move(stop));
    };
}

// A text read as an import reads a picked file's text, and what it read given up as the
// import gives it up when the stop comes after the reading's last look at it.
Reading textReading(const QString& text)
{
    return [&text](std::stop_token stop) {
        ImportText read = readImportText(text, stop);
        if (stop.stop_requested())
            dropOffThisThread(std::move(read));
    };
}

// One reading with the stop (a quit) requested some time in.
struct StoppedReading
{
    std::chrono::duration<double> took; // from the start of the reading to its end
    // From the request until the reading had ended, what it read freed, whatever it
    // gave: a quit waits for all of it. None when it ended before the request.
    std::optional<std::chrono::duration<double>> waited;
};

StoppedReading readStopped(const Reading& read, std::chrono::duration<double> delay)
{
    std::stop_source quit;
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point ended;
    std::thread reader([&] {
        read(quit.get_token());
        ended = std::chrono::steady_clock::now();
    });
    std::this_thread::sleep_for(delay);
    const auto requested = std::chrono::steady_clock::now();
    quit.request_stop();
    reader.join();
    if (ended < requested)
        return {ended - started, std::nullopt};
    return {ended - started, ended - requested};
}

// Keeps a stop's wait as the iteration's time and, when the slowest, as its reading's.
void keepStop(benchmark::State& state, const std::string& reading, std::chrono::duration<double> waited)
{
    state.SetIterationTime(waited.count());
    Stops& stops = stopsOf()[reading];
    ++stops.quits;
    stops.slowest = std::max(stops.slowest, waited.count() * 1000);
}

// The picked file read as an import reads it, with the stop (a quit) requested range(0)
// ms in: while the file is read and decoded, split into rows, its header read or its row
// split, by how far it got. Timed from the request until the reading has ended.
void BM_StopDuringHugeRow(benchmark::State& state)
{
    const Reading read = fileReading(hugeRowFile());
    for (auto _ : state) {
        const StoppedReading reading = readStopped(read, std::chrono::milliseconds(state.range(0)));
        if (!reading.waited) {
            state.SkipWithError("the reading ended before the stop");
            break;
        }
        keepStop(state, "huge row", *reading.waited);
    }
}

// The reading with the stop requested range(0) percent of the way through it: late stops
// land while the rows are read into games, or after the reading's last look at the stop,
// while it gives them up. The way is that of an unstopped reading, and then that of the
// latest reading that ended before its stop: the machine reads faster now, and the stop
// is tried again at the same share of that reading.
void stopPartway(benchmark::State& state, const std::string& name, const Reading& read)
{
    static std::map<std::string, std::chrono::duration<double>> way;
    if (!way.contains(name)) {
        const auto start = std::chrono::steady_clock::now();
        read({});
        way[name] = std::chrono::steady_clock::now() - start;
    }
    for (auto _ : state) {
        for (int attempt = 1;; ++attempt) {
            const StoppedReading reading = readStopped(read, way[name] * state.range(0) / 100.0);
            if (reading.waited) {
                keepStop(state, name, *reading.waited);
                break;
            }
            if (attempt == 5) {
                state.SkipWithError("five readings ended before their stops");
                break;
            }
            way[name] = reading.took;
        }
    }
}

void BM_StopDuringQuotedCell(benchmark::State& state)
{
    stopPartway(state, "quoted cell", fileReading(quotedCellFile()));
}

void BM_StopDuringLongTable(benchmark::State& state)
{
    stopPartway(state, "long table", fileReading(longTableFile()));
}

void BM_StopDuringHugeCell(benchmark::State& state)
{
    stopPartway(state, "huge cell", fileReading(hugeCellFile()));
}

void BM_StopDuringSeparatedLongLine(benchmark::State& state)
{
    stopPartway(state, "separated long line", textReading(longLineText()));
}

void BM_StopDuringSeparatedCommas(benchmark::State& state)
{
    stopPartway(state, "separated commas", textReading(commaLineText()));
}

void BM_StopDuringSeparatedRows(benchmark::State& state)
{
    stopPartway(state, "separated rows", textReading(separatedRowsText()));
}

void BM_StopDuringSeparatedRowsFile(benchmark::State& state)
{
    stopPartway(state, "separated rows file", fileReading(separatedRowsFile()));
}

void BM_StopDuringNextLineRows(benchmark::State& state)
{
    stopPartway(state, "next-line rows", textReading(nextLineRowsText()));
}

void BM_StopLateInLongTable(benchmark::State& state)
{
    stopPartway(state, "long table late", textReading(lineFeedRowsText()));
}

// A sparse file of 2 GiB, a line of text and then zeros, as a disk image reads.
const QString& diskImageFile()
{
    static const QString path = [] {
        const QString image = fixture().dir.write(QStringLiteral("disk.img"), "Halo\n");
        QFile::resize(image, qint64(2) << 30);
        return image;
    }();
    return path;
}

// The disk image picked as an import reads it: refused for its NUL characters.
void BM_RefuseDiskImage(benchmark::State& state)
{
    const QString documents = fixture().dir.filePath(QStringLiteral("Documents"));
    for (auto _ : state)
        if (readImportSource(diskImageFile(), documents).problem != ImportProblem::NulCharacter)
            state.SkipWithError("the disk image was not refused");
}

// A plain copy of the image files into a fresh folder, made durable as a package is:
// what no package can beat.
void BM_FloorCopyImages(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        const QString folder = fixture().dir.filePath(QStringLiteral("floor-%1").arg(++round));
        const std::filesystem::path target = QFile::encodeName(folder).toStdString();
        std::filesystem::create_directory(target);
        for (const QString& path : fixture().imagePaths) {
            const std::filesystem::path source = QFile::encodeName(path).toStdString();
            std::filesystem::copy_file(source, target / source.filename());
        }
        if (syncFileSystem(folder))
            state.SkipWithError("the copy could not be made durable");
        state.PauseTiming();
        std::filesystem::remove_all(target);
        state.ResumeTiming();
    }
}

// Gathering the images (the names, no bytes) and writing the package.
void BM_WritePackage(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        const QString target = fixture().dir.filePath(QStringLiteral("package-%1.brindlebackup").arg(++round));
        if (!writeBackupPackage(packageOf(fixture().imageURLs), target).saved)
            state.SkipWithError("save failed");
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_WriteCSV)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadCSVIntoRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadLongHeader)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadWideCheckBoxHeader)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RefuseDiskImage)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_StopDuringHugeRow)->DenseRange(250, 4000, 250)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StopDuringQuotedCell)->DenseRange(10, 90, 10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StopDuringLongTable)->DenseRange(10, 95, 5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StopDuringHugeCell)->DenseRange(10, 90, 20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StopDuringSeparatedLongLine)->DenseRange(10, 90, 20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StopDuringSeparatedCommas)->DenseRange(10, 90, 20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// A reading of five million rows takes many seconds: one stop at each share.
BENCHMARK(BM_StopDuringSeparatedRows)->Arg(2)->Arg(5)->Arg(10)->Arg(50)->Arg(90)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StopDuringSeparatedRowsFile)->Arg(2)->Arg(5)->Arg(10)->Arg(50)->Arg(90)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StopDuringNextLineRows)->Arg(2)->Arg(5)->Arg(10)->Arg(50)->Arg(90)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StopLateInLongTable)->Arg(80)->Arg(90)->Arg(95)->Arg(99)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
// File system timings wander with the machine's load: the ratio takes the medians.
BENCHMARK(BM_FloorCopyImages)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_WritePackage)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // Peak memory first, before the large library raises it: the disk image is refused
    // at its first piece, and a package streams its images, so ten times the images must
    // not take more memory.
    const long beforeImage = maxRSSKiB();
    readImportSource(diskImageFile(), fixture().dir.filePath(QStringLiteral("Documents")));
    const long afterImage = maxRSSKiB();
    writeImages();
    const long before = maxRSSKiB();
    writeBackupPackage(packageOf(fixture().imageURLs.mid(0, kImages / 10)), fixture().dir.filePath(QStringLiteral("m100.brindlebackup")));
    const long after100 = maxRSSKiB();
    writeBackupPackage(packageOf(fixture().imageURLs), fixture().dir.filePath(QStringLiteral("m1000.brindlebackup")));
    const long after1000 = maxRSSKiB();
    QDir(fixture().dir.filePath(QStringLiteral("m100.brindlebackup"))).removeRecursively();
    QDir(fixture().dir.filePath(QStringLiteral("m1000.brindlebackup"))).removeRecursively();

    fixture().context = openSampleLibrary(fixture().dir.filePath(QStringLiteral("default.store")), kGames);
    fixture().csv = generateCSV(fixture().context->columns());

    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto timed = [&](const char* name, const char* what, double limit) {
        const double ms = reporter.time(name);
        std::printf("%s in %.1f ms (target at most %.0f ms): %s\n", what, ms, limit, verdict({ms}, ms <= limit));
    };
    constexpr long kMemoryAllowanceKiB = 4 * 1024;
    std::printf("\n%d games, a table of %.1f MB:\n", kGames, fixture().csv.toUtf8().size() / 1e6);
    timed("BM_WriteCSV", "table written", 200);
    timed("BM_ReadCSVIntoRows", "table read into rows", 200);
    timed("BM_ReadLongHeader", QStringLiteral("header line of %1 MB read").arg(kLongHeaderBytes / (1024 * 1024)).toUtf8().constData(), 500);
    timed("BM_ReadWideCheckBoxHeader", "table of 655,360 check-box columns read", 1000);
    timed("BM_RefuseDiskImage", "a disk image of 2 GiB refused", 100);
    std::printf("the disk image's peak memory: %ld KiB before, %ld KiB after (target at most %ld KiB more): %s\n",
                beforeImage, afterImage, kMemoryAllowanceKiB,
                verdict({double(beforeImage), double(afterImage)}, afterImage - beforeImage <= kMemoryAllowanceKiB));
    const std::pair<const char*, const char*> stopped[] = {
        {"huge row", "a row of 80 million cells, quits 0.25 to 4 s in"},
        {"quoted cell", "a quoted cell of 100 million \"\", quits 10% to 90% of its reading in"},
        {"long table", "a table of 1,830,065 rows, quits 10% to 95% of its reading in"},
        {"huge cell", "a header cell of 200 million characters, quits 10% to 90% of its reading in"},
        {"separated long line", "Title, a line of 200 million x and Halo ended by line separators (text), quits 10% to "
                                "90% of its reading in"},
        {"separated commas", "Title, a line of 200 million commas and Halo ended by line separators (text), quits 10% "
                             "to 90% of its reading in"},
        {"separated rows", "Name,Year over 5,000,000 rows ended by line separators (text), quits 2% to 90% of its "
                           "reading in"},
        {"separated rows file", "the same rows ended by line separators (file), quits 2% to 90% of its reading in"},
        {"next-line rows", "the same rows ended by next lines (text), quits 2% to 90% of its reading in"},
        {"long table late", "the same rows ended by line feeds (text), quits 80% to 99% of its reading in"},
    };
    for (const auto& [file, what] : stopped) {
        const auto stops = stopsOf().find(file);
        const bool quit = stops != stopsOf().end();
        const double slowest = quit ? stops->second.slowest : NotRun;
        std::printf("a quit while reading %s ends the reading within %.1f ms, the slowest of %d (target at most 1000 ms "
                    "each): %s\n",
                    what, slowest, quit ? stops->second.quits : 0, verdict({slowest}, slowest <= 1000));
    }
    const double package = reporter.time("BM_WritePackage"), floor = reporter.time("BM_FloorCopyImages");
    std::printf("%d images of %d KB (medians): package %.1f ms, durable plain copy %.1f ms, ratio %.2fx (target at "
                "most 1.5x): %s\n",
                kImages, kImageBytes / 1024, package, floor, package / floor,
                verdict({package, floor}, package <= 1.5 * floor));
    std::printf("peak memory: %ld KiB before, %ld KiB after 100 images, %ld KiB after %d images (target at most %ld KiB "
                "more than after 100): %s\n",
                before, after100, after1000, kImages, kMemoryAllowanceKiB,
                verdict({double(after100), double(after1000)}, after1000 - after100 <= kMemoryAllowanceKiB));
    benchmark::Shutdown();
    // The library goes while the application still exists: closing it saves.
    fixture().context.reset();
    return 0;
}
