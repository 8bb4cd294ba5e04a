/*
 * Tests MarchingGooseView, a widget that waits out of sight below its area, honks and springs up
 * when the TestClock reaches its delay, then walks right across. They also cover how ContentView's
 * geese layer creates and removes these views during a KonamiShow. Each view takes the goose's
 * data, the width to cross and a TestClock, so the tests move time by hand with advanceTo or
 * advance and read the clock's count of pending waits. The window fixture installs a view factory
 * so the content's geese run on the fixture's clock.
 */
#include "extras/konami_show.h"
#include "extras/marching_goose_view.h"
#include "mainwindow/content_view.h"
#include "mainwindow/marching_geese_layer.h"
#include "mainwindow/window_state_fixture.h"
#include "support/hang_guard.h"
#include "support/test_clock.h"
#include "widgets/sound_player.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPropertyAnimation>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

TEST(MarchingGooseView, WaitsBelowTheCornerThenHonksSpringsUpAndWalksAcross)
{
    TestClock clock;
    QWidget area;
    area.resize(1000, 700);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area, HangGuardMs));
    // The brace list is the goose: a fresh id, an image name, a delay of 1.4 seconds and a honk
    // playback rate of 0.9, both checked below; 1000 is the width to walk across.
    auto* goose = new MarchingGooseView({QUuid::createUuid(), QStringLiteral("Goose_02"), 1.4, 0.9f}, 1000, clock, &area);
    goose->show();

    // Waiting: left of and far below its resting place, out of sight.
    EXPECT_EQ(goose->xOffset(), -320);
    EXPECT_EQ(goose->yOffset(), 600);
    EXPECT_LE(goose->geometry().right(), 12);
    EXPECT_GE(goose->y(), 700);
    EXPECT_TRUE(goose->testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_TRUE(goose->honk());
    EXPECT_FLOAT_EQ(goose->honk()->playbackRate(), 0.9f);

    // 1.39 and 1.4 bracket the delay, so setting off happens exactly when the clock reaches it and
    // not a step early.
    clock.advanceTo(1.39);
    EXPECT_FALSE(goose->hasSetOff());
    clock.advanceTo(1.4);
    EXPECT_TRUE(goose->hasSetOff());
    EXPECT_TRUE(goose->honk()->isPlaying());
    EXPECT_EQ(goose->walk()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(goose->walk()->duration(), 6500);
    // The walk ends at the area width plus the 320 the goose starts left of its place, here 1000 +
    // 320 = 1320, so it leaves the area wholly.
    EXPECT_EQ(goose->walk()->endValue().toReal(), 1000 + 320);

    // Up: its lowest 140 points stay below the bottom edge.
    ASSERT_TRUE(QTest::qWaitFor([&] { return goose->yOffset() == 140; }, HangGuardMs));
    // The sum stays 140 past the area's bottom edge before and after the resize from 700 to 500,
    // so the goose keeps its place relative to the bottom as the area changes.
    EXPECT_EQ(goose->y() + 12 + 480, 700 + 140);
    area.resize(1000, 500);
    EXPECT_EQ(goose->y() + 12 + 480, 500 + 140);
    // Walking right.
    const int x = goose->x();
    ASSERT_TRUE(QTest::qWaitFor([&] { return goose->x() > x; }, HangGuardMs));
}

TEST(MarchingGooseView, AGooseGoneBeforeItsTimeLeavesNoStepBehind)
{
    TestClock clock;
    QWidget area;
    area.show();
    auto* goose = new MarchingGooseView({QUuid::createUuid(), QStringLiteral("Goose_01"), 3, 1}, 800, clock, &area);
    goose->show();
    // The clock holds one wait, the goose's 3-second delay; deleting the view must cancel it, so
    // advancing past the delay afterwards fires nothing into the freed view.
    EXPECT_EQ(clock.waiting(), 1);
    delete goose;
    EXPECT_EQ(clock.waiting(), 0);
    clock.advance(5);
}

class MarchOverWindowTest : public WindowStateTest
{
protected:
    void SetUp() override
    {
        WindowStateTest::SetUp();
        content = std::make_unique<ContentView>(*state, store.filePath(QStringLiteral("Documents")));
        // The factory gives every goose view the fixture's clock, so the show's delays run on test
        // time.
        content->setGooseViewFactory([this](const MarchingGoose& goose, double width) {
            return new MarchingGooseView(goose, width, clock);
        });
        content->resize(1200, 800);
        content->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(content.get(), HangGuardMs));
    }

    QList<MarchingGooseView*> geese() const
    {
        // Only direct children of the geese layer count, so nothing nested deeper is mistaken for
        // a goose.
        return content->geeseLayer()->findChildren<MarchingGooseView*>(Qt::FindDirectChildrenOnly);
    }

    TestClock clock;
    std::unique_ptr<ContentView> content;
};

TEST_F(MarchOverWindowTest, EndingTheMarchEarlyTakesAwayAndSilencesEveryGoose)
{
    KonamiShow show(*state, clock);
    show.start();
    ASSERT_EQ(geese().size(), 6);
    clock.advanceTo(3); // three set off, three wait
    QList<QPointer<MarchingGooseView>> views;
    for (MarchingGooseView* goose : geese()) {
        // Each goose has set off exactly when its delay is no more than the clock's 3 seconds.
        EXPECT_EQ(goose->hasSetOff(), goose->goose().delay <= 3);
        views << goose;
    }

    content->endKonamiShow(); // the dark layer clicked
    // The views are held as QPointer, so their becoming null proves they were deleted, not only
    // hidden; no wait may stay behind on the clock.
    EXPECT_TRUE(geese().isEmpty());
    for (const QPointer<MarchingGooseView>& view : views)
        EXPECT_TRUE(view.isNull());
    EXPECT_EQ(clock.waiting(), 0);
}

// The new geese are drawn as the first were: each drawing, shadow and all, is made once.
TEST_F(MarchOverWindowTest, ASecondMarchStartsSixNewGeeseOverInTheSameDrawings)
{
    const auto allDrawn = [this] {
        return std::ranges::none_of(geese(), [](const MarchingGooseView* goose) { return goose->drawing().isNull(); });
    };
    KonamiShow show(*state, clock);
    show.start();
    clock.advanceTo(8); // every goose under way
    ASSERT_TRUE(QTest::qWaitFor(allDrawn, HangGuardMs));
    QHash<QString, qint64> drawings;
    for (const MarchingGooseView* goose : geese())
        drawings.insert(goose->goose().imageName, goose->drawing().cacheKey());
    // Six distinct image names, each with one drawing.
    EXPECT_EQ(drawings.size(), 6);

    show.start();
    ASSERT_EQ(geese().size(), 6);
    for (MarchingGooseView* goose : geese()) {
        // Restarting the show at clock time 8 starts the geese over: only geese with no delay may
        // already be under way, and only those have a walk ending at 1200 + 320.
        EXPECT_FALSE(goose->hasSetOff() && goose->goose().delay > 0);
        EXPECT_EQ(goose->walk()->endValue().toReal() == 1200 + 320, goose->hasSetOff());
    }
    clock.advanceTo(16);
    ASSERT_TRUE(QTest::qWaitFor(allDrawn, HangGuardMs));
    for (const MarchingGooseView* goose : geese())
        EXPECT_EQ(goose->drawing().cacheKey(), drawings.value(goose->goose().imageName));
}

} // namespace
