/*
 * Tests the game-show flow on the fixture's fakes. It covers which columns feed the pool, the four
 * survey questions and their order, each question's first line, games deleted mid-show, how the
 * wheel is filled, the passage from curtain to wheel, the exits, mute, and the starting music
 * level. Assertions read the fakes' logs, and the test clock is advanced to let timed ramps and
 * fades run. surpriseThrough takes a show to its curtain by always picking the last option.
 */
#include "game_show_fixture.h"

#include <QSet>
#include <QSettings>

#include <set>

namespace {

// Answers every question with "SURPRISE ME!" until the curtain falls; returns the phases
// asked.
QList<GameShowPhase> surpriseThrough(GameShowFlow& flow)
{
    // The current phase is noted before connecting, because the first question was already asked
    // by start; each later questionChanged adds the phase in force when it fires.
    QList<GameShowPhase> asked{flow.phase()};
    const QMetaObject::Connection noting =
        QObject::connect(&flow, &GameShowFlow::questionChanged, &flow, [&] { asked.append(flow.phase()); });
    // This never ends if answering the last option never brings the curtain.
    while (!flow.isCurtainActive())
        flow.answer(flow.options().last());
    // Disconnecting stops the lambda, which holds the local list by reference, from running after
    // this function returns.
    QObject::disconnect(noting);
    return asked;
}

} // namespace

TEST_F(GameShowFixture, ThePoolLeavesOutFinishedAbandonedAndWishlistColumns)
{
    // One game in each category that must stay out of the pool.
    for (const ColumnCategory category : {ColumnCategory::Finished, ColumnCategory::Abandoned, ColumnCategory::Wishlist})
        addGame(addColumn(category));
    auto empty = startShow();
    EXPECT_TRUE(empty->pool().isEmpty());
    // An empty pool still offers one option, with a count of 0, and answering it brings the
    // curtain at once.
    ASSERT_EQ(empty->options().size(), 1);
    EXPECT_EQ(empty->options().first().title, "SURPRISE ME!");
    EXPECT_EQ(empty->options().first().count, 0);
    empty->answer(empty->options().first());
    EXPECT_TRUE(empty->isCurtainActive());
    empty->enterWheelPhase();
    // The wheel always has eight slots; empty ones hold null.
    EXPECT_EQ(empty->wheelContenders(), QList<Game*>(8, nullptr));

    // Playing and backlog columns join whatever their names, and so do columns with no
    // category or one that is none of ours.
    QSet<Game*> expected{addGame(addColumn(ColumnCategory::Playing, "Done")), addGame(addColumn(ColumnCategory::Backlog))};
    // A column whose raw category is an unknown string, and below one with no raw category, must
    // both still feed the pool.
    BoardColumn* unknown = addColumn(ColumnCategory::Uncategorized);
    unknown->setCategoryRaw(QStringLiteral("Someday"));
    expected << addGame(unknown);
    BoardColumn* bare = addColumn(ColumnCategory::Uncategorized);
    bare->setCategoryRaw(std::nullopt);
    expected << addGame(bare);
    // A fresh show is started because the pool is taken from the columns when a show starts.
    const QList<Game*> pool = startShow()->pool();
    EXPECT_EQ(QSet<Game*>(pool.begin(), pool.end()), expected);
}

TEST_F(GameShowFixture, WhileTwoGamesRemainEachQuestionIsAskedOnceInAShuffledOrder)
{
    // Three games with nothing set, so every answer keeps all three and no question is skipped.
    addBacklog(3);
    std::set<QList<GameShowPhase>> orders;
    for (quint32 seed = 1; seed <= 6; ++seed) {
        auto flow = startShow(seed);
        const QList<GameShowPhase> asked = surpriseThrough(*flow);
        EXPECT_EQ(asked, flow->surveySequence());
        EXPECT_EQ(std::set<GameShowPhase>(asked.begin(), asked.end()),
                  (std::set<GameShowPhase>{GameShowPhase::Length, GameShowPhase::Genre, GameShowPhase::Console, GameShowPhase::Era}));
        EXPECT_EQ(flow->pool().size(), 3);
        // A surprise answer records no selected answer.
        EXPECT_FALSE(flow->selectedAnswer(asked.first()).has_value());
        orders.insert(asked);
    }
    // Six seeds giving more than one order shows the questions are shuffled.
    EXPECT_GT(orders.size(), 1);
}

TEST_F(GameShowFixture, EachQuestionsFirstLineTellsHowManyGamesRemain)
{
    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    // Three RPG games and two Puzzle games.
    for (int i = 0; i < 5; ++i)
        addGame(column, [&](Game& game) { game.setGenres(i < 3 ? "RPG" : "Puzzle"); });
    auto flow = startShow(3);
    QStringList firstLines;
    auto note = [&] { firstLines << flow->question().section(u'\n', 0, 0); };
    note();
    QObject::connect(flow.get(), &GameShowFlow::questionChanged, flow.get(), note);
    while (!flow->isCurtainActive()) {
        SurveyOption option = surpriseMe(*flow);
        // On the genre question the first option, asserted to be RPG, narrows five games to three.
        if (flow->phase() == GameShowPhase::Genre) {
            option = flow->options().first();
            ASSERT_EQ(option.title, "RPG");
        }
        flow->answer(option);
    }

    const int genreAt = int(flow->surveySequence().indexOf(GameShowPhase::Genre));
    ASSERT_EQ(firstLines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Questions after the genre answer report 3, earlier ones 5. For example, with genre asked
        // second (genreAt 1), the lines are "WE SURVEYED YOUR BACKLOG...", "WE NARROWED IT TO 5
        // GAMES...", "WE NARROWED IT TO 3 GAMES...", "ONLY 3 GAMES REMAIN...".
        const int remaining = i > genreAt ? 3 : 5;
        const QString expected = i == 0   ? QStringLiteral("WE SURVEYED YOUR BACKLOG...")
                                 : i == 3 ? QStringLiteral("ONLY %1 GAMES REMAIN...").arg(remaining)
                                          : QStringLiteral("WE NARROWED IT TO %1 GAMES...").arg(remaining);
        EXPECT_EQ(firstLines[i], expected) << i;
    }
    EXPECT_EQ(flow->selectedAnswer(GameShowPhase::Genre)->title, "RPG");
}

TEST_F(GameShowFixture, GamesDeletedDuringTheShowDropOut)
{
    // A and B share every answer; C shares none with them.
    BoardColumn* column = addColumn(ColumnCategory::Playing);
    // Same time to beat, genre, platform and release date, so A and B give the same answer to
    // every question.
    auto alike = [](Game& game) {
        game.setTimeToBeat(5);
        game.setGenres("RPG");
        game.setPlatforms("PC");
        game.setReleaseDate(QDateTime(QDate(2015, 5, 5), QTime(12, 0)));
    };
    Game* a = addGame(column, alike);
    Game* b = addGame(column, alike);
    addGame(column, [](Game& game) {
        game.setTimeToBeat(50);
        game.setGenres("Puzzle");
        game.setPlatforms("Switch");
        game.setReleaseDate(QDateTime(QDate(2024, 5, 5), QTime(12, 0)));
    });
    auto flow = startShow(5);
    // Starts at 1 because the first question was asked by start, before this connection.
    int questions = 1;
    QObject::connect(flow.get(), &GameShowFlow::questionChanged, flow.get(), [&] { ++questions; });
    flow->answer(surpriseMe(*flow));
    flow->answer(surpriseMe(*flow));
    ASSERT_EQ(questions, 3);

    // The third answer keeps A and B, but B is deleted before it lands: one game is left,
    // so the fourth question is never asked.
    const SurveyOption both = flow->options().first();
    // This option keeps two games, which must be A and B.
    ASSERT_EQ(both.count, 2);
    // B is removed before the answer is given, so the answer narrows the pool to A alone.
    context().remove(b);
    flow->answer(both);
    EXPECT_EQ(questions, 3);
    EXPECT_TRUE(flow->isCurtainActive());
    EXPECT_EQ(flow->pool(), QList<Game*>{a});
    flow->enterWheelPhase();
    // A sits in the first slot and the other seven are empty.
    QList<Game*> expected(8, nullptr);
    expected[0] = a;
    EXPECT_EQ(flow->wheelContenders(), expected);

    // A contender deleted on the wheel leaves an empty slot and is no winner.
    context().remove(a);
    // Removing A empties its slot on the wheel that is already drawn.
    EXPECT_EQ(flow->wheelContenders(), QList<Game*>(8, nullptr));
    QList<Game*> reported;
    QObject::connect(flow.get(), &GameShowFlow::exitRequested, flow.get(), [&](Game* game) { reported << game; });
    // Accepting a deleted game reports null rather than that game.
    flow->acceptDestiny(a);
    EXPECT_EQ(reported, QList<Game*>{nullptr});
}

TEST_F(GameShowFixture, TheWheelTakesUpToEightGamesDrawnAtRandom)
{
    // Three games fill the first three slots in some order, and the last five stay null.
    const QList<Game*> three = addBacklog(3);
    auto small = startShow(7);
    surpriseThrough(*small);
    small->enterWheelPhase();
    const QList<Game*> smallWheel = small->wheelContenders();
    ASSERT_EQ(smallWheel.size(), 8);
    EXPECT_EQ(QSet<Game*>(smallWheel.begin(), smallWheel.begin() + 3), QSet<Game*>(three.begin(), three.end()));
    EXPECT_EQ(smallWheel.mid(3), QList<Game*>(5, nullptr));

    // Twenty games in all, more than the wheel holds.
    const QList<Game*> all = three + addBacklog(17);
    const QSet<Game*> library(all.begin(), all.end());
    std::set<std::set<Game*>> draws;
    for (quint32 seed = 1; seed <= 4; ++seed) {
        auto flow = startShow(seed);
        surpriseThrough(*flow);
        flow->enterWheelPhase();
        const QList<Game*> wheel = flow->wheelContenders();
        const QSet<Game*> distinct(wheel.begin(), wheel.end());
        // Eight distinct values, all of them library games, means no repeats and no empty slot.
        EXPECT_EQ(distinct.size(), 8);
        EXPECT_TRUE(library.contains(distinct));
        draws.insert(std::set<Game*>(wheel.begin(), wheel.end()));
    }
    EXPECT_GT(draws.size(), 1);
}

TEST_F(GameShowFixture, TheCurtainLeadsToTheWheelWhichLowersTheMusic)
{
    addBacklog(2);
    auto flow = startShow();
    QStringList seen;
    QObject::connect(flow.get(), &GameShowFlow::curtainActiveChanged, flow.get(),
                     [&](bool active) { seen << (active ? "curtain" : "curtain gone"); });
    QObject::connect(flow.get(), &GameShowFlow::phaseChanged, flow.get(), [&](GameShowPhase phase) {
        if (phase == GameShowPhase::Wheel)
            seen << "wheel";
    });
    surpriseThrough(*flow);
    // One second lets the starting music settle before the wheel lowers it.
    clock.advance(1);
    flow->enterWheelPhase();
    flow->endCurtain();
    // The wheel phase begins while the curtain is still down, and the curtain is lifted after.
    EXPECT_EQ(seen, (QStringList{"curtain", "wheel", "curtain gone"}));
    EXPECT_EQ(flow->phase(), GameShowPhase::Wheel);

    // An answer arriving late changes nothing now.
    flow->answer(SurveyOption{QUuid::createUuid(), "RPG", 2});
    EXPECT_EQ(flow->pool().size(), 2);

    clock.advance(0.5);
    // The level falls linearly from 0.5 to 0.2 over one second, so halfway through it is (0.5 +
    // 0.2) / 2 = 0.35.
    EXPECT_NEAR(musicLog.last().volume(), 0.35, 1e-6);
    clock.advance(0.5);
    EXPECT_FLOAT_EQ(musicLog.last().volume(), 0.2f);
}

TEST_F(GameShowFixture, EveryExitFadesTheMusicAndReportsAtOnce)
{
    Game* game = addBacklog(2).first();
    struct Case
    {
        const char* name;
        std::function<void(GameShowFlow&)> exit;
        double fade;
        Game* reported;
    };
    // Both wheel exits fade over 1.2 s; closing fades over 1.0 s.
    const Case cases[] = {
        {"accept", [&](GameShowFlow& flow) { flow.acceptDestiny(game); }, 1.2, game},
        {"reject", [](GameShowFlow& flow) { flow.exitShow(GameShowFlow::WheelExitFade); }, 1.2, nullptr},
        {"close", [](GameShowFlow& flow) { flow.exitShow(GameShowFlow::CloseFade); }, 1.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto flow = startShow();
        clock.advance(1);
        QList<Game*> reported;
        QObject::connect(flow.get(), &GameShowFlow::exitRequested, flow.get(), [&](Game* g) { reported << g; });
        const double start = clock.now();
        c.exit(*flow);
        // The exit is reported before the clock moves.
        EXPECT_EQ(reported, QList<Game*>{c.reported});

        MusicLog::Source& music = musicLog.last();
        // Just before the fade ends the source still plays with some level; 0.01 s later it is
        // silent and released, with its last level stamped exactly at the fade's length.
        clock.advance(c.fade - 0.01);
        EXPECT_FALSE(music.released);
        EXPECT_GT(music.volume(), 0);
        clock.advance(0.01);
        EXPECT_TRUE(music.released);
        EXPECT_EQ(music.volume(), 0);
        EXPECT_NEAR(music.levels.back().time - start, c.fade, 1e-9);
    }
}

TEST_F(GameShowFixture, MuteIsStoredAndHandedToBothManagers)
{
    addBacklog(2);
    auto flow = startShow();
    clock.advance(1);
    // A show's music sits at 0.5 once it has started.
    EXPECT_EQ(musicLog.last().volume(), 0.5f);

    flow->toggleMute();
    EXPECT_TRUE(QSettings().value("gameShowIsMuted").toBool());
    EXPECT_TRUE(music().isMuted());
    EXPECT_TRUE(sounds().isMuted());
    EXPECT_TRUE(soundLog.events.contains("choir volume 0"));
    clock.advance(0.2);
    // Muting takes the music to 0 within 0.2 s.
    EXPECT_EQ(musicLog.last().volume(), 0.0f);
    flow->exitShow(GameShowFlow::CloseFade);
    // Two seconds pass the 1.0 s close fade, so the first show's music is released before the next
    // starts.
    clock.advance(2);

    // The next show starts muted: silent from its first moment, until unmuted.
    auto next = startShow();
    EXPECT_TRUE(next->isMuted());
    // The next show's very first level is already 0, so nothing is heard before the ramp.
    EXPECT_EQ(musicLog.last().levels.front().volume, 0.0f);
    clock.advance(1);
    EXPECT_EQ(musicLog.last().volume(), 0.0f);
    next->toggleMute();
    EXPECT_FALSE(QSettings().value("gameShowIsMuted").toBool());
    EXPECT_TRUE(soundLog.events.endsWith("choir volume 0.85"));
    clock.advance(0.1);
    // Unmuting ramps back to 0.5 over 0.2 s, so at 0.1 s it is halfway, 0.25.
    EXPECT_NEAR(musicLog.last().volume(), 0.25, 1e-6);
    clock.advance(0.1);
    EXPECT_EQ(musicLog.last().volume(), 0.5f);
}

TEST_F(GameShowFixture, EachShowStartsItsMusicAtHalfWhateverTheLastSpinLeft)
{
    addBacklog(2);
    auto first = startShow();
    // The wheel's spin ramps the music to silence, then the show ends.
    music().setVolume(0, 2.0);
    clock.advance(2);
    first->exitShow(GameShowFlow::WheelExitFade);
    clock.advance(2);

    auto second = startShow();
    EXPECT_EQ(musicLog.sources.size(), 2u);
    // The second show starts at 0.5 and resets the target to it, not to the 0 left behind.
    EXPECT_EQ(musicLog.last().levels.front().volume, 0.5f);
    EXPECT_EQ(music().lastTargetVolume(), 0.5f);
}
