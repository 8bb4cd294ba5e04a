#include "board/board_column_view.h"
#include "board/board_view.h"
#include "board/card_list_view.h"
#include "board/column_commands.h"
#include "board/game_collection_view.h"
#include "board/game_list_model.h"
#include "board_fixture.h"
#include "mainwindow/bulk_actions.h"
#include "model/game.h"
#include "support/sample_library.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <map>
#include <memory>

namespace {

constexpr int kGames = 600;

struct BigTurn
{
    const char* name;
    std::function<void(ContentViewState&)> run;
};

void PrintTo(const BigTurn& turn, std::ostream* out)
{
    *out << turn.name;
}

QSet<QUuid> everyGame(const ContentViewState& state)
{
    QSet<QUuid> ids;
    for (const Game* game : state.modelContext()->games())
        ids.insert(game->id());
    return ids;
}

// How often the window's caches, the board's columns and the poster grid rebuild while
// one command is taken in.
struct Rebuilds
{
    Rebuilds(ContentViewState& state, BoardView& board, GameCollectionView& grid)
        : caches(&state, &ContentViewState::filterCachesRecomputed)
        , gameSets(&state, &ContentViewState::allGamesChanged)
        , grid(&grid.gameModel(), &QAbstractItemModel::modelReset)
    {
        for (BoardColumn* column : state.modelContext()->columns())
            columns.emplace(column->name().toStdString(),
                            std::make_unique<QSignalSpy>(board.columnView(column)->cardList()->model(),
                                                         &QAbstractItemModel::modelReset));
    }

    QSignalSpy caches;
    QSignalSpy gameSets;
    QSignalSpy grid;
    std::map<std::string, std::unique_ptr<QSignalSpy>> columns;
};

class BoardBigChange : public ::testing::TestWithParam<BigTurn>
{
protected:
    void SetUp() override
    {
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        SampleLibraryOptions sample;
        sample.gameCount = kGames;
        SampleLibrary::build(*context, sample);
        // No cover to fetch: the sample's addresses are not reachable from a test.
        for (Game* game : context->games())
            game->setCoverURL(QString());
        settle();
        state = std::make_unique<ContentViewState>(context.get());
        state->recomputeFilterCaches();
        board = std::make_unique<BoardView>(*state);
        board->resize(1400, 700);
        board->show();
        grid = std::make_unique<GameCollectionView>(*state);
        grid->resize(800, 600);
        grid->show();
        settle();
    }

    // Each view shows what the library holds: every game in its column, and in the grid.
    void expectViewsShowTheLibrary(const char* when)
    {
        for (BoardColumn* column : context->columns()) {
            EXPECT_EQ(board->columnView(column)->cardList()->model()->rowCount(), column->games().size())
                << when << ": " << column->name().toStdString();
        }
        EXPECT_EQ(grid->gameModel().rowCount(), context->games().size()) << when;
    }

    // The command as one change: the caches rebuilt at most once, each column's cards
    // and the grid reset at most once.
    void expectOneRebuild(const Rebuilds& rebuilds, const char* when)
    {
        EXPECT_LE(rebuilds.caches.size(), 1) << when;
        EXPECT_LE(rebuilds.gameSets.size(), 1) << when;
        EXPECT_LE(rebuilds.grid.size(), 1) << when;
        for (const auto& [name, resets] : rebuilds.columns)
            EXPECT_LE(resets->size(), 1) << when << ": " << name;
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    std::unique_ptr<ContentViewState> state;
    std::unique_ptr<BoardView> board;
    std::unique_ptr<GameCollectionView> grid;
};

} // namespace

// The undo and the redo of a turn of hundreds of games reach the board, the grid and the
// window's caches as one change each, not one per game, and leave them showing the
// library as it then is.
TEST_P(BoardBigChange, UndoAndRedoRebuildEachViewOnce)
{
    GetParam().run(*state);
    settle();
    expectViewsShowTheLibrary("after the turn");

    {
        const Rebuilds rebuilds(*state, *board, *grid);
        context->undo();
        settle();
        expectOneRebuild(rebuilds, "undo");
    }
    ASSERT_EQ(context->games().size(), kGames);
    expectViewsShowTheLibrary("after the undo");

    {
        const Rebuilds rebuilds(*state, *board, *grid);
        context->redo();
        settle();
        expectOneRebuild(rebuilds, "redo");
    }
    expectViewsShowTheLibrary("after the redo");
}

INSTANTIATE_TEST_SUITE_P(
    Turns, BoardBigChange,
    ::testing::Values(BigTurn{"DeleteGames",
                              [](ContentViewState& state) {
                                  state.setSelectModeActive(true);
                                  state.setSelectedGameIDs(everyGame(state));
                                  deleteSelectedGames(state);
                              }},
                      BigTurn{"DeleteColumn",
                              [](ContentViewState& state) {
                                  deleteColumn(state, *state.modelContext()->columns().first());
                              }},
                      BigTurn{"MoveGames",
                              [](ContentViewState& state) {
                                  state.setSelectModeActive(true);
                                  state.setSelectedGameIDs(everyGame(state));
                                  moveSelectedGames(state, state.modelContext()->columns().last(), {});
                              }}),
    [](const auto& info) { return std::string(info.param.name); });
