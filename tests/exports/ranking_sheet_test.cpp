/*
 * Tests RankingSheet on a library opened in a temporary directory, with one "Completed" column of
 * four games rated 100 and one rated 99. The sheet lists only the games rated 100, in the order
 * checked below. Done hides the sheet without a save, and an empty-state page replaces the list
 * when no game qualifies, including when the last one is removed while the sheet is open.
 */
#include "exports/perfect_game_ranking.h"
#include "exports/ranking_sheet.h"
#include "support/library_fixture.h"
#include "support/saved_grab.h"
#include "support/temp_dir.h"
#include "widgets/empty_state_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class RankingSheetTest : public ::testing::Test
{
protected:
    // The context initializer uses dir, which works only because dir is declared before context,
    // and members are built in declaration order.
    RankingSheetTest()
        : context(openLibrary(dir.filePath(QStringLiteral("default.store"))))
    {
        BoardColumn* column = addColumn(*context, QStringLiteral("Completed"));
        const QStringList titles{QStringLiteral("Chrono Trigger"), QStringLiteral("Outer Wilds"),
                                 QStringLiteral("The Legend of Zelda: Breath of the Wild – Master Edition with "
                                                "Every Expansion Pass"),
                                 QStringLiteral("Disco Elysium")};
        // The index i is passed as the last argument, and the rows below appear in the same order
        // as the titles.
        for (qsizetype i = 0; i < titles.size(); ++i)
            addGame(*context, column, titles[i], i)->setMyRating(100);
        // A rating of 99 must keep this game off the sheet.
        addGame(*context, column, QStringLiteral("Not quite"), 9)->setMyRating(99);
        endTurn();
    }

    QStringList rows(const RankingSheet& sheet) const
    {
        QStringList titles;
        for (const Game* game : sheet.model()->games())
            titles << game->title();
        return titles;
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
};

} // namespace

TEST_F(RankingSheetTest, ShowsTheCaptionTheRowsAndDoneWhichOnlyCloses)
{
    RankingSheet sheet(*context);
    sheet.resize(450, 550);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), "Rank Perfect Games");
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("rankingCaption"))->text(),
              "Drag rows up or down to set the order for your 'Great Eight' on the infographic.");
    // The very long title stays in as its own row, and the saved grab shows how it is laid out.
    EXPECT_EQ(rows(sheet), (QStringList{"Chrono Trigger", "Outer Wilds",
                                        "The Legend of Zelda: Breath of the Wild – Master Edition with Every "
                                        "Expansion Pass",
                                        "Disco Elysium"}));
    EXPECT_EQ(sheet.list()->dragDropMode(), QAbstractItemView::InternalMove);
    // A row is selected before the grab so that the saved image shows the selection.
    sheet.list()->setCurrentIndex(sheet.model()->index(1));
    saveGrab(sheet.grab().toImage(), QStringLiteral("ranking-sheet"));

    // The spy records every save from here on, so a zero count after endTurn() means Done itself
    // saved nothing.
    QSignalSpy saves(context.get(), &ModelContext::saveSucceeded);
    QPushButton* done = nullptr;
    for (QPushButton* button : sheet.findChildren<QPushButton*>())
        if (button->text() == "Done")
            done = button;
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    endTurn();
    EXPECT_EQ(saves.size(), 0);
}

TEST_F(RankingSheetTest, WithoutPerfectGamesTheListSaysSo)
{
    // After every rating drops to 90, no game qualifies, so the sheet opens straight on its empty
    // state.
    for (Game* game : context->games())
        game->setMyRating(90);
    endTurn();
    RankingSheet sheet(*context);
    sheet.resize(450, 550);
    sheet.show();
    EXPECT_EQ(sheet.model()->rowCount(), 0);
    EXPECT_FALSE(sheet.list()->isVisible());
    const EmptyStatePage* empty = sheet.findChild<EmptyStatePage*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "No games are rated 100 yet.");
    saveGrab(sheet.grab().toImage(), QStringLiteral("ranking-sheet-empty"));
}

TEST_F(RankingSheetTest, TheLastRowLeavingBringsUpTheLine)
{
    const QList<Game*> games = context->games();
    for (Game* game : games.mid(1))
        context->remove(game);
    endTurn();
    RankingSheet sheet(*context);
    sheet.resize(450, 550);
    sheet.show();
    ASSERT_EQ(sheet.model()->rowCount(), 1);
    EXPECT_TRUE(sheet.list()->isVisible());
    EXPECT_FALSE(sheet.findChild<EmptyStatePage*>()->isVisible());

    // The sheet was built while one row existed, so this checks that it follows later library
    // changes and switches to the empty page.
    context->remove(games.first());
    endTurn();
    EXPECT_EQ(sheet.model()->rowCount(), 0);
    EXPECT_FALSE(sheet.list()->isVisible());
    EXPECT_TRUE(sheet.findChild<EmptyStatePage*>()->isVisible());
}
