/*
 * Tests the poster grid view of the library against a shared fixture: three columns, four games
 * with different kinds of cover, a ContentViewState built over the library, and the view shown at
 * 1000 by 700. The view's list comes from the state's filter caches, so each test that changes the
 * search text recomputes them and then calls settle() before reading the view. Geometry is checked
 * against posterGridLayout for the view's width, pixels are read from a grab of the whole widget,
 * and menus and clicks act on the state and the library, which the test then inspects.
 */
#include "board/game_collection_poster.h"
#include "board/game_collection_view.h"
#include "board/game_list_model.h"
#include "board_fixture.h"
#include "support/hang_guard.h"
#include "support/solid_png.h"
#include "widgets/brindle_image_cache.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

namespace {

// Backlog (red), Completed (green, finished) and Done (blue, finished), with four games
// listed out of title order: a main cover, a vertical cover marked "#custom", a vertical
// cover that fails beside a main one that would load, and no cover at all.
class GameCollectionViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temp folder is given to the shared image cache as a local folder before any cover is
        // set, so the file URLs written into it below are ones the cache may read.
        BrindleImageCache::shared().setLocalFolders({dir.path()});
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        backlog = addColumn(*context, QStringLiteral("Backlog"), 0, ColumnCategory::Backlog);
        // Completed and Done share the Finished category and differ only in name, so the trophy
        // and goose checks below show which of the two the code goes by.
        completed = addColumn(*context, QStringLiteral("Completed"), 1, ColumnCategory::Finished);
        done = addColumn(*context, QStringLiteral("Done"), 2, ColumnCategory::Finished);
        backlog->setColorHex(QStringLiteral("#FF0000"));
        completed->setColorHex(QStringLiteral("#00C000"));
        done->setColorHex(QStringLiteral("#0000FF"));
        // Both pictures are 60 by 90, the poster's 2:3 shape; the broken file holds text, so
        // decoding it fails and its cover ends in failure.
        const QString orange = dir.writeUrl(QStringLiteral("orange.png"), solidPng({60, 90}, QColor(255, 140, 0)));
        const QString purple = dir.writeUrl(QStringLiteral("purple.png"), solidPng({60, 90}, QColor(128, 0, 160)));
        const QString broken = dir.writeUrl(QStringLiteral("broken.png"), "not a picture");

        zeta = addGame(*context, backlog, QStringLiteral("Zeta"));
        zeta->setCoverURL(orange);
        // Zeta and gamma share Backlog in the orders 0 and 1. The "#custom" suffix on gamma's
        // vertical cover has to be dropped before the file can load.
        gamma = addGame(*context, backlog, QStringLiteral("gamma"), 1);
        gamma->setVerticalCoverURL(purple + QStringLiteral("#custom"));
        alpha = addGame(*context, completed, QStringLiteral("alpha"));
        // Alpha has a vertical cover that fails and a main cover that would load; the vertical one
        // is the one used, so alpha shows a title card. Beta gets no cover at all.
        alpha->setVerticalCoverURL(broken);
        alpha->setCoverURL(orange);
        beta = addGame(*context, done, QStringLiteral("Beta"));
        // Pending model work is flushed before the state is built, so the state starts from the
        // finished library.
        settle();

        state = std::make_unique<ContentViewState>(context.get());
        // The view takes its games from these caches, so they are filled before the view is
        // created.
        state->recomputeFilterCaches();
        view = std::make_unique<GameCollectionView>(*state);
        // Counts each goose the view triggers, for the menu test.
        view->setOnTriggerGoose([this] { ++geese; });
        // At 1000 wide, less the scroll bar, the grid has five columns, so all four posters sit in
        // one row.
        view->resize(1000, 700);
        view->show();
        settle();
    }

    // A game's position in the view's sorted and filtered list; QList::indexOf gives -1 for a game
    // that is not shown.
    int row(const Game* game) const { return int(view->games().indexOf(game)); }
    // posterRect is in viewport coordinates, the same ones that mouse events sent to the viewport
    // use.
    QPoint posterCentre(const Game* game) const { return view->posterRect(row(game)).center(); }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    BoardColumn* backlog = nullptr;
    BoardColumn* completed = nullptr;
    BoardColumn* done = nullptr;
    Game* zeta = nullptr;
    Game* gamma = nullptr;
    Game* alpha = nullptr;
    Game* beta = nullptr;
    std::unique_ptr<ContentViewState> state;
    std::unique_ptr<GameCollectionView> view;
    int geese = 0;
};

} // namespace

TEST_F(GameCollectionViewTest, PostersGoByTitleAndFollowTheFilter)
{
    // The order ignores case: "alpha" comes before "Beta" and "gamma" before "Zeta".
    EXPECT_EQ(titles(view->games()), "alpha, Beta, gamma, Zeta");
    state->setSearchText(QStringLiteral("et"));
    state->recomputeFilterCaches();
    settle();
    // "et" is found in Beta and in Zeta, so only those two stay.
    EXPECT_EQ(titles(view->games()), "Beta, Zeta");
    state->setSearchText(QStringLiteral("nothing like it"));
    state->recomputeFilterCaches();
    settle();
    EXPECT_TRUE(view->games().isEmpty());
    state->setSearchText(QString());
    state->recomputeFilterCaches();
    // The search is cleared here with no settle, and the rename is settled together with it.
    zeta->setTitle(QStringLiteral("Aaron")); // a renamed game takes its new place
    settle();
    EXPECT_EQ(titles(view->games()), "Aaron, alpha, Beta, gamma");

    // A hidden grid does no work and catches up when shown.
    view->hide();
    // While the view is hidden, the rename only redraws its row in place; the list is not sorted
    // again.
    beta->setTitle(QStringLiteral("Zulu"));
    settle();
    EXPECT_EQ(titles(view->games()), "Aaron, alpha, Zulu, gamma"); // where Beta stood
    view->show();
    // Showing the view sorts the list at once, with no settle needed.
    EXPECT_EQ(titles(view->games()), "Aaron, alpha, gamma, Zulu");
}

TEST_F(GameCollectionViewTest, PostersSitInCentredColumnsWithGapsAndInsets)
{
    // The layout is taken for the view's width less the scroll bar's width.
    const int viewWidth = view->width() - view->verticalScrollBar()->sizeHint().width();
    const PosterGridLayout layout = posterGridLayout(viewWidth);
    ASSERT_EQ(view->gridLayout(), layout);
    // posterRect is in viewport coordinates; origin moves it into the view's own, where the top
    // inset is 32.
    const QPoint origin = view->viewport()->mapTo(view.get(), QPoint(0, 0));
    const QRect first = view->posterRect(0).translated(origin);
    EXPECT_EQ(first, QRect(layout.leftInset, 32, layout.posterWidth, layout.posterHeight()));
    // The second poster starts one poster width plus a 32 gap to the right of the first.
    EXPECT_EQ(view->posterRect(1).translated(origin).left(), layout.leftInset + layout.posterWidth + 32);

    // Three columns: the fourth poster opens the second row, 32 below the first.
    view->resize(600 + view->verticalScrollBar()->sizeHint().width(), 400);
    settle();
    const PosterGridLayout three = view->gridLayout();
    ASSERT_EQ(three.columns, 3);
    const QRect fourth = view->posterRect(3).translated(view->viewport()->mapTo(view.get(), QPoint(0, 0)));
    EXPECT_EQ(fourth.topLeft(), QPoint(three.leftInset, 32 + three.posterHeight() + 32));
    // Scrolled to the end, 32 are left below the last row.
    QScrollBar* bar = view->verticalScrollBar();
    // Two rows give content of 32 + h + 32 + h + 32, that is 2 * (h + 32) + 32, and the bar's
    // maximum is that height less the viewport's height.
    EXPECT_EQ(bar->maximum(), 2 * (three.posterHeight() + 32) + 32 - view->viewport()->height());
}

TEST_F(GameCollectionViewTest, CoversTitleCardsFramesRingsAndTrophies)
{
    // Reports what the delegate last drew for each row.
    GameCollectionPoster& posters = view->posterDelegate();
    const auto settled = [&](const Game* game, GameCollectionPoster::Cover expected) {
        return QTest::qWaitFor(
            [&] {
                // coverShown tells only what was last painted, so each poll repaints first. The
                // model's phase must also have left Empty, so the answer is not still one drawn
                // during loading.
                view->viewport()->repaint();
                return posters.coverShown(row(game)) == expected
                    && view->gameModel().cover(row(game)).phase != GameListModel::CoverPhase::Empty;
            }, HangGuardMs);
    };
    EXPECT_TRUE(settled(zeta, GameCollectionPoster::Cover::Picture));
    EXPECT_TRUE(settled(gamma, GameCollectionPoster::Cover::Picture)); // loaded without the marker
    // A vertical cover that fails shows the title card, not the main cover beside it.
    EXPECT_TRUE(settled(alpha, GameCollectionPoster::Cover::TitleCard));
    EXPECT_TRUE(settled(beta, GameCollectionPoster::Cover::TitleCard));

    state->setSelectedGame(gamma);
    // Gamma is selected before the grab so its tint shows in the image.
    const QImage grid = view->grab().toImage();
    saveGrab(grid, QStringLiteral("grid"));
    // The grab is in device pixels, so each logical point is scaled by the ratio before it is
    // read.
    const qreal ratio = grid.devicePixelRatio();
    const QPoint origin = view->viewport()->mapTo(view.get(), QPoint(0, 0));
    const auto pixel = [&](const Game* game, const QPoint& offset) {
        const QRect poster = view->posterRect(row(game)).translated(origin);
        return grid.pixelColor(((poster.center() + offset) * ratio));
    };
    // A tolerance of 40 on each channel allows for smoothing and blending at the sampled points.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
            && std::abs(a.blue() - b.blue()) < 40;
    };
    EXPECT_TRUE(near(pixel(zeta, {}), QColor(255, 140, 0))) << pixel(zeta, {}).name().toStdString();
    // A point below alpha's centre, where its main orange cover would show if it had been drawn.
    EXPECT_FALSE(near(pixel(alpha, {0, 60}), QColor(255, 140, 0))); // not the main cover
    // The selected poster is tinted with the accent colour.
    EXPECT_FALSE(near(pixel(gamma, {}), QColor(128, 0, 160))) << pixel(gamma, {}).name().toStdString();

    // The frame in the column's colour on the poster's edge.
    const int halfWidth = view->gridLayout().posterWidth / 2;
    // One pixel inside the left edge of zeta's poster lies on the frame, drawn in Backlog's red
    // #FF0000.
    EXPECT_TRUE(near(pixel(zeta, {-halfWidth + 1, 0}), Qt::red)) << pixel(zeta, {-halfWidth + 1, 0}).name().toStdString();
    // The trophy, yellow, in the top trailing corner: only in the column named "Completed".
    const QPoint trophy(halfWidth - 8 - 15, -view->gridLayout().posterHeight() / 2 + 8 + 15);
    const QColor yellow(0xFF, 0xCC, 0x00);
    bool found = false;
    // The trophy's exact pixels vary with rounding, so any yellow pixel in a 9 by 9 square around
    // the point counts.
    for (int dx = -4; dx <= 4 && !found; ++dx) {
        for (int dy = -4; dy <= 4 && !found; ++dy)
            found = near(pixel(alpha, trophy + QPoint(dx, dy)), yellow);
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(near(pixel(beta, trophy), yellow)); // "Done" is finished, but not named so
}

TEST_F(GameCollectionViewTest, ThePosterMenuMovesByNameRatesAndDeletes)
{
    std::unique_ptr<QMenu> menu(view->createPosterMenu(*zeta, nullptr));
    // The menu is built directly, without being shown, so the test can trigger its actions.
    EXPECT_EQ(entries(*menu), (QStringList{"Move to...", "Quick Rate", "---", "Delete Game"}));
    QMenu* moveTo = entry(*menu, QStringLiteral("Move to..."))->menu();
    EXPECT_EQ(entries(*moveTo), (QStringList{"Backlog", "Completed", "Done"}));
    // Zeta's own column is listed but disabled.
    EXPECT_FALSE(entry(*moveTo, QStringLiteral("Backlog"))->isEnabled());

    // Into a finished column named otherwise: no goose; into "Completed": one.
    entry(*moveTo, QStringLiteral("Done"))->trigger();
    settle();
    EXPECT_EQ(zeta->column(), done);
    EXPECT_EQ(geese, 0);
    std::unique_ptr<QMenu> again(view->createPosterMenu(*zeta, nullptr));
    // Each move uses a menu built afresh, so it reflects zeta's current column.
    entry(*entry(*again, QStringLiteral("Move to..."))->menu(), QStringLiteral("Completed"))->trigger();
    settle();
    EXPECT_EQ(zeta->column(), completed);
    EXPECT_EQ(zeta->order(), 2); // the count after it joined
    EXPECT_EQ(geese, 1);
    // The move goes on the undo stack as a single "Move Game" step.
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Move Game"));
    // From "Completed" to one named the same word in lower case: no goose.
    done->setName(QStringLiteral("completed"));
    std::unique_ptr<QMenu> third(view->createPosterMenu(*zeta, nullptr));
    entry(*entry(*third, QStringLiteral("Move to..."))->menu(), QStringLiteral("completed"))->trigger();
    settle();
    EXPECT_EQ(zeta->column(), done);
    EXPECT_EQ(geese, 1);

    // A rating of 70 before the menu is built; the third entry, "3 Stars", then sets 60, so each
    // star is worth 20.
    zeta->setMyRating(70);
    std::unique_ptr<QMenu> rating(view->createPosterMenu(*zeta, nullptr));
    QMenu* rate = entry(*rating, QStringLiteral("Quick Rate"))->menu();
    EXPECT_EQ(entries(*rate), (QStringList{"1 Star", "2 Stars", "3 Stars", "4 Stars", "5 Stars"}));
    rate->actions()[2]->trigger();
    EXPECT_EQ(zeta->myRating(), 60);

    state->setSelectedGame(zeta);
    // The rating menu built earlier still carries Delete Game for zeta.
    entry(*rating, QStringLiteral("Delete Game"))->trigger();
    settle();
    EXPECT_FALSE(zeta->isLive());
    // Deleting the selected game clears the selection.
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_EQ(titles(view->games()), "alpha, Beta, gamma");
}

TEST_F(GameCollectionViewTest, AClickSelectsTheGameAlsoInSelectMode)
{
    // Select mode with beta in the multi-selection, and the state flagged to return to insights,
    // checks that a click overrides both.
    state->setSelectModeActive(true);
    state->setSelectedGameIDs({beta->id()});
    state->setReturnToInsights(true);
    QWidget* viewport = view->viewport();

    QTest::mouseMove(viewport, posterCentre(gamma));
    EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, posterCentre(gamma));
    EXPECT_EQ(state->selectedGame(), gamma);
    // A click shows the inspector, clears the return to insights and gives the board focus.
    EXPECT_TRUE(state->isInspectorVisible());
    EXPECT_FALSE(state->returnToInsights());
    EXPECT_TRUE(state->isBoardFocused());
    EXPECT_EQ(state->selectedGameIDs(), QSet<QUuid>{beta->id()}); // never the multi-selection

    // The gap between posters is no poster.
    const QRect poster = view->posterRect(row(gamma));
    // 16 to the right of the poster's right edge is halfway across the 32 gap to the next column.
    const QPoint gap(poster.right() + 16, poster.center().y());
    QTest::mouseMove(viewport, gap);
    EXPECT_NE(viewport->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, gap);
    EXPECT_EQ(state->selectedGame(), gamma);
}
