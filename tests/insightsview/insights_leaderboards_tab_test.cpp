/*
 * Checks the leaderboards tab: the "My Top 100" panel ranked by personal rating and the Metascore
 * panel. It covers empty-list texts, the row layout, the filter menu, editing a rating in place
 * with undo, clicks that open a game and dismiss the sheet, the cover's context menu, and lists
 * that follow later game changes. showTab calculates the model from the window's columns and hands
 * the tab a dismiss callback that only counts calls. endTurn lets a field's queued commit run and
 * then has the context announce the changes, so lists are read after they have updated.
 */
#include "insights/insights_view_model.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "insightsview/leaderboard_model.h"
#include "insightsview/leaderboard_panel.h"
#include "insightsview/leaderboard_row_delegate.h"
#include "support/hang_guard.h"
#include "widgets/sheet_style.h"

#include "insights_view_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

class InsightsLeaderboardsTabTest : public InsightsViewTest
{
protected:
    void showTab()
    {
        settle();
        model.calculate(window().columns());
        // The callback only counts calls, so tests can check whether a click would have closed the
        // sheet. ASSERT works here because the helper returns void.
        tab = std::make_unique<InsightsLeaderboardsTab>(model, window(), [this] { ++dismissals; });
        tab->resize(950, 640);
        tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get(), HangGuardMs));
    }

    // Titles in the panel model's order, which is the ranking.
    static QStringList titles(const LeaderboardPanel& panel)
    {
        QStringList result;
        for (const Game* g : panel.model().games())
            result << g->title();
        return result;
    }

    // Separators appear as "--" so the menu's grouping can be compared as text.
    QStringList menuEntries() const
    {
        QStringList entries;
        for (QAction* action : tab->filterButton()->menu()->actions())
            entries << (action->isSeparator() ? QStringLiteral("--") : action->text());
        return entries;
    }

    void choose(const QString& entry)
    {
        // Triggers the first action whose text matches. Returning the void trigger() call ends the
        // search, and a failure is recorded if nothing matches.
        for (QAction* action : tab->filterButton()->menu()->actions())
            if (action->text() == entry)
                return action->trigger();
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }

    QString checkedEntry() const
    {
        // The text of the first checked action, or an empty string if none is checked.
        for (QAction* action : tab->filterButton()->menu()->actions())
            if (action->isChecked())
                return action->text();
        return {};
    }

    // The open rating field of "My Top 100" (fields closed before linger, hidden, until
    // the event loop deletes them).
    QLineEdit* openField() const
    {
        // A field counts as open only if it is visible, which skips closed fields that have not
        // yet been deleted.
        for (QLineEdit* field : tab->myTopPanel().list().viewport()->findChildren<QLineEdit*>("ratingField"))
            if (field->isVisible())
                return field;
        return nullptr;
    }

    // The rating field of a row, opened by a click on its badge.
    QLineEdit* openRatingField(int row)
    {
        LeaderboardListView& list = tab->myTopPanel().list();
        // Clicks the centre of the row's badge. The result is null if no field opened.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.badgeRect(row).center());
        return openField();
    }

    // The field commits on the next turn of the event loop; the library then announces.
    void endTurn()
    {
        // Events are processed first so the field's commit runs. Only then are the context's
        // pending changes processed, which lets the lists re-rank.
        QCoreApplication::processEvents();
        context->processPendingChanges();
    }

    InsightsViewModel model;
    std::unique_ptr<InsightsLeaderboardsTab> tab;
    // Counts calls of the tab's dismiss callback.
    int dismissals = 0;
};

} // namespace

TEST_F(InsightsLeaderboardsTabTest, ListsWithoutGamesSayWhy)
{
    BoardColumn* backlog = column("Backlog");
    // One game has neither a rating nor a score. The other has a Metascore of 0. Neither appears
    // in either list, so a zero score does not count.
    game(backlog, "Unrated, unscored");
    game(backlog, "Scored zero", 0, 0);
    showTab();
    for (LeaderboardPanel* panel : {&tab->myTopPanel(), &tab->metacriticPanel()})
        EXPECT_TRUE(panel->showsEmptyText());
    EXPECT_EQ(tab->myTopPanel().emptyText(), "No rated games match this filter.");
    EXPECT_EQ(tab->metacriticPanel().emptyText(), "No Metascore data.");

    // The heading keeps 16 above and below it, the line another 40 above it, once laid out.
    QCoreApplication::processEvents();
    LeaderboardPanel& panel = tab->myTopPanel();
    const QLabel* heading = panel.findChild<QLabel*>(QStringLiteral("heading"));
    const QLabel* line = panel.findChild<QLabel*>(QStringLiteral("emptyText"));
    ASSERT_TRUE(heading && line);
    EXPECT_EQ(heading->geometry().top(), 16);
    // QRect::bottom() is top plus height minus one, hence the +1 before adding the 16 below the
    // heading and the 40 above the line.
    EXPECT_EQ(line->mapTo(&panel, QPoint(0, 0)).y(), heading->geometry().bottom() + 1 + 16 + 40);
}

// The rank column fits the widest rank in the rank's font: "#100" was cut to "#10(".
TEST_F(InsightsLeaderboardsTabTest, TheRankColumnHoldsTheWidestRank)
{
    game(column("Backlog"), "Hades", 90, 93);
    showTab();
    LeaderboardListView& list = tab->myTopPanel().list();
    const QRect row = list.visualRect(list.model()->index(0, 0));
    // An ultra-expanded font makes "#100" much wider, so a rank column of fixed width would fail
    // here.
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setStretch(QFont::UltraExpanded);
    for (const QFont& font : {list.font(), wide}) {
        SCOPED_TRACE(font.toString().toStdString());
        // Rank width is compared with "#100" in the headline font derived from the same base font.
        const LeaderboardRowDelegate::Parts parts = list.rowDelegate().parts(0, row, font);
        const qreal hundred = QFontMetricsF(SheetStyle::headline(font)).horizontalAdvance(QStringLiteral("#100"));
        EXPECT_GE(parts.rank.width(), hundred);
        EXPECT_GT(parts.cover.left(), parts.rank.right());
    }
}

// A row is one line: a title with line feeds shows its first line and says more follows;
// a title too wide for the row is cut the same way.
TEST_F(InsightsLeaderboardsTabTest, ARowTitleIsOneLineEndingInAnEllipsisWhenMoreFollows)
{
    game(column("Backlog"), "Hades\nSecond line", 90, 93);
    game(column("Backlog"), QString(400, u'W'), 80, 85);
    game(column("Backlog"), "Celeste", 70, 94);
    showTab();
    LeaderboardListView& list = tab->myTopPanel().list();
    const QRect row = list.visualRect(list.model()->index(0, 0));
    // Every title is laid out in the first row's rectangle, so all three get the same width to
    // fit.
    const auto titleAt = [&](int index) { return list.rowDelegate().parts(index, row, list.font()).titleText; };
    // Only the first of the two lines is kept, and the ellipsis says more follows.
    EXPECT_EQ(titleAt(0), QStringLiteral("Hades…"));
    const QString wide = titleAt(1);
    EXPECT_TRUE(wide.startsWith(u'W') && wide.endsWith(u'…')) << wide.toStdString();
    EXPECT_EQ(titleAt(2), QStringLiteral("Celeste"));
}

// "Completed Only" goes by category, trophies by name; a platform entry keeps every game
// whose platforms text contains the name.
TEST_F(InsightsLeaderboardsTabTest, TheFilterMenuNarrowsBothLists)
{
    BoardColumn* beaten = column("Beaten", ColumnCategory::Finished);
    // A column named "completed" but in the Playing category: the name decides trophies, while
    // "Completed Only" goes by category.
    BoardColumn* namedCompleted = column("completed", ColumnCategory::Playing);
    game(beaten, "Hades", 90, 93, [](Game& g) { g.setPlatforms("PC, Nintendo Switch"); });
    game(namedCompleted, "Tetris", 95, 80, [](Game& g) { g.setPlatforms("Game Boy"); });
    game(namedCompleted, "Portal", 80, 90, [](Game& g) { g.setPlatforms("PC"); });
    showTab();

    EXPECT_EQ(tab->filterButton()->text(), "Filter Options");
    EXPECT_EQ(tab->filterButton()->width(), 200);
    // Platforms are split at commas into one entry each, listed alphabetically after a separator.
    EXPECT_EQ(menuEntries(), QStringList({"All Games", "Completed Only", "--", "Game Boy Only",
                                          "Nintendo Switch Only", "PC Only"}));
    EXPECT_EQ(checkedEntry(), "All Games");
    // Ranked by my rating (Tetris 95, Hades 90, Portal 80) and by Metascore (Hades 93, Portal 90,
    // Tetris 80).
    EXPECT_EQ(titles(tab->myTopPanel()), QStringList({"Tetris", "Hades", "Portal"}));
    EXPECT_EQ(titles(tab->metacriticPanel()), QStringList({"Hades", "Portal", "Tetris"}));
    LeaderboardListView& mine = tab->myTopPanel().list();
    const QFont font = mine.font();
    const auto trophy = [&](int row) {
        return !mine.rowDelegate().parts(row, mine.visualRect(mine.model()->index(row, 0)), font).trophy.isEmpty();
    };
    // Tetris sits in the column named "completed" and shows a trophy. Hades, in "Beaten", shows
    // none.
    EXPECT_TRUE(trophy(0));
    EXPECT_FALSE(trophy(1));

    choose("Completed Only");
    EXPECT_EQ(checkedEntry(), "Completed Only");
    EXPECT_EQ(tab->filter(), LeaderboardFilter::completed());
    // Only Hades is in a Finished column. Tetris and Portal drop out even though their column is
    // named "completed".
    EXPECT_EQ(titles(tab->myTopPanel()), QStringList({"Hades"}));
    EXPECT_FALSE(trophy(0));

    choose("PC Only");
    // Hades and Portal both list PC. Choosing a platform replaces "Completed Only" rather than
    // adding to it, since Portal is not in a Finished column.
    EXPECT_EQ(titles(tab->myTopPanel()), QStringList({"Hades", "Portal"}));
    EXPECT_EQ(titles(tab->metacriticPanel()), QStringList({"Hades", "Portal"}));
}

TEST_F(InsightsLeaderboardsTabTest, TheRatingFieldCommitsOnReturnAndWhenLeft)
{
    BoardColumn* backlog = column("Backlog");
    game(backlog, "Hades", 85);
    game(backlog, "Celeste", 88);
    game(backlog, "Portal", 70);
    showTab();
    LeaderboardModel& mine = tab->myTopPanel().model();
    // Ranked by rating: Celeste 88, Hades 85, Portal 70. Hades is row 1.
    ASSERT_EQ(titles(tab->myTopPanel()), QStringList({"Celeste", "Hades", "Portal"}));

    // Not a number: nothing changes, no undo step, the field shows the rating again.
    QLineEdit* field = openRatingField(1);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "85");
    EXPECT_EQ(field->width(), LeaderboardRowDelegate::FieldWidth);
    EXPECT_EQ(field->placeholderText(), "0");
    QTest::keyClicks(field, "abc");
    QTest::keyClick(field, Qt::Key_Return);
    endTurn();
    // Text that is not a number is rejected: the rating stays, no undo step is pushed, and the
    // field text goes back to the stored value.
    EXPECT_EQ(mine.gameAt(1)->myRating(), 85);
    EXPECT_EQ(context->undoStack()->count(), 0);
    EXPECT_EQ(mine.ratingFieldText(1), "85");

    // "+90" on Return: stored as 90, one step "Update Rating", re-ranked, "+" kept.
    field = openRatingField(1);
    ASSERT_TRUE(field);
    QTest::keyClicks(field, "+90");
    QTest::keyClick(field, Qt::Key_Return);
    endTurn();
    // Hades at 90 now ranks first, so its row moves to 0.
    EXPECT_EQ(titles(tab->myTopPanel()), QStringList({"Hades", "Celeste", "Portal"}));
    EXPECT_EQ(mine.gameAt(0)->myRating(), 90);
    // The stored rating is 90, but the field keeps the "+" as typed.
    EXPECT_EQ(mine.ratingFieldText(0), "+90");
    EXPECT_EQ(context->undoStack()->undoText(), "Update Rating");
    context->undo();
    // One undo restores both the rating and the ranking.
    EXPECT_EQ(titles(tab->myTopPanel()), QStringList({"Celeste", "Hades", "Portal"}));
    EXPECT_EQ(mine.ratingFieldText(1), "85");

    // Leaving the field commits too; 0 takes the game off the list.
    field = openRatingField(2);
    ASSERT_TRUE(field);
    QTest::keyClicks(field, "0");
    tab->filterButton()->setFocus();
    // Moving focus away closes the field at once, while its commit waits for the next turn of the
    // event loop.
    EXPECT_FALSE(openField());
    endTurn();
    // A rating of 0 removes Portal from the list, matching the rule that games rated 0 are not
    // listed.
    EXPECT_EQ(titles(tab->myTopPanel()), QStringList({"Celeste", "Hades"}));
}

TEST_F(InsightsLeaderboardsTabTest, ACoverOrTitleOpensItsGameAndClosesTheSheet)
{
    BoardColumn* backlog = column("Backlog");
    game(backlog, "Hades", 85, 93);
    Game* portal = game(backlog, "Portal", 80, 90);
    showTab();
    LeaderboardListView& critics = tab->metacriticPanel().list();
    QStringList order;
    // The connections record the order in which the two window-state signals fire.
    QObject::connect(&window(), &ContentViewState::returnToInsightsChanged, [&order] { order << "returnToInsights"; });
    QObject::connect(&window(), &ContentViewState::selectedGameChanged, [&order] { order << "selectedGame"; });

    // Elsewhere on the row: nothing.
    QTest::mouseClick(critics.viewport(), Qt::LeftButton, {}, critics.visualRect(critics.model()->index(1, 0)).center());
    EXPECT_EQ(dismissals, 0);

    QTest::mouseClick(critics.viewport(), Qt::LeftButton, {}, critics.titleRect(1).center());
    // The return-to-insights state is changed before the game is selected.
    EXPECT_EQ(order, QStringList({"returnToInsights", "selectedGame"}));
    EXPECT_EQ(window().selectedGame(), portal);
    EXPECT_TRUE(window().isInspectorVisible());
    EXPECT_EQ(dismissals, 1);

    // The selection is cleared so the next check shows that the cover click selects Hades again.
    window().setSelectedGame(nullptr);
    QTest::mouseClick(critics.viewport(), Qt::LeftButton, {}, critics.coverRect(0).center());
    EXPECT_EQ(window().selectedGame()->title(), "Hades");
    EXPECT_EQ(dismissals, 2);
}

// The cover's menu clears the vertical cover as one undo step; the row shows the main
// cover, and the lock flag stays.
TEST_F(InsightsLeaderboardsTabTest, TheCoverMenuClearsTheVerticalCover)
{
    BoardColumn* backlog = column("Backlog");
    Game* hades = game(backlog, "Hades", 85, 93, [](Game& g) {
        // The main cover carries a "#custom" fragment. The vertical cover is set to an empty
        // string rather than left absent, and its lock flag is on.
        g.setCoverURL("file:///no/such/folder/hades.jpg#custom");
        g.setVerticalCoverURL(QString());
        g.setIsCustomVerticalCoverLockedRaw(true);
    });
    showTab();
    LeaderboardListView& list = tab->myTopPanel().list();
    // A cover is drawn at 46 by 69 in the row.
    EXPECT_EQ(list.rowDelegate().parts(0, list.visualRect(list.model()->index(0, 0)), list.font()).cover.size(),
              QSize(46, 69));
    // A vertical cover that is present but empty hides the main one.
    EXPECT_EQ(tab->myTopPanel().model().coverURL(0), QString());

    QStringList entries;
    // Queued before the menu opens. The context menu runs its own event loop, so this fires while
    // the popup is up: it records the entries, triggers the first and closes the menu. If no popup
    // is active, the entries stay empty and the check below fails.
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            entries << action->text();
        menu->actions().first()->trigger();
        menu->close();
    });
    const QPoint at = list.coverRect(0).center();
    // The context menu event is sent at the cover's centre, with its global position, to the
    // list's viewport.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &event);
    endTurn();

    EXPECT_EQ(entries, QStringList({"Clear Vertical Cover"}));
    // Clearing leaves the vertical cover absent (nullopt), not empty. That is why the main cover
    // shows again.
    EXPECT_EQ(hades->verticalCoverURL(), std::nullopt);
    EXPECT_EQ(hades->isCustomVerticalCoverLockedRaw(), true);
    // The row shows the main cover without its "#custom" fragment.
    EXPECT_EQ(tab->myTopPanel().model().coverURL(0), "file:///no/such/folder/hades.jpg");
    EXPECT_EQ(context->undoStack()->count(), 1);
    EXPECT_EQ(context->undoStack()->undoText(), "Clear Vertical Cover");
    context->undo();
    // Undo restores the empty-but-present vertical cover, not an absent one.
    EXPECT_EQ(hades->verticalCoverURL(), QString());
}

// A score changed elsewhere while the tab is up re-ranks it; a title change redraws it.
TEST_F(InsightsLeaderboardsTabTest, ListsFollowTheGamesTheyShow)
{
    BoardColumn* backlog = column("Backlog");
    Game* hades = game(backlog, "Hades", 85, 80);
    game(backlog, "Portal", 80, 90);
    showTab();
    // Ranked by Metascore: Portal 90 ahead of Hades 80.
    EXPECT_EQ(titles(tab->metacriticPanel()), QStringList({"Portal", "Hades"}));
    // The score changes on the game itself after the tab is shown. After the turn, Hades at 99
    // leads.
    hades->setMetascore(99);
    endTurn();
    EXPECT_EQ(titles(tab->metacriticPanel()), QStringList({"Hades", "Portal"}));
    // Removing the game through the context takes it out of both panels.
    context->remove(hades);
    endTurn();
    EXPECT_EQ(titles(tab->metacriticPanel()), QStringList({"Portal"}));
    EXPECT_EQ(titles(tab->myTopPanel()), QStringList({"Portal"}));
}
