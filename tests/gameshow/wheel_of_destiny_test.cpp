/*
 * Tests the timeline of a WheelOfDestiny spin against the fixture's test clock and its music and
 * sound logs. The music falls, the wheel ticks and slows, a choir sings and the winner's card
 * comes in, each at a set time. WheelOfDestinyTest builds every wheel on the fixture's managers,
 * with the music already playing and a generator seeded with 42. Further cases cover refused
 * spins, spinning again from where the wheel stopped, buttons that silence the sounds before they
 * report, a winner removed from the context, and a wheel destroyed mid-spin.
 */
#include "game_show_fixture.h"
#include "gameshow/wheel_of_destiny.h"
#include "gameshow/wheel_spin.h"
#include "model/game.h"

#include <cmath>

namespace {

// A wheel on the fixture's managers and test clock, the music playing at its show level.
class WheelOfDestinyTest : public GameShowFixture
{
protected:
    // Starts the music before the wheel is built, since the level checks read the entries in
    // musicLog.last().
    std::unique_ptr<WheelOfDestiny> makeWheel(const QList<Game*>& contenders)
    {
        music().startMusic();
        return std::make_unique<WheelOfDestiny>(contenders, music(), sounds(), random, clock);
    }

    // Eight slots holding games, or eight empty slots.
    QList<Game*> eightGames() { return addBacklog(8); }
    // Null slots are empty slots on the wheel.
    static QList<Game*> eightEmptySlots() { return QList<Game*>(8, nullptr); }

    // The music's level at `time`, from its log.
    float musicLevelAt(double time)
    {
        // The level stays 0 until the first entry at or before `time`, and each later such entry
        // replaces it; the 1e-9 lets an entry set exactly at `time` count despite rounding.
        float level = 0;
        for (const MusicLog::Level& entry : musicLog.last().levels) {
            if (entry.time <= time + 1e-9)
                level = entry.volume;
        }
        return level;
    }

    // The spin's steps up to the card.
    void runSpin() { clock.advance(WheelOfDestiny::RevealAt); }

    // A fixed seed, so the winning slot is the same on every run.
    QRandomGenerator random{42};
};

} // namespace

TEST_F(WheelOfDestinyTest, ASpinLowersTheMusicTicksSingsAndShowsTheCardOnTime)
{
    auto wheel = makeWheel(eightGames());
    clock.advance(1);
    const double start = clock.now();
    // The spin sets the fade target to 0.2 and plays the first tick at the same clock time.
    ASSERT_TRUE(wheel->spin());
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_FALSE(wheel->showsWinner());
    ASSERT_TRUE(wheel->winningIndex());
    EXPECT_EQ(music().lastTargetVolume(), 0.2f);
    EXPECT_FALSE(soundLog.chimes().isEmpty()); // the first tick at once
    EXPECT_EQ(soundLog.chimeTimes.front(), start);

    // From 0.3 s until just before 3.8 s, the music holds at 0.2.
    clock.advanceTo(start + 3.8 - 0.01);
    EXPECT_FLOAT_EQ(musicLevelAt(start + 0.3), 0.2f);
    EXPECT_GT(musicLevelAt(start + 0.15), 0.2f); // on its way down from the show level
    EXPECT_FLOAT_EQ(musicLevelAt(clock.now()), 0.2f);

    // By 5.8 s a fade to silence has been set and has finished; at 4.8 s it was still under way.
    clock.advanceTo(start + 5.8);
    EXPECT_EQ(music().lastTargetVolume(), 0.0f);
    EXPECT_GT(musicLevelAt(start + 4.8), 0.0f);
    EXPECT_FLOAT_EQ(musicLevelAt(start + 5.8), 0.0f);

    // The "choir 0.85" event comes at exactly 6 s, not a hundredth earlier.
    clock.advanceTo(start + 6.0 - 0.01);
    EXPECT_FALSE(soundLog.events.contains(QStringLiteral("choir 0.85")));
    clock.advanceTo(start + 6.0);
    EXPECT_TRUE(soundLog.events.contains(QStringLiteral("choir 0.85")));
    // The wheel stands on the winner, six turns and a little on.
    EXPECT_DOUBLE_EQ(wheel->rotationAngle(), wheel->rotationTarget());
    EXPECT_NEAR(std::fmod(wheel->rotationAngle(), 360.0), WheelSpin::targetAngle(*wheel->winningIndex(), 8), 1e-9);

    // The card shows at 6.5 s, the same moment the wheel stops counting as spinning.
    clock.advanceTo(start + 6.5 - 0.01);
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_FALSE(wheel->showsWinner());
    clock.advanceTo(start + 6.5);
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_TRUE(wheel->showsWinner());
    EXPECT_EQ(wheel->winner(), wheel->contender(*wheel->winningIndex()));
    // The card springs in.
    EXPECT_LT(wheel->cardPresence(), 0.1);
    // Three seconds later, the card's presence has all but reached 1.
    clock.advance(3);
    EXPECT_NEAR(wheel->cardPresence(), 1.0, 1e-3);
}

TEST_F(WheelOfDestinyTest, TheWheelTurnsFastFirstAndSlowsDown)
{
    auto wheel = makeWheel(eightGames());
    wheel->spin();
    const double target = wheel->rotationTarget();
    // After 0.6 s more than 55% of the turn is done; after 3 s it is past 95% but not yet at the
    // target.
    clock.advance(0.6);
    EXPECT_GT(wheel->rotationAngle(), 0.55 * target);
    clock.advance(2.4);
    EXPECT_LT(wheel->rotationAngle(), target);
    EXPECT_GT(wheel->rotationAngle(), 0.95 * target);
}

TEST_F(WheelOfDestinyTest, NoSpinWhileSpinningOrWithoutSlots)
{
    auto wheel = makeWheel(eightGames());
    ASSERT_TRUE(wheel->spin());
    const double target = wheel->rotationTarget();
    const int winner = *wheel->winningIndex();
    const qsizetype events = soundLog.events.size();
    // A second spin 2 s in is refused, and the target, the winner and the sounds stay as they
    // were.
    clock.advance(2);
    EXPECT_FALSE(wheel->spin());
    EXPECT_EQ(wheel->rotationTarget(), target);
    EXPECT_EQ(*wheel->winningIndex(), winner);
    EXPECT_EQ(soundLog.events.mid(events).filter(QStringLiteral("stop")), QStringList());

    // A wheel with no slots refuses to spin and changes neither the music nor the sounds.
    auto empty = makeWheel({});
    const size_t levels = musicLog.last().levels.size();
    const qsizetype before = soundLog.events.size();
    EXPECT_FALSE(empty->spin());
    EXPECT_FALSE(empty->isSpinning());
    EXPECT_FALSE(empty->winningIndex());
    EXPECT_EQ(musicLog.last().levels.size(), levels);
    EXPECT_EQ(soundLog.events.size(), before);
}

TEST_F(WheelOfDestinyTest, SpinAgainTakesTheCardAwayAndKeepsTheWheelWhereItStopped)
{
    auto wheel = makeWheel(eightEmptySlots());
    wheel->spin();
    runSpin();
    ASSERT_TRUE(wheel->showsWinner());
    EXPECT_EQ(wheel->winner(), nullptr);
    const double angle = wheel->rotationAngle();
    const int slot = *wheel->winningIndex();
    const size_t levels = musicLog.last().levels.size();
    soundLog.events.clear();

    // spinAgain stops both sounds and hides the card, but does not move the wheel.
    wheel->spinAgain();
    EXPECT_TRUE(soundLog.events.contains(QStringLiteral("stop chimes")));
    EXPECT_TRUE(soundLog.events.contains(QStringLiteral("stop choir")));
    EXPECT_FALSE(wheel->showsWinner());
    EXPECT_FALSE(wheel->isSpinning());
    clock.advance(2);
    EXPECT_EQ(wheel->rotationAngle(), angle);
    EXPECT_EQ(wheel->winningIndex(), slot);
    EXPECT_NEAR(wheel->cardPresence(), 0, 1e-3);
    EXPECT_NEAR(wheel->spinButtonPresence(), 1, 1e-3);
    // The music stays silent until the next spin.
    EXPECT_EQ(musicLog.last().levels.size(), levels);

    ASSERT_TRUE(wheel->spin());
    // The next turn starts from the stopped angle and covers at least six full turns (2160°) but
    // less than seven (2520°).
    const double turn = wheel->rotationTarget() - angle;
    EXPECT_GE(turn, 2160);
    EXPECT_LT(turn, 2520);
}

TEST_F(WheelOfDestinyTest, TheCardsButtonsStopTheSoundsBeforeTheyReport)
{
    auto wheel = makeWheel(eightGames());
    QStringList heardOnAccept;
    QStringList heardOnReject;
    Game* accepted = nullptr;
    QObject::connect(wheel.get(), &WheelOfDestiny::accepted, [&](Game* game) {
        accepted = game;
        heardOnAccept = soundLog.events;
    });
    QObject::connect(wheel.get(), &WheelOfDestiny::rejected, [&] { heardOnReject = soundLog.events; });

    // Nothing to press before the card shows.
    wheel->accept();
    wheel->reject();
    EXPECT_EQ(accepted, nullptr);
    EXPECT_TRUE(heardOnReject.isEmpty());

    // Even at ChoirAt, before the card, accept reports nothing.
    wheel->spin();
    clock.advance(WheelOfDestiny::ChoirAt);
    wheel->accept();
    EXPECT_EQ(accepted, nullptr);
    clock.advance(WheelOfDestiny::RevealAt - WheelOfDestiny::ChoirAt);

    soundLog.events.clear();
    // Both stop events are already in the log by the time accepted runs.
    wheel->accept();
    EXPECT_EQ(accepted, wheel->winner());
    EXPECT_NE(accepted, nullptr);
    EXPECT_TRUE(heardOnAccept.contains(QStringLiteral("stop choir")));
    EXPECT_TRUE(heardOnAccept.contains(QStringLiteral("stop chimes")));

    soundLog.events.clear();
    wheel->reject();
    EXPECT_TRUE(heardOnReject.contains(QStringLiteral("stop choir")));
    // The card stays until the show takes the wheel away.
    EXPECT_TRUE(wheel->showsWinner());
}

TEST_F(WheelOfDestinyTest, AWinnerDeletedBeforeTheCardIsAnEmptySlot)
{
    auto wheel = makeWheel(eightGames());
    wheel->spin();
    runSpin();
    Game* winner = wheel->winner();
    ASSERT_NE(winner, nullptr);
    // Removing the winner from the context and ending the turn empties its slot: winner() is null
    // and accept reports nothing.
    context().remove(winner);
    endTurn();
    EXPECT_EQ(wheel->winner(), nullptr);
    int accepted = 0;
    QObject::connect(wheel.get(), &WheelOfDestiny::accepted, [&] { ++accepted; });
    wheel->accept();
    EXPECT_EQ(accepted, 0);
}

TEST_F(WheelOfDestinyTest, AWheelDestroyedMidSpinCallsNothingMore)
{
    auto wheel = makeWheel(eightGames());
    wheel->spin();
    clock.advance(1);
    // Destroying the wheel mid-spin logs "stop choir" last; ten more seconds change no sound or
    // level and leave nothing waiting on the clock.
    wheel.reset();
    // Going away stops the sounds.
    EXPECT_EQ(soundLog.events.last(), QStringLiteral("stop choir"));
    const QStringList heard = soundLog.events;
    const size_t levels = musicLog.last().levels.size();
    const float target = music().lastTargetVolume();

    clock.advance(10);
    EXPECT_EQ(soundLog.events, heard);
    EXPECT_EQ(musicLog.last().levels.size(), levels);
    EXPECT_EQ(music().lastTargetVolume(), target);
    EXPECT_EQ(clock.waiting(), 0);
}
