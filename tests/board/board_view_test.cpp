#include "board/board_column_view.h"
#include "board/board_overlay.h"
#include "board/board_style.h"
#include "board/board_view.h"
#include "board/card_layout.h"
#include "board/card_list_view.h"
#include "board/collapsed_column_view.h"
#include "board/column_color_popover.h"
#include "board/column_header.h"
#include "board/game_card_delegate.h"
#include "board/game_list_model.h"
#include "board_fixture.h"
#include "support/drawn_texts.h"
#include "support/fake_http_server.h"
#include "support/hang_guard.h"
#include "support/solid_png.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/wrapped_lines.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtMath>

#include <algorithm>


TEST_F(BoardViewTest, TheRowSharesItsWidthAndScrollsOnlyWhenItCannotFit)
{
    // (1000 - 40 - 3 * 16) / 4 = 228.
    ASSERT_EQ(board->frames().size(), 4);
    for (ColumnFrame* frame : board->frames())
        EXPECT_EQ(frame->width(), 228);
    EXPECT_EQ(board->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view(backlog)->x(), 20);
    EXPECT_EQ(view(playing)->x(), 20 + 228 + 16);

    // Moved to the front, a column keeps its view and what the view holds.
    BoardColumnView* extraView = view(extra);
    extraView->setDropTargetColumnIsTrailing(true);
    extra->setOrder(-1);
    settle();
    EXPECT_EQ(board->frames().first(), extraView);
    EXPECT_TRUE(extraView->dropTargetColumnIsTrailing());
    EXPECT_EQ(extraView->x(), 20);

    board->resize(800, 700);
    settle();
    EXPECT_EQ(view(backlog)->width(), 200);
    EXPECT_EQ(board->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // A collapsed strip is 64 wide and leaves the rest to the others: (800 - 88 - 64) / 3 = 216.
    playing->setIsCollapsed(true);
    settle();
    EXPECT_EQ(board->collapsedView(playing)->width(), 64);
    EXPECT_TRUE(board->isAnimatingWidths()); // the others spring to their new width
    EXPECT_EQ(board->expandedColumnWidth(), 216);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->isAnimatingWidths(); }, HangGuardMs));
    EXPECT_EQ(view(backlog)->width(), 216);
    EXPECT_EQ(board->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(BoardViewTest, CollapseFromTheMenuExpandByAClickAndUndoBoth)
{
    BoardColumnView* expanded = view(playing);
    std::unique_ptr<QMenu> menu(expanded->createColumnMenu(nullptr));
    entry(*menu, QStringLiteral("Collapse Column"))->trigger();
    settle();
    CollapsedColumnView* strip = board->collapsedView(playing);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_FALSE(expanded->isVisible());
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Collapse Column"));

    context->undo();
    settle();
    EXPECT_EQ(board->columnView(playing), expanded); // the same view comes back
    EXPECT_TRUE(expanded->isVisible());

    context->redo();
    settle();
    ASSERT_EQ(board->collapsedView(playing), strip);
    // A click anywhere, the name and the count included, expands it.
    for (const QPoint& at : {QPoint(32, strip->height() / 2), QPoint(32, strip->height() - 30), QPoint(5, 5)}) {
        QTest::mouseClick(strip, Qt::LeftButton, {}, at);
        settle();
        EXPECT_FALSE(playing->isCollapsed());
        EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Expand Column"));
        playing->setIsCollapsed(true);
        settle();
    }
}

TEST_F(BoardViewTest, TheColumnMenuHasItsFiveSections)
{
    std::unique_ptr<QMenu> menu(view(backlog)->createColumnMenu(nullptr));
    EXPECT_EQ(entries(*menu), (QStringList{"Select All in Column", "---", "Collapse Column", "---Sort Games By",
                                           "Custom Order", "Name", "Release Date", "Date Added", "---Column Type",
                                           "Category", "---", "Change Color...", "Rename"}));
    // Only the current sort option carries the check mark; the picker shows the category.
    EXPECT_FALSE(entry(*menu, QStringLiteral("Custom Order"))->icon().isNull());
    EXPECT_TRUE(entry(*menu, QStringLiteral("Name"))->icon().isNull());
    QMenu* categories = entry(*menu, QStringLiteral("Category"))->menu();
    ASSERT_TRUE(categories);
    EXPECT_EQ(entries(*categories), (QStringList{"Uncategorized", "Playing", "Backlog / Unplayed", "Finished",
                                                 "Abandoned", "Wishlist"}));
    EXPECT_TRUE(entry(*categories, QStringLiteral("Backlog / Unplayed"))->isChecked());

    entry(*categories, QStringLiteral("Finished"))->trigger();
    settle();
    EXPECT_EQ(backlog->category(), ColumnCategory::Finished);
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Change Category"));

    // "Delete" for any column but the three starter names, compared exactly.
    std::unique_ptr<QMenu> extraMenu(view(extra)->createColumnMenu(nullptr));
    ASSERT_TRUE(entry(*extraMenu, QStringLiteral("Delete")));
    backlog->setName(QStringLiteral("backlog"));
    std::unique_ptr<QMenu> renamed(view(backlog)->createColumnMenu(nullptr));
    EXPECT_TRUE(entry(*renamed, QStringLiteral("Delete")));

    entry(*extraMenu, QStringLiteral("Delete"))->trigger();
    settle();
    EXPECT_FALSE(extra->isLive());
    EXPECT_EQ(board->frames().size(), 3);
}

TEST_F(BoardViewTest, SortingFromTheMenuReordersAtOnce)
{
    EXPECT_EQ(titles(view(backlog)->processedGames()), "Banana, Cherry, Apple");
    std::unique_ptr<QMenu> menu(view(backlog)->createColumnMenu(nullptr));
    entry(*menu, QStringLiteral("Name"))->trigger();
    EXPECT_EQ(titles(view(backlog)->processedGames()), "Apple, Banana, Cherry");
    settle();
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Change Sort Order"));

    // Undo changes the option back, which re-sorts too.
    context->undo();
    settle();
    EXPECT_EQ(titles(view(backlog)->processedGames()), "Banana, Cherry, Apple");
}

TEST_F(BoardViewTest, AnEditedTitleStaysInPlaceUntilTheNextResort)
{
    backlog->setSortOption(SortOption::Name);
    settle();
    CardListView* list = view(backlog)->cardList();
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy repaints(list->model(), &QAbstractItemModel::dataChanged);

    games[2]->setTitle(QStringLiteral("Zucchini")); // was "Apple", first by name
    settle();
    EXPECT_EQ(titles(view(backlog)->processedGames()), "Zucchini, Banana, Cherry");
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(repaints.count(), 1);
    EXPECT_EQ(repaints[0][0].toModelIndex().row(), 0);

    // Several triggers in one turn re-sort once.
    state->setSearchText(QStringLiteral("i"));
    state->recomputeFilterCaches();
    games[0]->setColumn(playing);
    settle();
    settle();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(titles(view(backlog)->processedGames()), "Zucchini, Cherry");
}

TEST_F(BoardViewTest, ClicksSelectOrToggleAndTheCountFollowsTheFilter)
{
    CardListView* list = view(backlog)->cardList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cardCentre(backlog, 1));
    EXPECT_EQ(state->selectedGame(), games[1]);
    EXPECT_TRUE(state->isInspectorVisible());
    EXPECT_TRUE(state->isBoardFocused());

    // These games have no cover: a click on the failed cover reloads it and selects nothing.
    const QRect row = list->visualRect(list->model()->index(2, 0));
    const QPoint cover = list->cardDelegate().partsOf(row, 2).cover.center().toPoint();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cover);
    EXPECT_EQ(state->selectedGame(), games[1]);

    state->setSelectModeActive(true);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cardCentre(backlog, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cardCentre(backlog, 0));
    EXPECT_EQ(state->selectedGameIDs(), (QSet<QUuid>{games[2]->id(), games[0]->id()}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cardCentre(backlog, 0));
    EXPECT_EQ(state->selectedGameIDs(), QSet<QUuid>{games[2]->id()});
    EXPECT_EQ(state->selectedGame(), games[1]);

    EXPECT_EQ(view(backlog)->header()->count(), 3);
    state->setSearchText(QStringLiteral("cherry"));
    state->recomputeFilterCaches();
    settle();
    EXPECT_EQ(view(backlog)->header()->count(), 1);
    EXPECT_EQ(view(completed)->header()->count(), 0);
    // Matching cards come first; the others stay, dimmed.
    EXPECT_EQ(titles(view(backlog)->processedGames()), "Cherry, Banana, Apple");
}

// The board's first frame shows each column's count as it is; only a later change of a
// count fades in.
TEST_F(BoardViewTest, TheFirstCountShowsAtOnceAndLaterOnesFadeIn)
{
    for (BoardColumn* column : {backlog, playing, completed}) {
        EXPECT_FALSE(view(column)->header()->isFadingCount()) << column->name().toStdString();
    }
    EXPECT_EQ(view(backlog)->header()->count(), 3);

    state->setSearchText(QStringLiteral("cherry"));
    state->recomputeFilterCaches();
    settle();
    EXPECT_EQ(view(backlog)->header()->count(), 1);
    EXPECT_TRUE(view(backlog)->header()->isFadingCount());
}

TEST_F(BoardViewTest, TheCardMenuMovesRatesAndDeletes)
{
    games[0]->setMyRating(70);
    bool gooseAsked = false;
    QList<Game*> refreshed;
    BoardHooks hooks;
    hooks.triggerGoose = [&] { gooseAsked = true; };
    board->setHooks(hooks);

    std::unique_ptr<QMenu> menu(view(backlog)->createCardMenu(*games[0], nullptr));
    // Without a refresh to start, the entry is not offered.
    EXPECT_EQ(entries(*menu), (QStringList{"Move to...", "Quick Rate", "---", "Delete Game"}));
    QMenu* moveTo = entry(*menu, QStringLiteral("Move to..."))->menu();
    EXPECT_EQ(entries(*moveTo), (QStringList{"Backlog", "Playing", "Completed", "Extra"}));
    EXPECT_FALSE(entry(*moveTo, QStringLiteral("Backlog"))->isEnabled());
    EXPECT_TRUE(entry(*moveTo, QStringLiteral("Completed"))->isEnabled());

    QMenu* rate = entry(*menu, QStringLiteral("Quick Rate"))->menu();
    EXPECT_EQ(entries(*rate), (QStringList{"1 Star", "2 Stars", "3 Stars", "4 Stars", "5 Stars"}));
    const QImage filled = BoardStyle::symbolIcon(QStringLiteral("star.fill"), rate->palette()).pixmap(16).toImage();
    for (int stars = 1; stars <= 5; ++stars)
        EXPECT_EQ(rate->actions()[stars - 1]->icon().pixmap(16).toImage() == filled, stars <= 3) << stars;
    rate->actions()[2]->trigger();
    EXPECT_EQ(games[0]->myRating(), 60);

    entry(*moveTo, QStringLiteral("Completed"))->trigger();
    settle();
    EXPECT_TRUE(gooseAsked);
    EXPECT_EQ(games[0]->column(), completed);
    EXPECT_EQ(titles(view(completed)->processedGames()), "Finished one, Banana");

    hooks.refreshSingleGame = [&](Game* game) { refreshed << game; };
    board->setHooks(hooks);
    std::unique_ptr<QMenu> withRefresh(view(completed)->createCardMenu(*games[0], nullptr));
    entry(*withRefresh, QStringLiteral("Refresh Metadata"))->trigger();
    EXPECT_EQ(refreshed, QList<Game*>{games[0]});
    entry(*withRefresh, QStringLiteral("Delete Game"))->trigger();
    settle();
    EXPECT_FALSE(games[0]->isLive());
    EXPECT_EQ(titles(view(completed)->processedGames()), "Finished one");
}

TEST_F(BoardViewTest, FinishedColumnsLieInFrontOfTheirNeighbours)
{
    const auto stackIndex = [this](BoardColumn* column) {
        QWidget* frame = board->frameFor(column);
        return frame->parentWidget()->children().indexOf(frame);
    };
    EXPECT_GT(stackIndex(completed), stackIndex(playing));
    EXPECT_GT(stackIndex(completed), stackIndex(extra));

    extra->setCategory(ColumnCategory::Finished);
    playing->setIsCollapsed(true);
    settle();
    EXPECT_GT(stackIndex(extra), stackIndex(backlog));
    EXPECT_GT(stackIndex(completed), stackIndex(playing));
}

TEST_F(BoardViewTest, DropFeedbackIsDrawnFromTheWindowsDragState)
{
    BoardColumnView* named = view(playing);
    playing->setSortOption(SortOption::Name);
    settle();
    EXPECT_TRUE(board->overlay()->feedbackRegion().isEmpty());

    // A card over a column sorted by name lights the whole column.
    state->setDraggedGame(games[0]);
    state->setDropTargetColumn(playing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return named->glowLevel() == 1; }, HangGuardMs));
    EXPECT_TRUE(board->overlay()->feedbackRegion().contains(named->geometry().topLeft()));

    // Over a custom-ordered column with cards, only the line between two cards shows.
    state->setDropTargetColumn(backlog);
    state->setDropTargetGame(games[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return named->glowLevel() == 0; }, HangGuardMs));
    EXPECT_EQ(view(backlog)->glowLevel(), 0);
    CardListView* list = view(backlog)->cardList();
    const QRectF card = GameCardDelegate::cardRect(list->visualRect(list->model()->index(1, 0)));
    EXPECT_EQ(list->insertionLineRect(), QRectF(card.left(), card.top() - 6, card.width(), 4));
    state->setDropTargetIsBelow(true);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::abs(list->insertionLineRect().top() - (card.bottom() + 2)) < 0.01; }, HangGuardMs));
    state->setDraggedGame(games[1]); // never on the dragged card itself
    EXPECT_TRUE(list->insertionLineRect().isEmpty());

    // A dragged column: the bar beside the column it hovers over, in the dragged colour.
    state->setDropTargetGame(nullptr);
    state->setDraggedGame(nullptr);
    state->setDraggedColumn(extra);
    extra->setColorHex(QStringLiteral("#FF0000"));
    named->setDropTargetForColumn(playing);
    EXPECT_TRUE(named->showsColumnInsertionBar());
    EXPECT_EQ(named->columnInsertionBarColor(), QColor(Qt::red));
    const QPoint leadingGap = named->geometry().topLeft() + QPoint(-8, 10);
    EXPECT_TRUE(board->overlay()->feedbackRegion().contains(leadingGap));
    state->setDraggedColumn(playing); // not beside itself
    EXPECT_FALSE(named->showsColumnInsertionBar());
}

TEST_F(BoardViewTest, FinishedColumnsHoldTheGooseBelowTheirBottomEdge)
{
    const QRect finished = board->frameFor(completed)->geometry();
    const QPoint nearBottom = finished.center() + QPoint(0, finished.height() / 2 - 20);
    state->setGooseOffset(150);
    EXPECT_FALSE(board->overlay()->feedbackRegion().contains(nearBottom)); // no picture, no goose

    QStringList asked;
    BoardHooks hooks;
    hooks.gooseImage = [&](const QString& name) {
        asked << name;
        QImage goose(100, 200, QImage::Format_ARGB32);
        goose.fill(Qt::white);
        return goose;
    };
    board->setHooks(hooks);
    EXPECT_TRUE(board->overlay()->feedbackRegion().contains(nearBottom));
    EXPECT_FALSE(board->overlay()->feedbackRegion().contains(view(backlog)->geometry().center()));
    board->overlay()->repaint();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Goose_01")});

    // At rest it waits out of sight, where it is not even made: a board whose goose is
    // out of sight asks for no picture of it.
    state->setGooseOffset(800);
    EXPECT_FALSE(board->overlay()->feedbackRegion().contains(nearBottom));
    asked.clear();
    board->setHooks(hooks);
    board->overlay()->repaint();
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(BoardViewTest, OneColourPopoverForTheWholeBoard)
{
    ColumnColorPopover* popover = board->colorPopover();
    state->setColumnForColorPicker(backlog);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->column(), backlog);
    state->setColumnForColorPicker(playing);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->column(), playing);

    // Closing itself clears the window's field.
    popover->hide();
    EXPECT_EQ(state->columnForColorPicker(), nullptr);

    // Each pick in the dialog is one step, stored without its opacity.
    state->setColumnForColorPicker(playing);
    popover->swatch()->click();
    EXPECT_FALSE(popover->isVisible());
    QColorDialog* dialog = popover->colorDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    dialog->setCurrentColor(QColor(0x10, 0x80, 0xF0, 128));
    dialog->accept();
    settle();
    EXPECT_EQ(playing->colorHex(), QStringLiteral("#1080F0"));
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Change Column Color"));
}

TEST_F(BoardViewTest, GrabsShowTheTintedColumnAndTheStrip)
{
    playing->setIsCollapsed(true);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->isAnimatingWidths(); }, HangGuardMs));
    const QImage column = view(backlog)->grab().toImage();
    const QImage strip = board->collapsedView(playing)->grab().toImage();
    saveGrab(column, QStringLiteral("column"));
    saveGrab(strip, QStringLiteral("strip"));
    ASSERT_EQ(strip.width(), 64 * strip.devicePixelRatio());
    // The strip's middle is tinted with the column's colour, not bare.
    const QColor tint = strip.pixelColor(4, strip.height() / 3);
    EXPECT_GT(tint.blue(), tint.green()) << tint.name().toStdString();
    // The first card is drawn: its background differs from the column tint below the header.
    const QPoint cardPoint = view(backlog)->cardList()->mapTo(view(backlog), cardCentre(backlog, 0));
    EXPECT_NE(column.pixelColor(cardPoint.x() + 60, cardPoint.y()), column.pixelColor(3, cardPoint.y()));
}

// Cards ask the shared cache for their covers at the size they draw them, never for the
// full picture; a download that stalls ends with the failure look, and then nothing
// ticks on: no spinner turns once no cover loads.
TEST_F(BoardViewTest, CoversComeAtTheCardsSizeAndTheBoardGoesQuietOnceNoneLoads)
{
    FakeHttpServer server;
    server.route(QStringLiteral("/stalled.png"), FakeResponse::silent());
    BrindleImageCache& cache = BrindleImageCache::shared();
    cache.setIdleTimeoutMs(200);
    cache.setLocalFolders({dir.path()});
    const QString local = dir.writeUrl(QStringLiteral("tall.png"), solidPng({600, 900}, Qt::blue));
    games[0]->setCoverURL(local);
    games[1]->setCoverURL(server.baseUrl() + QStringLiteral("/stalled.png"));
    settle();

    CardListView* list = view(backlog)->cardList();
    auto* model = qobject_cast<GameListModel*>(list->model());
    ASSERT_TRUE(model);
    list->viewport()->repaint();
    const qreal ratio = list->devicePixelRatioF();
    const QSize drawn(qCeil(GameCardDelegate::CoverWidth * ratio), qCeil(GameCardDelegate::CoverHeight * ratio));
    EXPECT_EQ(model->coverSize(), drawn);
    const QString key = BrindleImageCache::cacheKey(local, drawn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cache.cachedImage(key).isNull(); }, HangGuardMs));
    EXPECT_TRUE(cache.cachedImage(local).isNull()) << "the full picture is never decoded for a card";
    // Decoded just large enough to cover the card's cover (the cache rounds sizes up a step).
    const QSize decoded = cache.cachedImage(key).size();
    EXPECT_EQ(decoded.width(), qCeil(drawn.width() / 32.0) * 32);
    EXPECT_EQ(decoded.height(), decoded.width() * 3 / 2);

    ASSERT_TRUE(QTest::qWaitFor([&] { return model->cover(1).phase == GameListModel::CoverPhase::Failure; }, HangGuardMs));
    settle();
    EXPECT_FALSE(model->isAnyCoverLoading());
    list->viewport()->repaint();
    settle();
    for (const QTimer* timer : board->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive()) << timer->parent()->metaObject()->className();
    cache.setIdleTimeoutMs(BrindleImageCache::DefaultIdleTimeoutMs);
}

// A 200-wide column with more cards than fit: the scroll bar lies over the cards' outer
// gap and takes none of their width, and long titles wrap between words.
TEST_F(BoardViewTest, ANarrowScrollingColumnKeepsItsCardsFullWidth)
{
    for (const char* title : {"Celeste", "Harbor Nights", "The Legend of Zelda: Tears of the Kingdom", "Hades",
                              "Outer Wilds", "Disco Elysium", "Hollow Knight", "Return of the Obra Dinn",
                              "Slay the Spire", "Baldur's Gate 3", "Stardew Valley", "Celeste Farewell"})
        games << addGame(*context, playing, QString::fromLatin1(title), games.size());
    games.last()->setPlatforms(QStringLiteral("PC"));
    state->recomputeFilterCaches();
    board->resize(800, 700);
    settle();
    ASSERT_EQ(view(playing)->width(), 200);

    CardListView* list = view(playing)->cardList();
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "the column scrolls";
    auto* bar = list->findChild<QScrollBar*>(QStringLiteral("overlayScrollBar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(list->viewport()->width(), list->width()) << "no room given to a scroll bar";
    const QRectF card = GameCardDelegate::cardRect(list->visualRect(list->model()->index(0, 0)));
    EXPECT_FALSE(QRectF(bar->geometry()).intersects(card.translated(list->viewport()->pos())))
        << "the bar lies beside the cards";

    // Scrolling the bar scrolls the list, and the other way round.
    bar->setValue(bar->maximum());
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    list->verticalScrollBar()->setValue(0);
    EXPECT_EQ(bar->value(), 0);
    // By the mouse: a click below the handle pages down; the handle, pulled from the top
    // of the bar to its bottom, scrolls to the end.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, bar->height() - 2));
    EXPECT_EQ(list->verticalScrollBar()->value(), std::min(bar->pageStep(), bar->maximum()));
    bar->setValue(0);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(3, 2));
    QTest::mouseMove(bar, QPoint(3, bar->height() - 1));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(3, bar->height() - 1));
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    list->verticalScrollBar()->setValue(0);
    saveGrab(view(playing)->grab().toImage(), QStringLiteral("narrow-column"));

    // A column that fits shows no bar.
    EXPECT_FALSE(view(backlog)->cardList()->findChild<QScrollBar*>(QStringLiteral("overlayScrollBar"))->isVisible());
}

// A board of 5,000 columns makes views only for the columns in reach of what shows: its
// first frame and every scroll cost the same few views, however long the row.
TEST_F(BoardViewTest, AThousandsOfColumnsBoardHasViewsOnlyForWhatShows)
{
    constexpr int added = 5000;
    for (int i = 0; i < added; ++i) {
        BoardColumn* column = addColumn(*context, QStringLiteral("Column %1").arg(i), 4 + i);
        column->setIsCollapsed(i % 7 == 0);
    }
    settle();
    const QList<BoardColumn*> columns = state->columns();
    ASSERT_EQ(columns.size(), 4 + added);
    const auto liveViews = [this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return board->findChildren<ColumnFrame*>().size();
    };
    // 1000 wide: the four columns, a strip and a column ready either side.
    const auto inReach = [this] { return board->frames().size(); };
    EXPECT_LE(inReach(), 8);
    EXPECT_LE(liveViews(), 12);
    for (qsizetype i = 0; i < inReach(); ++i)
        EXPECT_EQ(&board->frames()[i]->column(), columns[i]) << i;

    // The row is as wide as its columns, every one laid out by its width alone.
    const int collapsed = (added + 6) / 7;
    const int rowWidth = 40 + 200 * (4 + added - collapsed) + 64 * collapsed + 16 * (4 + added - 1);
    QScrollBar* bar = board->scrollArea()->horizontalScrollBar();
    EXPECT_EQ(bar->maximum(), rowWidth - board->scrollArea()->viewport()->width());

    // Scrolled to its end: the last column stands against the trailing margin.
    const QList<ColumnFrame*> first = board->frames();
    bar->setValue(bar->maximum());
    settle();
    ColumnFrame* last = board->frames().last();
    EXPECT_EQ(&last->column(), columns.last());
    EXPECT_EQ(last->geometry().right() + 1, rowWidth - 20);
    EXPECT_TRUE(last->isVisible());

    // Back at the start, the first columns show in the views they had.
    bar->setValue(0);
    settle();
    EXPECT_EQ(board->frames(), first);

    // Sweeping the whole row keeps only a few dozen views, but none that a drag started;
    // at every stop the views shown lie side by side, a gap apart, across the whole sight.
    state->setDraggedColumn(columns[0]);
    const QPointer<ColumnFrame> dragged = first[0];
    const int sight = board->scrollArea()->viewport()->width();
    for (int step = 1; step <= 50; ++step) {
        bar->setValue(bar->maximum() * step / 50);
        settle();
        const QList<ColumnFrame*> shown = board->frames();
        ASSERT_FALSE(shown.isEmpty()) << step;
        EXPECT_LE(shown.first()->x(), bar->value()) << step;
        EXPECT_GE(shown.last()->geometry().right() + 1, std::min(bar->value() + sight, rowWidth - 20)) << step;
        for (qsizetype i = 1; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->x(), shown[i - 1]->geometry().right() + 1 + 16) << step << " " << i;
            EXPECT_TRUE(shown[i]->isVisible()) << step << " " << i;
        }
    }
    EXPECT_TRUE(dragged);
    state->setDraggedColumn(nullptr);
    bar->setValue(bar->maximum() / 2);
    settle();
    EXPECT_FALSE(dragged);
    EXPECT_LE(liveViews(), 100);
}

// Counts the widgets made anywhere in the application while it lives.
class WidgetsMade : public QObject
{
public:
    WidgetsMade() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++count;
        return false;
    }
};

// The board's work for a restore of many columns, counted in widgets made: showing the
// restored row, then scrolling to its end, cost the same at 1,000 columns as at 4,000.
TEST_F(BoardViewTest, ARowFourTimesAsLongCostsNoMoreWidgets)
{
    struct Work
    {
        int firstFrame = 0;
        int scrolledToEnd = 0;
    };
    const auto restore = [this](int columns) {
        const auto library = openLibrary(dir.filePath(QStringLiteral("rows-%1.store").arg(columns)));
        ContentViewState windowState(library.get());
        BoardView row(windowState);
        row.resize(1366, 768);
        row.show();
        settle();
        Work work;
        {
            const WidgetsMade made;
            for (int i = 0; i < columns; ++i)
                addColumn(*library, QStringLiteral("Column %1").arg(i), i)->setIsCollapsed(i % 5 == 0);
            library->processPendingChanges();
            settle();
            work.firstFrame = made.count;
        }
        const WidgetsMade made;
        QScrollBar* bar = row.scrollArea()->horizontalScrollBar();
        bar->setValue(bar->maximum());
        settle();
        EXPECT_EQ(&row.frames().last()->column(), windowState.columns().last()) << columns;
        work.scrolledToEnd = made.count;
        return work;
    };
    const Work small = restore(1000);
    const Work large = restore(4000);
    // Each view made is a handful of widgets; a view per column would be four times as many.
    ASSERT_GT(small.firstFrame, 0);
    EXPECT_LE(large.firstFrame, small.firstFrame * 5 / 4) << small.firstFrame << " " << large.firstFrame;
    // The columns at the end get their views as they come into reach.
    ASSERT_GT(small.scrolledToEnd, 0);
    EXPECT_LE(large.scrolledToEnd, small.scrolledToEnd * 5 / 4) << small.scrolledToEnd << " " << large.scrolledToEnd;
}

// A column named with a million characters (a backup package may bring one): its header,
// and its strip once collapsed, draw and measure only what they show of the name.
TEST_F(BoardViewTest, AMillionCharacterNameCostsWhatShows)
{
    const auto charactersDrawn = [](QWidget* widget) {
        DrawnTexts texts(widget->size());
        widget->render(&texts);
        return texts.characters();
    };
    extra->setName(QString(500'000, u'W') + QString(500'000, u'i'));
    settle();
    const qint64 before = measuredCharacters();
    EXPECT_LT(charactersDrawn(view(extra)), 1000);
    saveGrab(view(extra)->grab().toImage(), QStringLiteral("long-name-column"));
    extra->setIsCollapsed(true);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->isAnimatingWidths(); }, HangGuardMs));
    EXPECT_LT(charactersDrawn(board->collapsedView(extra)), 10'000);
    saveGrab(board->collapsedView(extra)->grab().toImage(), QStringLiteral("long-name-strip"));
    board->resize(900, 700);
    board->grab();
    EXPECT_LT(measuredCharacters() - before, 50'000);
}

namespace {

// The pixels of `row` in which two pictures differ.
QRegion differences(const QImage& a, const QImage& b, const QRect& row)
{
    QRegion region;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                region += QRect(x, y, 1, 1);
        }
    }
    return region;
}

} // namespace

// A card is as tall as what it holds at its column's width: it grows as soon as its
// platforms, its column's name (the trophy), select mode or a narrower column ask for
// more room, and shrinks back; the cards below move with it, never under it.
TEST_F(BoardViewTest, ACardsHeightFollowsWhatItHolds)
{
    const QString seven = QStringLiteral("PlayStation 5, Xbox One, Nintendo Switch, Sega Genesis, PC, iOS, Atari 2600");
    CardListView* list = view(backlog)->cardList();
    const auto rowHeight = [&](int row) { return list->visualRect(list->model()->index(row, 0)).height(); };
    const auto expectStacked = [&] {
        for (int row = 1; row < list->model()->rowCount(); ++row) {
            EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).top(),
                      list->visualRect(list->model()->index(row - 1, 0)).bottom() + 1);
        }
    };
    board->resize(880, 700);
    settle();
    ASSERT_EQ(view(backlog)->width(), BoardMetrics::MinimumColumnWidth);
    const int shortest = rowHeight(0);
    // The shortest card holds its cover and the title's two lines in the font in use.
    const qreal titleLines = 2 * QFontMetricsF(BoardStyle::bodyFont()).height();
    const auto heldWithin = [](qreal parts) {
        return qCeil(parts + 2 * CardLayout::Inset) + GameCardDelegate::CardGap;
    };
    EXPECT_EQ(shortest, heldWithin(std::max<qreal>(CardLayout::CoverHeight, titleLines)));

    Game* first = qobject_cast<GameListModel*>(list->model())->gameAt(0);
    first->setPlatforms(seven);
    settle();
    const int withBadges = rowHeight(0);
    EXPECT_GT(withBadges, shortest);
    expectStacked();

    backlog->setName(QStringLiteral("Completed"));
    settle();
    EXPECT_GE(rowHeight(0), withBadges);
    state->setSelectModeActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->cardDelegate().selectModeProgress() == 1; }, HangGuardMs));
    EXPECT_GT(rowHeight(0), withBadges);
    EXPECT_GT(rowHeight(1), shortest);
    expectStacked();

    state->setSelectModeActive(false);
    backlog->setName(QStringLiteral("Backlog"));
    first->setPlatforms(QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->cardDelegate().selectModeProgress() == 0; }, HangGuardMs));
    settle();
    EXPECT_EQ(rowHeight(0), shortest);
    first->setPlatforms(seven);
    board->resize(1800, 700);
    settle();
    // A wide card keeps its badges in two rows beside the cover, and grows only where a
    // font makes the two rows taller than the shortest card holds.
    const CardParts parts = list->cardDelegate().partsOf(list->visualRect(list->model()->index(0, 0)), 0);
    EXPECT_EQ(parts.badgeRows, 2);
    EXPECT_LT(parts.badges.top(), parts.cover.bottom());
    EXPECT_EQ(rowHeight(0), std::max(shortest, heldWithin(parts.badges.height())));
    expectStacked();
}

// A long column measures its cards as they come into view and estimates the others:
// wherever the list is scrolled, jumped or brought to a card, the cards in view stand as
// tall as they hold, one under the next, and scrolling back up over cards not yet seen
// moves the cards in view by the scroll alone.
TEST_F(BoardViewTest, CardsInViewAreAsTallAsTheyHoldWhereverTheListWasScrolled)
{
    const QString seven = QStringLiteral("PlayStation 5, Xbox One, Nintendo Switch, Sega Genesis, PC, iOS, Atari 2600");
    for (int i = 0; i < 300; ++i)
        addGame(*context, extra, QStringLiteral("Game %1").arg(i), i)->setPlatforms(i % 3 == 0 ? seven : QString());
    board->resize(880, 700);
    settle();
    CardListView* list = view(extra)->cardList();
    auto* model = qobject_cast<GameListModel*>(list->model());
    ASSERT_EQ(model->rowCount(), 300);
    const auto rect = [&](int row) { return list->visualRect(model->index(row, 0)); };
    const int tall = rect(0).height();
    const int shortest = rect(1).height();
    ASSERT_GT(tall, shortest);
    const auto rowsInView = [&] {
        QList<int> rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (rect(row).intersects(list->viewport()->rect()))
                rows << row;
        }
        return rows;
    };
    const auto expectAsTallAsTheyHold = [&](const char* where) {
        const QList<int> rows = rowsInView();
        ASSERT_FALSE(rows.isEmpty()) << where;
        for (int row : rows) {
            EXPECT_EQ(rect(row).height(), row % 3 == 0 ? tall : shortest) << where << " row " << row;
            if (row > 0) {
                EXPECT_EQ(rect(row).top(), rect(row - 1).bottom() + 1) << where << " row " << row;
            }
        }
    };

    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    settle();
    expectAsTallAsTheyHold("after the jump");
    for (int step = 0; step < 40 && bar->value() > 0; ++step) {
        const int watched = rowsInView().last();
        const int top = rect(watched).top();
        const int scrolled = std::min(bar->value(), 30);
        bar->setValue(bar->value() - scrolled);
        settle();
        EXPECT_EQ(rect(watched).top() - top, scrolled) << "step " << step;
        expectAsTallAsTheyHold("scrolling up");
    }

    bar->setValue(0);
    settle();
    state->setSelectedGame(model->gameAt(250));
    settle();
    EXPECT_TRUE(list->viewport()->rect().contains(rect(250))) << rect(250).y();
    expectAsTallAsTheyHold("brought to a card");
}

// Beside the cover a title wraps between its words onto two lines; a first word too long
// for the line is not cut across two lines: the title takes one line, cut short with an
// ellipsis. The title's pixels are told apart by drawing the card without it.
TEST_F(BoardViewTest, AFirstLineCutInsideAWordEndsInAnEllipsis)
{
    CardListView* list = view(backlog)->cardList();
    Game* card = qobject_cast<GameListModel*>(list->model())->gameAt(0);
    const auto titleHeight = [&](const QString& title) {
        card->setTitle(QString());
        settle();
        const QImage untitled = list->viewport()->grab().toImage();
        card->setTitle(title);
        settle();
        const QImage titled = list->viewport()->grab().toImage();
        const qreal ratio = titled.devicePixelRatio();
        const QRect row = list->visualRect(list->model()->index(0, 0));
        EXPECT_EQ(list->cardDelegate().partsOf(row, 0).titleLines, 2);
        return differences(titled, untitled, QRect(row.topLeft() * ratio, row.size() * ratio)).boundingRect().height()
            / ratio;
    };
    const qreal line = QFontMetricsF(BoardStyle::bodyFont()).height();
    EXPECT_GT(titleHeight(QStringLiteral("Harbor Shadow Legend Crystal")), line * 1.5);
    EXPECT_LT(titleHeight(QStringLiteral("Supercalifragilisticexpialidocious Quest")), line * 1.2);
}

// A card of a "Completed" column (with its trophy), a long title and all seven badges, at
// the widths a board gives (200 pixels, its narrowest, among them), in and out of select
// mode, at the screen's pixel ratio (the test runs again at ratio 2). Each of the title's
// first eight characters is found by drawing the card again with that one character
// changed (digits, all equally wide, leave the layout as it was): the pixels that change
// are that character's, at its place in the title's room. The parts of the card stand
// apart, and within it; the badges and the trophy, drawn as pictures of their own, draw
// only in their rooms and never over the title.
TEST_F(BoardViewTest, EveryCardDrawsTheFirstCharactersOfItsTitle)
{
    const QString title = QStringLiteral("31415926 Legend of the Tears of the Harbor");
    const QString seven = QStringLiteral("PlayStation 5, Xbox One, Nintendo Switch, Sega Genesis, PC, iOS, Atari 2600");
    const QFont font = BoardStyle::bodyFont();
    const QFontMetricsF metrics(font);
    TitleMinimumWidths minimumWidth(font);
    CardListView* list = view(completed)->cardList();
    // Drawn opaque in any column.
    state->setSelectedGame(finishedGame);
    finishedGame->setPlatforms(seven);
    const auto picture = [&](const QString& shownTitle) {
        finishedGame->setTitle(shownTitle);
        settle();
        return list->viewport()->grab().toImage();
    };
    for (const int boardWidth : {880, 1000, 1400}) {
        board->resize(boardWidth, 700);
        if (boardWidth == 880) {
            ASSERT_EQ(view(completed)->width(), BoardMetrics::MinimumColumnWidth);
        }
        for (const bool selecting : {false, true}) {
            state->setSelectModeActive(selecting);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return list->cardDelegate().selectModeProgress() == (selecting ? 1 : 0); }, HangGuardMs));
            SCOPED_TRACE(testing::Message() << "board " << boardWidth << ", select mode " << selecting);
            const QImage whole = picture(title);
            const qreal ratio = whole.devicePixelRatio();
            const QRect row = list->visualRect(list->model()->index(0, 0));
            const QRect pixelRow(row.topLeft() * ratio, row.size() * ratio);
            const CardParts parts = list->cardDelegate().partsOf(row, 0);
            const QRectF inside = GameCardDelegate::cardRect(row).adjusted(CardLayout::Inset, CardLayout::Inset,
                                                                            -CardLayout::Inset, -CardLayout::Inset);
            const QList<QRectF> shown{parts.checkCircle, parts.cover, parts.trophy, parts.title, parts.badges};
            for (qsizetype i = 0; i < shown.size(); ++i) {
                EXPECT_TRUE(shown[i].isEmpty() || inside.contains(shown[i]));
                for (qsizetype j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i].intersects(shown[j])) << "parts " << i << " and " << j << " meet";
            }
            ASSERT_FALSE(parts.trophy.isEmpty());
            ASSERT_GT(parts.badgeRows, 0);

            // The card painted alone, at its row's place and size whatever it holds. A clear
            // title keeps its room and draws nothing; without badges and trophy only the
            // cover and the check circle, wherever they then stand, are drawn.
            const auto painted = [&](const QColor& titleColor) {
                settle();
                QStyleOptionViewItem option;
                option.rect = row;
                option.palette = list->palette();
                option.palette.setColor(QPalette::Text, titleColor);
                QImage image(pixelRow.size(), QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.translate(-row.topLeft());
                list->cardDelegate().paint(&painter, option, list->model()->index(0, 0));
                return image;
            };
            const auto pixelsOf = [&](const QRectF& rect) {
                return QRegion(QRectF((rect.topLeft() - row.topLeft()) * ratio, rect.size() * ratio).toAlignedRect());
            };
            const QImage clearTitle = painted(Qt::transparent);
            const QRegion titlePixels =
                differences(painted(list->palette().color(QPalette::Text)), clearTitle, clearTitle.rect());
            ASSERT_FALSE(titlePixels.isEmpty());
            finishedGame->setPlatforms(QString());
            completed->setName(QStringLiteral("Done"));
            const QImage bare = painted(Qt::transparent);
            const CardParts bareParts = list->cardDelegate().partsOf(row, 0);
            const QRegion badgesAndTrophy = differences(clearTitle, bare, clearTitle.rect()) - pixelsOf(parts.cover)
                - pixelsOf(parts.checkCircle) - pixelsOf(bareParts.cover) - pixelsOf(bareParts.checkCircle);
            finishedGame->setPlatforms(seven);
            completed->setName(QStringLiteral("Completed"));
            EXPECT_FALSE((badgesAndTrophy & pixelsOf(parts.badges)).isEmpty()) << "the badges are not drawn";
            EXPECT_FALSE((badgesAndTrophy & pixelsOf(parts.trophy)).isEmpty()) << "the trophy is not drawn";
            EXPECT_TRUE((badgesAndTrophy - pixelsOf(parts.badges) - pixelsOf(parts.trophy)).isEmpty())
                << "badges or trophy drawn past their room";
            EXPECT_TRUE((badgesAndTrophy & titlePixels).isEmpty()) << "badges or trophy drawn over the title";

            for (int k = 0; k < CardLayout::TitleMinimumCharacters; ++k) {
                QString changed = title;
                changed[k] = QChar(u'0' + (title[k].digitValue() + 5) % 10);
                ASSERT_EQ(minimumWidth(changed), minimumWidth(title));
                const QRect pixels = differences(whole, picture(changed), pixelRow).boundingRect();
                ASSERT_FALSE(pixels.isEmpty()) << "character " << k << " is not drawn";
                const QRectF drawn(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio);
                EXPECT_TRUE(parts.title.adjusted(-1, -1, 1, 1).contains(drawn)) << "character " << k << " outside the title's room";
                const qreal from = parts.title.left() + metrics.horizontalAdvance(title.left(k));
                const qreal to = parts.title.left() + metrics.horizontalAdvance(title.left(k + 1));
                EXPECT_GE(drawn.left(), from - 1.5) << "character " << k;
                EXPECT_LE(drawn.right(), to + 1.5) << "character " << k;
            }
            saveGrab(whole.copy(pixelRow), QStringLiteral("card-%1-%2-x%3").arg(boardWidth).arg(selecting).arg(ratio));
        }
    }
}
