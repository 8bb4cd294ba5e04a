// Undo and redo of big turns against the turn itself, in a library of 40,000 games with
// the main window open on the board, for turns of 2,000, 20,000 and 40,000 games. Each
// phase is timed from the command until the window has taken the change in (the turn's
// commit, the window's caches and the board's columns rebuilt, the board repainted):
// - "Delete Games" of that many games (the first in library order);
// - "Delete Column" of a column of that many games;
// - "Move Games" of that many games into the last column;
// - an import of that many rows (an exported table, every row with a cover, no title the
//   library holds) into a library of the other games, saved a turn at a time and undone
//   and redone as one step.
// Target: an undo or redo costs at most 4 times its turn, and each grows linearly with
// the games it touches: twice the games (20,000 to 40,000) at most three times the time,
// for the turn, its undo and its redo alike. Every cover and service address is a closed
// local port: nothing here reaches the network.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_undo_turns
#include "app/main_window.h"
#include "app/subsystem_wiring.h"
#include "board/column_commands.h"
#include "import_until_run_ends.h"
#include "mainwindow/bulk_actions.h"
#include "mainwindow/content_view_state.h"
#include "model/game.h"
#include "services/service_environment.h"
#include "store/app_paths.h"
#include "store/model_context.h"
#include "support/memory_credential_store.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "transfer/csv_writer.h"
#include "transfer/library_import.h"
#include "widget_benchmark.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

enum Turn { BulkDelete, ColumnDelete, BulkMove, Import };
constexpr std::array<const char*, 4> kTurnNames{"Delete Games", "Delete Column", "Move Games", "Import"};
constexpr std::array<int, 3> kSizes{2000, 20000, 40000};
constexpr double kTargetRatio = 4;
constexpr double kTargetGrowth = 3;
const QString kClosedPort = QStringLiteral("http://127.0.0.1:9");

struct Times
{
    double turnMs = NotRun;
    double undoMs = NotRun;
    double redoMs = NotRun;
};
std::array<std::array<Times, kSizes.size()>, kTurnNames.size()> results;

// What the event loop still has to do after a command: the turn's end, the window's
// rebuilds and the repaint.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

double timedMs(const std::function<void()>& phase)
{
    QElapsedTimer timer;
    timer.start();
    phase();
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

ServiceEnvironment offlineServices(CredentialStore& credentials)
{
    ServiceEnvironment services(credentials);
    services.endpoints = {kClosedPort, kClosedPort, kClosedPort, kClosedPort, kClosedPort, kClosedPort, kClosedPort};
    return services;
}

constexpr int kLibraryGames = 40000;

// Every cover at the closed port.
void redirectCovers(const ModelContext& context)
{
    for (Game* game : context.games())
        game->setCoverURL(kClosedPort + game->coverURL().mid(game->coverURL().indexOf(u'/', 8)));
}

// The sample library of `games` games in its five columns, in a store of its own, every
// cover at the closed port; `prepare` adds to it before the main window is shown over it.
struct OpenWindow
{
    explicit OpenWindow(int games, const std::function<void(ModelContext&)>& prepare = {})
    {
        context = openSampleLibrary(dir.filePath(QStringLiteral("default.store")), games);
        redirectCovers(*context);
        if (prepare)
            prepare(*context);
        context->processPendingChanges();
        window = std::make_unique<MainWindow>(*context, paths, services);
        plugInSubsystems(*window, paths, {});
        window->resize(1280, 900);
        window->show();
        settle();
    }

    ~OpenWindow()
    {
        window.reset();
        context.reset();
    }

    ContentViewState& state() const { return window->state(); }

    TempDir dir;
    const AppPaths paths{dir.path()};
    MemoryCredentialStore credentials;
    const ServiceEnvironment services = offlineServices(credentials);
    std::unique_ptr<ModelContext> context;
    std::unique_ptr<MainWindow> window;
};

// The first `count` games in library order.
QSet<QUuid> firstGames(const ModelContext& context, int count)
{
    QSet<QUuid> ids;
    for (const Game* game : context.games().first(count))
        ids.insert(game->id());
    return ids;
}

// A column of the user's own, last on the board, that holds the first `count` games.
void gatherIntoOwnColumn(ModelContext& context, int count)
{
    auto* column = new BoardColumn(QStringLiteral("Retired"), context.columns().size(), QStringLiteral("#8E8E93"));
    context.insert(column);
    const QList<Game*> games = context.games().first(count);
    for (int i = 0; i < count; ++i) {
        games[i]->setColumn(column);
        games[i]->setOrder(i);
    }
}

// The exported table of `rows` sample games under titles and service ids of their own,
// covers at the closed port.
QString exportedTable(const TempDir& dir, int rows)
{
    TempDir source;
    std::unique_ptr<ModelContext> context = openSampleLibrary(source.filePath(QStringLiteral("default.store")), rows);
    redirectCovers(*context);
    for (Game* game : context->games()) {
        game->setTitle(QStringLiteral("Imported ") + game->title());
        game->setRawgID(std::nullopt);
    }
    return dir.write(QStringLiteral("Library-%1.csv").arg(rows), generateCSV(context->columns()).toUtf8());
}

// Runs the turn, its undo and its redo once, each timed until the window has settled.
void BM_UndoRedo(benchmark::State& state)
{
    const auto turn = Turn(state.range(0));
    const int size = int(state.range(1));
    state.SetLabel(kTurnNames[size_t(turn)]);
    TempDir tables;
    const QString table = turn == Import ? exportedTable(tables, size) : QString();

    for (auto _ : state) {
        OpenWindow open(turn == Import ? kLibraryGames - size : kLibraryGames, [&](ModelContext& context) {
            if (turn == ColumnDelete)
                gatherIntoOwnColumn(context, size);
        });
        ModelContext& context = *open.context;
        QUndoStack& stack = *context.undoStack();
        const qsizetype gamesBefore = context.games().size();
        const int stepsBefore = stack.index();

        Times times;
        times.turnMs = timedMs([&] {
            switch (turn) {
            case BulkDelete:
                open.state().setSelectModeActive(true);
                open.state().setSelectedGameIDs(firstGames(context, size));
                deleteSelectedGames(open.state());
                break;
            case ColumnDelete:
                deleteColumn(open.state(), *context.columns().last());
                break;
            case BulkMove:
                open.state().setSelectModeActive(true);
                open.state().setSelectedGameIDs(firstGames(context, size));
                moveSelectedGames(open.state(), context.columns().last(), {});
                break;
            case Import:
                importUntilRunEnds(open.window->libraryImport(), table);
                break;
            }
        });
        const qsizetype gamesAfterTurn = context.games().size();
        const int steps = stack.index() - stepsBefore;
        times.undoMs = timedMs([&] {
            for (int i = 0; i < steps; ++i)
                context.undo();
        });
        const bool undone = context.games().size() == gamesBefore && !context.hasUnsavedChanges();
        times.redoMs = timedMs([&] {
            for (int i = 0; i < steps; ++i)
                context.redo();
        });
        if (!undone || context.games().size() != gamesAfterTurn || context.hasUnsavedChanges())
            state.SkipWithError("the undo or the redo did not restore the library, or left it unsaved");

        state.SetIterationTime((times.turnMs + times.undoMs + times.redoMs) / 1e3);
        state.counters["turn_ms"] = times.turnMs;
        state.counters["undo_ms"] = times.undoMs;
        state.counters["redo_ms"] = times.redoMs;
        state.counters["undo_x"] = times.undoMs / times.turnMs;
        state.counters["redo_x"] = times.redoMs / times.turnMs;
        state.counters["steps"] = steps;
        const auto sizeIndex = size_t(std::find(kSizes.cbegin(), kSizes.cend(), size) - kSizes.cbegin());
        results[size_t(turn)][sizeIndex] = times;
    }
}

BENCHMARK(BM_UndoRedo)
    ->ArgsProduct({{BulkDelete, ColumnDelete, BulkMove, Import}, {kSizes.cbegin(), kSizes.cend()}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void printSummary(const TimingReporter&)
{
    std::printf("\nturn, undo and redo until the window has settled, ms (undo and redo as multiples of the "
                "turn; target at most %.0fx):\n",
                kTargetRatio);
    std::printf("  %-14s %7s %10s %10s %10s %8s %8s\n", "turn", "of", "turn", "undo", "redo", "undo x", "redo x");
    std::vector<double> figures;
    bool withinRatio = true;
    for (size_t t = 0; t < kTurnNames.size(); ++t) {
        for (size_t s = 0; s < kSizes.size(); ++s) {
            const Times& r = results[t][s];
            const double undoX = r.undoMs / r.turnMs;
            const double redoX = r.redoMs / r.turnMs;
            const bool over = undoX > kTargetRatio || redoX > kTargetRatio;
            withinRatio = withinRatio && !over;
            figures.insert(figures.end(), {r.turnMs, r.undoMs, r.redoMs});
            std::printf("  %-14s %7d %10.1f %10.1f %10.1f %7.2fx %7.2fx%s\n", kTurnNames[t], kSizes[s], r.turnMs, r.undoMs,
                        r.redoMs, undoX, redoX, over ? "  over target" : "");
        }
    }
    std::printf("(target: every undo and redo at most %.0fx its turn): %s\n", kTargetRatio,
                verdict(figures, withinRatio));
    // The two largest sizes, twice the games apart.
    std::printf("\ngrowth from %d to %d games (target at most %.0fx for each):\n", kSizes[1], kSizes[2], kTargetGrowth);
    figures.clear();
    bool linear = true;
    for (size_t t = 0; t < kTurnNames.size(); ++t) {
        const Times& smaller = results[t][1];
        const Times& larger = results[t][2];
        const double turn = larger.turnMs / smaller.turnMs;
        const double undo = larger.undoMs / smaller.undoMs;
        const double redo = larger.redoMs / smaller.redoMs;
        const bool over = turn > kTargetGrowth || undo > kTargetGrowth || redo > kTargetGrowth;
        linear = linear && !over;
        figures.insert(figures.end(), {smaller.turnMs, smaller.undoMs, smaller.redoMs, larger.turnMs, larger.undoMs,
                                       larger.redoMs});
        std::printf("  %-14s turn %.2fx, undo %.2fx, redo %.2fx%s\n", kTurnNames[t], turn, undo, redo,
                    over ? "  over target" : "");
    }
    std::printf("(target: twice the games at most %.0fx the time): %s\n", kTargetGrowth, verdict(figures, linear));
}

} // namespace

int main(int argc, char** argv)
{
    // The window writes its settings; they go to the test location, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    return runWidgetBenchmarks(
        argc, argv,
        [] {
            // The daily history sheet would open over the window.
            QSettings().setValue(ContentViewState::ShowHistoryOnStartupKey, false);
        },
        printSummary, [] {});
}
