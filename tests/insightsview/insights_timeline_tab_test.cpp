/*
 * Tests the release-timeline tab against a real library. SetUp opens a store in a temp dir, adds
 * three dated games to a Finished and a Playing column, and runs the view model's calculation. It
 * then builds the tab with callbacks that count dismissals and return the files in picked as the
 * user's choice. Helpers find nodes by game title or console name, scroll them into view, and read
 * colours from a grab of the viewport. The tests click, right-click, wheel and resize the
 * viewport, then check the selection and return flag in ContentViewState, the dismissal count, the
 * strip's contents and the undo stack. The calculation runs before the tab is built, and again
 * whenever a test needs the tab to pick up a library change.
 */
#include "insights/insights_view_model.h"
#include "insights/timeline_eras.h"
#include "insightsview/insights_timeline_tab.h"
#include "insightsview/timeline_node_view.h"
#include "insightsview/timeline_scroll_area.h"
#include "mainwindow/content_view_state.h"
#include "model/console_launches.h"
#include "model/game.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/solid_png.h"
#include "support/temp_dir.h"
#include "widgets/brindle_image_cache.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// A small library on the line: games of three decades, one in a finished column with a
// vertical cover, among the 47 launches.
class TimelineTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own store file inside its own TempDir.
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        // Points the cache at the temp dir, where the cover files below are written.
        cache.setLocalFolders({dir.path()});
        BoardColumn* done = addColumn(*context, QStringLiteral("Beaten"), 0, ColumnCategory::Finished);
        BoardColumn* playing = addColumn(*context, QStringLiteral("Playing"), 1, ColumnCategory::Playing);
        // A 60 x 90 solid red PNG; the cover test later looks for pure red at the centre of
        // Zelda's card.
        coverURL = dir.writeUrl(QStringLiteral("covers/red.png"), solidPng({60, 90}, Qt::red));
        zelda = addDated(done, QStringLiteral("Zelda"), 1986);
        // The URL carries the #custom marker, yet the cover test expects the red picture to load.
        zelda->setVerticalCoverURL(coverURL + QStringLiteral("#custom"));
        // The lock is set so the clear-cover test can check that it survives the clear.
        zelda->setIsCustomVerticalCoverLockedRaw(true);
        kart = addDated(playing, QStringLiteral("Kart"), 1992);
        kart->setVerticalCoverURL(dir.writeUrl(QStringLiteral("covers/empty.png"), {})); // no picture
        halo = addDated(playing, QStringLiteral("Halo"), 2001);
        // Ends the turn before ContentViewState reads the columns and the model calculates over
        // them.
        endTurn();
        state = std::make_unique<ContentViewState>(context.get());
        model.calculate(state->columns());

        // The third member returns picked, so a test stands in for a file choice by filling picked
        // and for a cancelled one by leaving it empty.
        InspectorEnvironment inspector{
            MediaStore(dir.filePath(QStringLiteral("media")), dir.filePath(QStringLiteral("documents"))),
            {},
            [this](QWidget*) { return picked; }};
        // The lambda counts each time the tab asks to be dismissed, which happens when a game is
        // opened.
        tab = std::make_unique<InsightsTimelineTab>(model, *state, inspector, [this] { ++dismissals; }, nullptr, &cache);
        // The ribbon's dots hold still, so two pictures of one place are alike.
        timeline().setRibbonTime([] { return 12.5; });
        // The low-window test shrinks this size to make the line scroll vertically.
        tab->resize(950, 640);
        tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get(), HangGuardMs));
    }

    Game* addDated(BoardColumn* column, const QString& title, int year)
    {
        Game* game = addGame(*context, column, title);
        // Every game is dated 1 March, so the three fall on the line in year order: Zelda, Kart,
        // Halo.
        game->setReleaseDate(QDateTime(QDate(year, 3, 1), QTime(0, 0)));
        return game;
    }

    TimelineScrollArea& timeline() const { return *tab->timeline(); }
    QWidget* viewport() const { return timeline().viewport(); }

    // The shown node of the game or launch, scrolled into view.
    int showNode(const QString& name)
    {
        // Linear search that matches a game by title or a launch by its console's name; the first
        // match is scrolled into view and its index returned. A missing name records a failure and
        // returns 0 so the test can go on.
        const TimelineStrip& strip = timeline().strip();
        for (int i = 0; i < strip.count(); ++i) {
            const TimelineItem& item = strip.item(i);
            if ((item.game() ? item.game()->title() : item.console()->name) == name) {
                timeline().scrollToNode(i);
                return i;
            }
        }
        ADD_FAILURE() << "not on the line: " << name.toStdString();
        return 0;
    }

    // The colour drawn at a point of the viewport.
    QColor colorAt(const QPoint& point) const
    {
        // The grab's image is at the device pixel ratio, so the point is scaled before sampling;
        // at ratio 2, point (10, 20) reads pixel (20, 40).
        return viewport()->grab().toImage().pixelColor(point * viewport()->devicePixelRatioF());
    }
    QPoint dotCentre(int index) const
    {
        const QRect cover = timeline().coverRect(index);
        // The axis is the node's vertical middle with the node centred in the viewport; for
        // example, a 640-high viewport and a NodeHeight of 400 give (640 - 400) / 2 + 200 = 320.
        // The integer division rounds down.
        const int axis = (viewport()->height() - int(TimelineStrip::NodeHeight)) / 2 + int(TimelineStrip::NodeHeight / 2);
        return {cover.center().x(), axis};
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    std::unique_ptr<ContentViewState> state;
    InsightsViewModel model;
    BrindleImageCache cache;
    Game* zelda = nullptr;
    Game* kart = nullptr;
    Game* halo = nullptr;
    QString coverURL;
    QStringList picked;
    int dismissals = 0;
    std::unique_ptr<InsightsTimelineTab> tab;
};

// Names in strip order: games by title, launches by console name.
QStringList shownNames(const TimelineStrip& strip)
{
    QStringList names;
    for (int i = 0; i < strip.count(); ++i)
        names.append(strip.item(i).game() ? strip.item(i).game()->title() : strip.item(i).console()->name);
    return names;
}

} // namespace

TEST_F(TimelineTabTest, StartsWithAllConsolesAndFiltersTheLaunches)
{
    EXPECT_EQ(tab->filter(), TimelineFilter::All);
    // Under the All filter the strip holds the three games plus every console launch.
    EXPECT_EQ(timeline().strip().count(), 3 + consoleLaunches().size());
    // No widget as wide as the line: the viewport is the view's width.
    EXPECT_LE(viewport()->width(), tab->width());
    // A positive horizontal maximum shows that the line is wider than the view and scrolls.
    EXPECT_GT(timeline().horizontalScrollBar()->maximum(), 0);

    const auto segments = tab->findChildren<QPushButton*>();
    // The tab's only push buttons are the three filter segments; [0] is All and [2] is None.
    ASSERT_EQ(segments.size(), 3);
    QTest::mouseClick(segments[2], Qt::LeftButton);
    EXPECT_EQ(tab->filter(), TimelineFilter::None);
    EXPECT_EQ(shownNames(timeline().strip()), (QStringList{"Zelda", "Kart", "Halo"}));
    EXPECT_TRUE(segments[2]->isChecked());
    EXPECT_FALSE(segments[0]->isChecked());

    // The library has no platforms: it owns no console.
    QTest::mouseClick(segments[1], Qt::LeftButton);
    EXPECT_EQ(shownNames(timeline().strip()), (QStringList{"Zelda", "Kart", "Halo"}));

    // A new calculation redraws with the chosen filter.
    halo->setPlatforms(QStringLiteral("Xbox"));
    endTurn();
    model.calculate(state->columns());
    EXPECT_EQ(shownNames(timeline().strip()), (QStringList{"Zelda", "Kart", "Halo", "Xbox", "Xbox 360", "Xbox One"}));
}

TEST_F(TimelineTabTest, ClickingACoverOrTitleOpensTheGameWithTheWayBack)
{
    bool flagSetBeforeSelection = false;
    // Records returnToInsights at the moment the selection changes, to show that the flag is set
    // before the selection signal fires.
    QObject::connect(state.get(), &ContentViewState::selectedGameChanged, tab.get(),
                     [this, &flagSetBeforeSelection] { flagSetBeforeSelection = state->returnToInsights(); });
    const int node = showNode(QStringLiteral("Kart"));
    QTest::mouseMove(viewport(), timeline().coverRect(node).center());
    // Hovering the cover shows a pointing hand, but the dot below it keeps the arrow.
    EXPECT_EQ(viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(viewport(), dotCentre(node));
    EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, timeline().coverRect(node).center());
    EXPECT_EQ(state->selectedGame(), kart);
    EXPECT_TRUE(state->returnToInsights());
    EXPECT_TRUE(flagSetBeforeSelection);
    EXPECT_TRUE(state->isInspectorVisible());
    // One dismissal for each game opened.
    EXPECT_EQ(dismissals, 1);

    const int title = showNode(QStringLiteral("Halo"));
    // The title opens its game just as the cover does, counting a second dismissal.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, timeline().titleRect(title).center());
    EXPECT_EQ(state->selectedGame(), halo);
    EXPECT_EQ(dismissals, 2);
}

TEST_F(TimelineTabTest, ClickingALaunchDoesNothing)
{
    QSignalSpy menus(&timeline(), &TimelineScrollArea::coverMenuRequested);
    const int node = showNode(QStringLiteral("NES"));
    const QRect cover = timeline().coverRect(node); // where a game's card would be
    // A point 150 px above the dot is tried as well, as the launch's disc.
    const QPoint disc(cover.center().x(), dotCentre(node).y() - 150);
    // Each point gets a left click and a context-menu event, and hitAt must report Nothing for all
    // three.
    for (const QPoint& point : {disc, dotCentre(node), cover.center()}) {
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, point);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, point, viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(viewport(), &rightClick);
        EXPECT_EQ(timeline().hitAt(point).part, TimelineScrollArea::Hit::Part::Nothing);
    }
    EXPECT_EQ(state->selectedGame(), nullptr);
    EXPECT_FALSE(state->returnToInsights());
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(menus.count(), 0);
}

TEST_F(TimelineTabTest, RightClickingACoverOffersItsMenu)
{
    QList<Game*> menus;
    QObject::connect(&timeline(), &TimelineScrollArea::coverMenuRequested, tab.get(),
                     [&menus](Game* game) { menus.append(game); });
    const int node = showNode(QStringLiteral("Zelda"));
    const QPoint cover = timeline().coverRect(node).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, cover, viewport()->mapToGlobal(cover));
    QCoreApplication::sendEvent(viewport(), &rightClick);
    EXPECT_EQ(menus, QList<Game*>{zelda});

    // The title opens the game but has no menu.
    const QPoint title = timeline().titleRect(node).center();
    QContextMenuEvent onTitle(QContextMenuEvent::Mouse, title, viewport()->mapToGlobal(title));
    QCoreApplication::sendEvent(viewport(), &onTitle);
    EXPECT_EQ(menus.size(), 1);

    // The test owns the returned menu through unique_ptr.
    std::unique_ptr<QMenu> menu(tab->makeCoverMenu(zelda, nullptr));
    QStringList entries;
    for (QAction* action : menu->actions())
        entries.append(action->text());
    EXPECT_EQ(entries, (QStringList{"Choose Custom Vertical Cover...", "Clear Vertical Cover"}));
}

TEST_F(TimelineTabTest, ClearingTheVerticalCoverIsOneUndoStepThatKeepsTheLock)
{
    std::unique_ptr<QMenu> menu(tab->makeCoverMenu(zelda, nullptr));
    // The stack index before the action, to show that the clear adds exactly one step.
    const int steps = context->undoStack()->index();
    // Action 1 is Clear Vertical Cover, going by the entries the menu test lists.
    menu->actions().at(1)->trigger();
    endTurn();
    EXPECT_EQ(zelda->verticalCoverURL(), std::nullopt);
    EXPECT_EQ(zelda->isCustomVerticalCoverLockedRaw(), true);
    EXPECT_EQ(context->undoStack()->index(), steps + 1);
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Clear Vertical Cover"));

    // Undo restores the marked URL and the earlier index.
    context->undo();
    EXPECT_EQ(zelda->verticalCoverURL(), coverURL + QStringLiteral("#custom"));
    EXPECT_EQ(context->undoStack()->index(), steps);
}

TEST_F(TimelineTabTest, ChoosingACustomVerticalCoverTakesTheNewestPickAndLocksIt)
{
    std::unique_ptr<QMenu> menu(tab->makeCoverMenu(halo, nullptr));
    menu->actions().at(0)->trigger(); // cancelled: nothing picked
    endTurn();
    EXPECT_EQ(halo->verticalCoverURL(), std::nullopt);
    EXPECT_EQ(halo->customVerticalCovers(), QStringList());

    // With two files picked, both are added as custom covers, and the last one becomes the
    // vertical cover with #custom.
    picked = {dir.write(QStringLiteral("pick/first.png"), solidPng({4, 6}, Qt::blue)),
              dir.write(QStringLiteral("pick/second.png"), solidPng({4, 6}, Qt::green))};
    menu->actions().at(0)->trigger();
    endTurn();
    ASSERT_EQ(halo->customVerticalCovers().size(), 2);
    EXPECT_EQ(halo->verticalCoverURL(), halo->customVerticalCovers().constLast() + QStringLiteral("#custom"));
    EXPECT_EQ(halo->isCustomVerticalCoverLockedRaw(), true);
    EXPECT_EQ(context->undoStack()->undoText(), QStringLiteral("Add Custom Media"));
}

TEST_F(TimelineTabTest, CoversLoadWithoutTheirMarkerAndFailuresShowThePlaceholder)
{
    const int zeldaNode = showNode(QStringLiteral("Zelda"));
    const QPoint zeldaCover = timeline().coverRect(zeldaNode).center();
    // Waits until the cover has loaded and is drawn red, despite the #custom suffix on its URL.
    EXPECT_TRUE(QTest::qWaitFor([&] { return colorAt(zeldaCover) == QColor(Qt::red); }, HangGuardMs));

    // An empty file is no picture: the card shows the placeholder, as for a game without
    // a cover.
    QSignalSpy failures(&cache, &BrindleImageCache::imageFailed);
    const int kartNode = showNode(QStringLiteral("Kart"));
    const QRect card = timeline().coverRect(kartNode);
    viewport()->repaint();
    // The failure may already have been signalled during the repaint; otherwise the test waits for
    // it.
    ASSERT_TRUE(failures.count() > 0 || failures.wait(HangGuardMs));
    const QImage failed = viewport()->grab(card).toImage();
    kart->setVerticalCoverURL(std::nullopt);
    // Clearing the URL must leave the card's pixels unchanged, because a failed image and no image
    // draw the same placeholder.
    EXPECT_EQ(viewport()->grab(card).toImage(), failed);
}

TEST_F(TimelineTabTest, GameDotsTakeTheEraColourAndLaunchDotsTheirOwn)
{
    const int game = showNode(QStringLiteral("Kart"));
    // Kart's 1992 date is expected to give the colour of era 2.
    EXPECT_EQ(colorAt(dotCentre(game)), timelineEraColor(2));
    const int launch = showNode(QStringLiteral("PlayStation"));
    // A launch dot uses its console's own colour, not an era colour.
    EXPECT_EQ(colorAt(dotCentre(launch)), timeline().strip().item(launch).console()->color);
}

TEST_F(TimelineTabTest, AVerticalWheelScrollsTheLineSideways)
{
    QScrollBar* bar = timeline().horizontalScrollBar();
    const QPoint middle = viewport()->rect().center();
    // Sends a wheel event at the viewport's centre with the given angle delta; y = -120 is one
    // notch down.
    const auto turn = [&](QPoint angle) {
        QWheelEvent wheel(middle, viewport()->mapToGlobal(middle), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport(), &wheel);
    };
    bar->setValue(0);
    turn({0, -120});
    // One notch down moves the line to the right, and one notch up moves it back.
    EXPECT_GT(bar->value(), 0);
    const int after = bar->value();
    turn({0, 120});
    EXPECT_LT(bar->value(), after);

    bar->setValue(500);
    turn({-120, -120}); // as much across as down: passes as it came, to the vertical bar
    EXPECT_EQ(bar->value(), 500);
}

TEST_F(TimelineTabTest, TheRibbonMovesOnlyWhileTheTabIsVisible)
{
    // setRibbonTime fixes the time the ribbon is drawn at, but the animation still runs while the
    // tab is shown.
    EXPECT_TRUE(timeline().isAnimating());
    tab->hide();
    EXPECT_FALSE(timeline().isAnimating());
    tab->show();
    EXPECT_TRUE(timeline().isAnimating());
}

// In a window lower than the line (1366 x 768 at a scale of 2), the line starts at the
// view's top, the launches' circles whole, and scrolls up and down to the game cards;
// a card scrolled into view still opens its game.
TEST_F(TimelineTabTest, InALowWindowTheLineScrollsUpAndDownToItsCards)
{
    tab->resize(683, 260);
    QCoreApplication::processEvents();
    // The line no longer fits in the height, so the vertical bar is shown and starts at 0.
    QScrollBar* upDown = timeline().verticalScrollBar();
    ASSERT_TRUE(upDown->isVisible());
    EXPECT_EQ(upDown->value(), 0);
    const int zelda = showNode(QStringLiteral("Zelda"));
    // A node view built with the timeline's font and palette gives the cover's offset inside a
    // node; with the node at the top of the view, the card's top equals that offset.
    const qreal coverInNode = TimelineNodeView(timeline().font(), timeline().palette(), 1).coverRect().top();
    EXPECT_EQ(timeline().coverRect(zelda).top(), qRound(coverInNode)) << "the node starts at the top";
    EXPECT_GT(timeline().coverRect(zelda).bottom(), viewport()->height());

    // Scrolling down by the cover's top brings the whole card into the viewport.
    upDown->setValue(timeline().coverRect(zelda).top());
    const QRect cover = timeline().coverRect(zelda);
    EXPECT_TRUE(viewport()->rect().contains(cover));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cover.center());
    // The click after the vertical scroll still lands on the card and opens the game, which counts
    // as one dismissal.
    EXPECT_EQ(dismissals, 1);
}
