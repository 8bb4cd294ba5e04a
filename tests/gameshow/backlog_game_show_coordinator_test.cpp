/*
 * Tests BacklogGameShowCoordinator, the window that runs a game show over the backlog. A survey
 * board of questions leads to a curtain whose fall swaps the board for a Wheel of Destiny, and the
 * winner card's choice ends the show through exitRequested. The fixture builds the show from the
 * store's columns, the shared music and sound managers, the test clock and a random generator
 * seeded with 3, so each run takes the same turns. Time moves only through the clock, and the
 * music's volume changes are read back from musicLog. Clicks go to the window handle, so they
 * reach whatever lies on top at the point.
 */
#include "game_show_fixture.h"
#include "gameshow/backlog_game_show_coordinator.h"
#include "gameshow/curtain_transition_view.h"
#include "gameshow/survey_board_content_view.h"
#include "gameshow/survey_board_view.h"
#include "gameshow/wheel_of_destiny.h"
#include "gameshow/wheel_of_destiny_view.h"
#include "model/board_column.h"
#include "support/hang_guard.h"
#include "widgets/symbol_button.h"

#include <QSettings>
#include <QTest>

#include <QWindow>

#include <optional>
#include <vector>

namespace {

class CoordinatorTest : public GameShowFixture
{
protected:
    std::unique_ptr<BacklogGameShowCoordinator> openShow(QSize size = {1280, 800})
    {
        auto show = std::make_unique<BacklogGameShowCoordinator>(context().columns(), music(), sounds(), clock, random);
        // Each exit request is recorded with its game; a null entry means the show ended without
        // one.
        QObject::connect(show.get(), &BacklogGameShowCoordinator::exitRequested,
                         [this](Game* winner) { exits.push_back(winner); });
        // Sized before it is shown, so the exposed window already has the size under test.
        show->resize(size);
        show->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(show.get(), HangGuardMs));
        return show;
    }

    // Picks "SURPRISE ME!" on the board, as a user does, until the curtain falls.
    void surpriseMeUntilTheCurtain(BacklogGameShowCoordinator& show)
    {
        // At most four questions; the loop stops as soon as a curtain exists, and the assertion
        // below fails if none came.
        for (int question = 0; question < 4 && !show.curtain(); ++question) {
            SurveyBoard& board = show.surveyBoard()->board();
            const SurveyPageSlots cards = board.currentSlots();
            for (int slot = 0; slot < SurveyBoardSlotCount; ++slot) {
                // Every slot holding the SURPRISE ME answer is picked; a page without one picks
                // nothing.
                if (cards[size_t(slot)] && cards[size_t(slot)]->title == surpriseMeTitle())
                    board.pick(slot);
            }
            clock.advance(3.2); // the pick's sequence, then the next question's reveal
            clock.advance(1.5);
        }
        ASSERT_TRUE(show.curtain());
    }

    // The music's levels from `since` on, and when the last of them came.
    std::vector<MusicLog::Level> levelsSince(double since)
    {
        std::vector<MusicLog::Level> levels;
        for (const MusicLog::Level& level : musicLog.last().levels) {
            // The 1e-9 slack keeps a level logged at exactly since despite floating rounding.
            if (level.time >= since - 1e-9)
                levels.push_back(level);
        }
        return levels;
    }

    // A rectangle of `widget` in the show's coordinates.
    static QRectF inShow(const BacklogGameShowCoordinator& show, const QWidget& widget, const QRectF& rect)
    {
        // Only the corner is mapped; widget and show share a scale, so the size carries over
        // unchanged.
        return QRectF(widget.mapTo(&show, rect.topLeft()), rect.size());
    }

    // A control where the user sees it: within the window, clear of close and mute.
    static void expectReachable(const BacklogGameShowCoordinator& show, const QRectF& control, const char* name)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(QRectF(show.rect()).contains(control));
        EXPECT_FALSE(control.intersects(show.closeButton()->geometry()));
        EXPECT_FALSE(control.intersects(show.muteButton()->geometry()));
    }

    // A click as the window system delivers it, to whatever lies under the point.
    static void clickAt(BacklogGameShowCoordinator& show, const QRectF& control)
    {
        // Sent to the window at a point, the click goes to whichever widget is topmost there, so a
        // control covered by another would not get it.
        QTest::mouseClick(show.windowHandle(), Qt::LeftButton, {}, control.center().toPoint());
    }

    QRandomGenerator random{3};
    std::vector<Game*> exits;
};

} // namespace

TEST_F(CoordinatorTest, AWholeShowRunsFromTheSurveyThroughTheCurtainToTheAcceptedGame)
{
    const QList<Game*> games = addBacklog(5);
    const auto show = openShow();
    // With five backlog games all five are in the pool.
    EXPECT_EQ(show->flow().pool().size(), 5);
    ASSERT_TRUE(show->surveyBoard());
    EXPECT_EQ(show->surveyBoard()->board().question(), show->flow().question());
    // The survey board fills the whole show.
    EXPECT_EQ(show->surveyBoard()->geometry(), show->rect());
    EXPECT_FALSE(show->wheel());

    surpriseMeUntilTheCurtain(*show);
    EXPECT_EQ(show->curtain()->spec().titleText, QStringLiteral("CALCULATING FATE"));
    EXPECT_EQ(show->curtain()->spec().subtitleText, QStringLiteral("SPINNING UP FATE ENGINE..."));
    const double dropped = clock.now();
    // Advancing CurtainDownAt beyond the moment the curtain is first seen is at least enough for
    // it to be down, and the wheel must then exist beneath it.
    clock.advanceTo(dropped + CurtainTransitionView::CurtainDownAt);
    ASSERT_TRUE(show->wheel());
    EXPECT_EQ(show->flow().phase(), GameShowPhase::Wheel);
    EXPECT_EQ(show->wheel()->wheel().slotCount(), 8);
    // The music aims for a volume of 0.2 once the wheel is up.
    EXPECT_EQ(music().lastTargetVolume(), 0.2f);
    // Stacked: the wheel under the curtain, the controls over both.
    const QObjectList& layers = show->children();
    // Child order is stacking order, with later siblings painted over earlier ones, so the wheel
    // lies under the curtain and the close button over both.
    EXPECT_LT(layers.indexOf(show->wheel()), layers.indexOf(show->curtain()));
    EXPECT_LT(layers.indexOf(show->curtain()), layers.indexOf(show->closeButton()));
    // The board goes away after the curtain covers it, not within the same call, so the test waits
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !show->surveyBoard(); }, HangGuardMs));

    clock.advanceTo(dropped + CurtainTransitionView::CompleteAt);
    EXPECT_FALSE(show->curtain());
    // Once complete, the curtain is removed and the flow no longer reports one.
    EXPECT_FALSE(show->flow().isCurtainActive());

    WheelOfDestiny& wheel = show->wheel()->wheel();
    // A spin may end with no winner, so the test spins again, up to 50 times, advancing RevealAt
    // each time.
    for (int spins = 0; spins < 50 && !wheel.winner(); ++spins) {
        wheel.spin();
        clock.advance(WheelOfDestiny::RevealAt);
    }
    ASSERT_TRUE(wheel.winner());
    EXPECT_TRUE(games.contains(wheel.winner()));
    const double accepted = clock.now();
    wheel.accept();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0], wheel.winner());
    // Two seconds covers the fade: its last level reaches 0 at 1.2 seconds after accept, and the
    // music is then released.
    clock.advance(2);
    EXPECT_FLOAT_EQ(levelsSince(accepted).back().volume, 0);
    EXPECT_NEAR(levelsSince(accepted).back().time - accepted, 1.2, 1e-9);
    EXPECT_TRUE(musicLog.last().released);
}

// A window as small as the main window gets (down to 1366 × 768 pixels at scale 2) shows
// the whole show, shrunk: the question and every answer, "SPIN" off the wheel, and the
// winner card with its buttons, all clear of close and mute; and clicks land on what is
// seen there.
TEST_F(CoordinatorTest, ASmallWindowShowsEveryControlWhereClicksReachIt)
{
    const QList<Game*> games = addBacklog(3);
    // Sizes run from 960 x 500 down to 500 x 300; each gets a fresh show and a cleared exit list.
    for (const QSize size : {QSize(960, 500), QSize(683, 330), QSize(500, 300)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        exits.clear();
        const auto show = openShow(size);
        // Close and mute must themselves lie inside the window.
        EXPECT_TRUE(show->rect().contains(show->closeButton()->geometry()));
        EXPECT_TRUE(show->rect().contains(show->muteButton()->geometry()));

        for (int question = 0; question < 4 && !show->curtain(); ++question) {
            const SurveyBoardContentView& content = *show->surveyBoard()->content();
            expectReachable(*show, inShow(*show, content, content.questionRect()), "question");
            const SurveyPageSlots cards = show->surveyBoard()->board().currentSlots();
            std::optional<int> surprise;
            for (int slot = 0; slot < SurveyBoardSlotCount; ++slot) {
                expectReachable(*show, inShow(*show, content, content.slotRect(slot)), "answer");
                if (cards[size_t(slot)] && cards[size_t(slot)]->title == surpriseMeTitle())
                    surprise = slot;
            }
            ASSERT_TRUE(surprise);
            clickAt(*show, inShow(*show, content, content.slotRect(*surprise)));
            // The selected index equals the clicked slot only if the click landed on that answer.
            ASSERT_EQ(show->surveyBoard()->board().selectedIndex(), surprise);
            clock.advance(3.2);
            clock.advance(1.5);
        }
        ASSERT_TRUE(show->curtain());
        // At least CompleteAt more lets the curtain finish, after which the wheel must exist.
        clock.advance(CurtainTransitionView::CompleteAt);
        ASSERT_TRUE(show->wheel());
        WheelOfDestinyView& wheel = *show->wheel();

        // Empty slots come up again and again: each of their cards is spun again, until a game's.
        for (int spin = 0; spin < 50 && !wheel.wheel().winner(); ++spin) {
            expectReachable(*show, wheel.spinButtonRect(), "SPIN");
            clickAt(*show, wheel.spinButtonRect());
            ASSERT_TRUE(wheel.wheel().isSpinning());
            // One second past RevealAt gives the winner card time to appear.
            clock.advance(WheelOfDestiny::RevealAt + 1);
            ASSERT_TRUE(wheel.card());
            // stageFit maps the wheel's stage coordinates into the window, so the card and its
            // buttons are checked where they are drawn.
            const StageFit fit = wheel.stageFit();
            expectReachable(*show, fit.toWindow(wheel.card()->bounds()), "card");
            const QRectF primary = fit.toWindow(wheel.card()->buttonRect(WinnerCard::Button::Primary));
            expectReachable(*show, primary, "primary");
            expectReachable(*show, fit.toWindow(wheel.card()->buttonRect(WinnerCard::Button::Reject)), "reject");
            if (!wheel.wheel().winner()) {
                // With no game won, the primary button is pressed and must leave no winner shown;
                // a second later SPIN is checked again.
                clickAt(*show, primary);
                EXPECT_FALSE(wheel.wheel().showsWinner());
                clock.advance(1);
            }
        }
        ASSERT_TRUE(games.contains(wheel.wheel().winner()));
        // Reject on a game's card exits without a game, so exits holds a single null.
        clickAt(*show, wheel.stageFit().toWindow(wheel.card()->buttonRect(WinnerCard::Button::Reject)));
        EXPECT_EQ(exits, std::vector<Game*>{nullptr});
    }
}

TEST_F(CoordinatorTest, EscapeAtAnyMomentFadesTheMusicOverASecondAndExitsWithoutAGame)
{
    addBacklog(6);
    // Escape is tried during the survey, with the curtain up, and one second into a spin.
    enum class Moment { Survey, Curtain, Spin };
    for (const Moment moment : {Moment::Survey, Moment::Curtain, Moment::Spin}) {
        SCOPED_TRACE(int(moment));
        exits.clear();
        const auto show = openShow();
        if (moment != Moment::Survey)
            surpriseMeUntilTheCurtain(*show);
        if (moment == Moment::Spin) {
            clock.advance(CurtainTransitionView::CompleteAt);
            ASSERT_TRUE(show->wheel());
            ASSERT_TRUE(show->wheel()->wheel().spin());
            clock.advance(1);
        }
        const double pressed = clock.now();
        QTest::keyClick(show.get(), Qt::Key_Escape);
        // Escape asks to exit at once, with no game.
        ASSERT_EQ(exits, std::vector<Game*>{nullptr});
        clock.advance(1.5);
        EXPECT_FLOAT_EQ(levelsSince(pressed).back().volume, 0);
        // This fade ends 1.0 second after the key, sooner than the 1.2 seconds after accepting a
        // winner.
        EXPECT_NEAR(levelsSince(pressed).back().time - pressed, 1.0, 1e-9);
        // The close button does the same.
        QTest::mouseClick(show->closeButton(), Qt::LeftButton);
        // The show is still open after Escape, so the close button can be clicked and adds a
        // second exit.
        EXPECT_EQ(exits.size(), 2u);
    }
}

TEST_F(CoordinatorTest, MuteFlipsTheStoredFlagBothManagersAndTheButtonsLook)
{
    addBacklog(3);
    const auto show = openShow();
    SymbolButton* mute = show->muteButton();
    EXPECT_EQ(mute->symbol(), QStringLiteral("speaker.wave.2.fill"));
    // Mute sits 16 points in from the right edge, give or take one, matching close at 16, 16 from
    // the top left.
    EXPECT_NEAR(mute->geometry().right(), show->width() - 16, 1);
    EXPECT_EQ(show->closeButton()->pos(), QPoint(16, 16));

    QTest::mouseClick(mute, Qt::LeftButton);
    // One click writes gameShowIsMuted, mutes both music and sounds, and switches the symbol.
    EXPECT_TRUE(QSettings().value(QStringLiteral("gameShowIsMuted")).toBool());
    EXPECT_TRUE(music().isMuted());
    EXPECT_TRUE(sounds().isMuted());
    EXPECT_EQ(mute->symbol(), QStringLiteral("speaker.slash.fill"));
    clock.advance(1);
    // A second later the music has faded to 0.
    EXPECT_EQ(music().currentVolume(), 0);

    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_FALSE(QSettings().value(QStringLiteral("gameShowIsMuted")).toBool());
    EXPECT_FALSE(music().isMuted());
    EXPECT_FALSE(sounds().isMuted());
    EXPECT_EQ(mute->symbol(), QStringLiteral("speaker.wave.2.fill"));
    clock.advance(1);
    // Unmuted, the music returns to the volume it last aimed for.
    EXPECT_EQ(music().currentVolume(), music().lastTargetVolume());
}

TEST_F(CoordinatorTest, AShowOpenedMutedStartsSilent)
{
    addBacklog(3);
    // The flag is stored before the show opens, so the show must read it when built.
    QSettings().setValue(QStringLiteral("gameShowIsMuted"), true);
    const auto show = openShow();
    EXPECT_TRUE(music().isMuted());
    EXPECT_TRUE(sounds().isMuted());
    EXPECT_EQ(show->muteButton()->symbol(), QStringLiteral("speaker.slash.fill"));
    // The first logged level is already 0, so no sound plays before mute takes hold.
    EXPECT_EQ(musicLog.last().levels.front().volume, 0);
}
