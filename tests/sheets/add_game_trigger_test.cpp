/*
 * Tests for the add-game trigger posted through AppEvents. Each trigger first clears the target
 * column in ContentViewState. The target is then set to the column with the lowest position,
 * taking the earlier one in the store on a tie, and the add-game sheet opens for that column. With
 * no columns, nothing opens. Clicking Done clears the target and removes the sheet, and removing
 * the target column closes its sheet.
 */
#include "sheet_test_support.h"
#include "support/hang_guard.h"

#include "app/app_events.h"
#include "app/main_window.h"
#include "app/subsystem_wiring.h"
#include "mainwindow/content_view_state.h"
#include "sheets/search_sheet.h"
#include "store/app_paths.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

namespace {

class AddGameTriggerTest : public SheetTest
{
protected:
    std::unique_ptr<MainWindow> window;

    // Pending library changes are applied before the window is built, so the window sees the
    // columns added in the test.
    void open()
    {
        library->processPendingChanges();
        const AppPaths paths(dir.path());
        window = std::make_unique<MainWindow>(*library, paths, environment);
        plugInSubsystems(*window, paths, {});
    }
    ContentViewState& state() { return window->state(); }

    // The target must be cleared as soon as the trigger is posted. Then the helper waits, up to
    // HangGuardMs, for a visible sheet aimed at the given column. Because the result is marked
    // nodiscard, callers must check it.
    [[nodiscard]] bool triggerOpensFor(BoardColumn* column)
    {
        AppEvents::instance().postTriggerAddGame();
        EXPECT_EQ(state().targetColumn(), nullptr) << "cleared at once";
        return QTest::qWaitFor([&] { return state().targetColumn() == column; }, HangGuardMs)
            && window->addGameSheet() && window->addGameSheet()->targetColumn() == column
            && window->addGameSheet()->isVisible();
    }
};

TEST_F(AddGameTriggerTest, OpensForTheFirstColumnByPosition)
{
    // Two columns sit at position 0. "First" was added earlier, so it must win over "Also first".
    addColumn(*library, "Third", 2);
    BoardColumn* first = addColumn(*library, "First", 0);
    addColumn(*library, "Second", 1);
    addColumn(*library, "Also first", 0);
    open();
    ASSERT_TRUE(triggerOpensFor(first)) << "position 0, and the earlier of two in the store";
    EXPECT_EQ(window->addGameSheet()->windowTitle(), "Add Games to First");
    EXPECT_EQ(window->addGameSheet()->size(), SearchSheet::SheetSize);
}

TEST_F(AddGameTriggerTest, TriggerWhileOpenReopensForTheFirstColumn)
{
    BoardColumn* first = addColumn(*library, "First", 0);
    BoardColumn* third = addColumn(*library, "Third", 2);
    open();
    // Setting the target by hand opens a sheet for the third column. The trigger then has to
    // replace that sheet.
    state().setTargetColumn(third);
    QPointer<SearchSheet> shown = window->addGameSheet();
    ASSERT_TRUE(shown && shown->isVisible());
    ASSERT_TRUE(triggerOpensFor(first));
    EXPECT_TRUE(!shown || !shown->isVisible());
}

TEST_F(AddGameTriggerTest, ClosingClearsTheTargetAndNoColumnOpensNothing)
{
    open();
    AppEvents::instance().postTriggerAddGame();
    // With no columns, 20 ms pass and no target or sheet appears.
    QTest::qWait(20);
    EXPECT_EQ(state().targetColumn(), nullptr);
    EXPECT_FALSE(window->addGameSheet());

    BoardColumn* column = addColumn(*library, "Backlog");
    // The new column has to be applied to the library before the trigger can find it.
    library->processPendingChanges();
    ASSERT_TRUE(triggerOpensFor(column));
    QTest::mouseClick(window->addGameSheet()->doneButton(), Qt::LeftButton);
    EXPECT_EQ(state().targetColumn(), nullptr);
    EXPECT_FALSE(window->addGameSheet());

    ASSERT_TRUE(triggerOpensFor(column));
    QPointer<SearchSheet> shown = window->addGameSheet();
    // Removing the target column clears the target and closes its sheet.
    library->remove(column);
    library->processPendingChanges();
    EXPECT_EQ(state().targetColumn(), nullptr);
    EXPECT_TRUE(!shown || !shown->isVisible()) << "the sheet of a deleted column closes";
}

} // namespace
