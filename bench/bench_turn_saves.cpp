// What committing every turn costs in a library of 40,000 games: a turn of one edit, a
// turn of 1,000 edits (each timed from the edits to the end of the turn's commit), and
// 20 keystrokes a second for 10 s, typed into a notes editor (which writes the game once
// the typing pauses) and written straight into a game, as the share of one core the
// process uses meanwhile (the checkpoints included).
// Run: ./build/bench/bench_turn_saves
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "widgets/bound_text_editor.h"
#include "widget_benchmark.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

namespace {

constexpr int kGames = 40000;
constexpr int kBulk = 1000;
constexpr int kKeystrokesPerSecond = 20;
constexpr int kTypingSeconds = 10;

struct Fixture
{
    TempDir dir;
    std::unique_ptr<ModelContext> context;
};

Fixture& fixture()
{
    static Fixture fixture;
    return fixture;
}

// The end of the turn: the event loop's next pass, which closes the turn and commits it.
void endTurn()
{
    QCoreApplication::processEvents();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_TurnOfOneEdit(benchmark::State& state)
{
    ModelContext& context = *fixture().context;
    int round = 0;
    for (auto _ : state) {
        ++round;
        context.games().at((round * 7919) % kGames)->setMyRating(round % 101);
        endTurn();
    }
    if (context.hasUnsavedChanges())
        state.SkipWithError("not committed");
}

void BM_TurnOfThousandEdits(benchmark::State& state)
{
    ModelContext& context = *fixture().context;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kBulk; ++i)
            context.games().at((i * 37) % kGames)->setMyRating((round + i) % 101);
        endTurn();
    }
    if (context.hasUnsavedChanges())
        state.SkipWithError("not committed");
}

// Types for kTypingSeconds at kKeystrokesPerSecond, one keystroke per turn, and reports
// the process's CPU time over the wall time.
void typeFor(benchmark::State& state, const std::function<void()>& keystroke)
{
    for (auto _ : state) {
        QTimer typist;
        typist.setTimerType(Qt::PreciseTimer);
        typist.setInterval(1000 / kKeystrokesPerSecond);
        QObject::connect(&typist, &QTimer::timeout, keystroke);
        QEventLoop loop;
        QTimer::singleShot(kTypingSeconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        const double cpuBefore = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        typist.start();
        loop.exec();
        typist.stop();
        const double share = (cpuSeconds() - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9);
        state.counters["cpu_share_percent"] = share * 100;
    }
}

void BM_TypingIntoTheNotesEditor(benchmark::State& state)
{
    Game* game = fixture().context->games().at(kGames / 2);
    BoundTextEditor editor([game] { return game->personalNotes(); },
                           [game](const QString& text) { game->setPersonalNotes(text); });
    editor.resize(400, 300);
    editor.show();
    editor.activateWindow();
    editor.setFocus();
    typeFor(state, [&editor] { QTest::keyClick(&editor, Qt::Key_A); });
    editor.commitPendingEdit();
    if (!game->personalNotes().endsWith(QLatin1String("aaaa")))
        state.SkipWithError("the keystrokes did not reach the game");
}

void BM_TypingStraightIntoAGame(benchmark::State& state)
{
    Game* game = fixture().context->games().at(kGames / 2 + 1);
    typeFor(state, [game] { game->setPersonalNotes(game->personalNotes() + u'a'); });
}

BENCHMARK(BM_TurnOfOneEdit)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_TurnOfThousandEdits)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_TypingIntoTheNotesEditor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TypingStraightIntoAGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    prepareWidgetBenchmark();
    QApplication app(argc, argv);
    fixture().context = openSampleLibrary(fixture().dir.filePath(QStringLiteral("default.store")), kGames);
    if (!fixture().context)
        return 1;
    fixture().context->processPendingChanges();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().context.reset();
    return 0;
}
