/*
 * Tests the operations behind the toolbar against a window's view state: select mode going in and
 * out, selecting every visible game, which progress the board group shows, the backlog roulette's
 * start and the PDF catalogue export. The export takes a generator coroutine, and the test holds
 * it at a Gate to stand for the save dialog. It checks the state while the export runs, after it
 * finishes and after it is cancelled.
 */
#include "mainwindow/board_group_display.h"
#include "mainwindow/collection_exports.h"
#include "mainwindow/game_show_sequence.h"
#include "mainwindow/select_mode.h"
#include "support/hang_guard.h"
#include "window_state_fixture.h"

#include <qcoro/qcorosignal.h>

#include <QSignalSpy>

namespace {

using ToolbarOperationsTest = WindowStateTest;

// Holds a fake export at its save dialog until released.
class Gate : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    // Emitted by release(); the fake generator waits on this signal.
    void released();
};

// The awaiting coroutine resumes on the next turn of the event loop.
void release(Gate& gate)
{
    Q_EMIT gate.released();
    // Runs the turn on which the coroutine resumes, so by return the export has run to its end or
    // its early return.
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(ToolbarOperationsTest, ToggleSelectModeClearsTheSingleSelectionGoingInAndTheSetGoingOut)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* game = addGame(*context, column, QStringLiteral("Celeste"));
    endTurn();
    state->setSelectedGame(game);
    state->setInspectorVisible(true);

    // Going in clears the single selection and hides the inspector.
    toggleSelectMode(*state);
    EXPECT_TRUE(state->isSelectModeActive());
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_FALSE(state->isInspectorVisible());

    state->setSelectedGameIDs({game->id()});
    // Set after the IDs so that leaving select mode can be seen to clear only the set of IDs.
    state->setSelectedGame(game); // a selection made some other way stays when select mode ends
    toggleSelectMode(*state);
    EXPECT_FALSE(state->isSelectModeActive());
    EXPECT_TRUE(state->selectedGameIDs().isEmpty());
    EXPECT_EQ(state->selectedGame(), game);
}

TEST_F(ToolbarOperationsTest, SelectAllVisibleReplacesTheSelectionWithTheMatchedGames)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    Game* wild = addGame(*context, column, QStringLiteral("Zelda: Breath of the Wild"));
    Game* tears = addGame(*context, column, QStringLiteral("Zelda: Tears of the Kingdom"));
    Game* mario = addGame(*context, column, QStringLiteral("Super Mario Odyssey"));
    endTurn();
    state->setSelectModeActive(true);
    // An earlier selection that the first search does not match, so the test can see it replaced
    // rather than added to.
    state->setSelectedGameIDs({mario->id()});

    const struct
    {
        QString search;
        QSet<QUuid> selected;
    } cases[] = {
        {QStringLiteral("zelda"), {wild->id(), tears->id()}},
        {QStringLiteral("no such game"), {}},
        {QString(), {wild->id(), tears->id(), mario->id()}},
    };
    for (const auto& test : cases) {
        state->setSearchText(test.search);
        // Rebuilt at once, so selectAllVisible sees the matched games for this search.
        state->recomputeFilterCaches(); // without waiting for the debounce
        selectAllVisible(*state);
        // "zelda" matches both Zelda titles regardless of case; a search that matches nothing
        // selects nothing; an empty search selects all three games.
        EXPECT_EQ(state->selectedGameIDs(), test.selected) << test.search.toStdString();
        EXPECT_TRUE(state->isSelectModeActive());
    }
}

TEST_F(ToolbarOperationsTest, TheBoardGroupShowsTheFirstRunningOperationByPriority)
{
    using Kind = BoardGroupDisplay::Kind;
    state->setBulkRefreshCount(3);
    state->setTotalBulkRefreshCount(10);
    state->setImportedCount(2);
    state->setTotalImportCount(5);
    // The catalogue's text is shown as it is, placeholders and all.
    state->setPdfProgressText(QStringLiteral("Rendering 50% of %1..."));

    const struct
    {
        bool refreshing, importing, generatingPDF;
        BoardGroupDisplay expected;
    } cases[] = {
        {true, true, true, {Kind::RefreshProgress, QStringLiteral("Updating 3/10")}},
        {false, true, true, {Kind::ImportProgress, QStringLiteral("Importing 2/5")}},
        {false, false, true, {Kind::PDFProgress, QStringLiteral("Rendering 50% of %1...")}},
        {false, false, false, {Kind::SelectionTools, QString()}},
    };
    for (const auto& test : cases) {
        state->setBulkRefreshing(test.refreshing);
        state->setImporting(test.importing);
        state->setGeneratingPDF(test.generatingPDF);
        EXPECT_EQ(boardGroupDisplay(*state), test.expected) << test.expected.progressText.toStdString();
    }
}

TEST_F(ToolbarOperationsTest, BacklogRouletteDropsTheCurtainAtOnceAndStartsTheShowLater)
{
    QSignalSpy showStarted(state.get(), &ContentViewState::isGameShowActiveChanged);
    startBacklogRoulette(*state, 20);
    // The curtain drops inside the call, while the show itself starts only on a later turn.
    EXPECT_TRUE(state->isIntroCurtainDropping());
    EXPECT_FALSE(state->isGameShowActive());
    // The timeout stops the test from hanging if the show never starts.
    ASSERT_TRUE(showStarted.wait(HangGuardMs));
    EXPECT_TRUE(state->isGameShowActive());
    EXPECT_TRUE(state->isIntroCurtainDropping());
}

TEST_F(ToolbarOperationsTest, TheCatalogueShowsItsProgressAndASecondOneIsRefusedMeanwhile)
{
    Gate gate;
    int runs = 0;
    QList<bool> generatingAtStart;
    bool saveConfirmed = true;
    const CatalogGenerator generate = [&](QList<BoardColumn*>, std::function<void(const QString&)> progress)
        -> QCoro::Task<> {
        ++runs;
        // Records whether the state already reports the export as running when the generator
        // starts.
        generatingAtStart << state->isGeneratingPDF();
        co_await qCoro(&gate, &Gate::released); // the save dialog
        if (!saveConfirmed)
            co_return;
        progress(QStringLiteral("Starting Engine..."));
        progress(QStringLiteral("Finalizing File..."));
    };

    exportMagazinePDF(*state, generate);
    EXPECT_TRUE(state->isGeneratingPDF());
    // A second export while the first is held at its dialog is refused, so the generator still ran
    // only once.
    exportMagazinePDF(*state, generate);
    EXPECT_EQ(runs, 1);
    release(gate);
    EXPECT_FALSE(state->isGeneratingPDF());
    // The last progress text given stays after the run ends.
    EXPECT_EQ(state->pdfProgressText(), QStringLiteral("Finalizing File..."));

    // A cancelled run leaves the last run's text.
    saveConfirmed = false;
    exportMagazinePDF(*state, generate);
    EXPECT_TRUE(state->isGeneratingPDF());
    release(gate);
    EXPECT_FALSE(state->isGeneratingPDF());
    // The cancelled run gave no progress, so the earlier run's text remains.
    EXPECT_EQ(state->pdfProgressText(), QStringLiteral("Finalizing File..."));
    // Two entries, not three: the refused export never reached the generator, and both runs saw
    // the export already marked as running.
    EXPECT_EQ(generatingAtStart, (QList<bool>{true, true}));
}

#include "toolbar_operations_test.moc"
