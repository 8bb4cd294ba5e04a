/*
 * Drives SurveyBoard through the fixture's test clock and sound log. The tests cover how options
 * map onto page slots, when paging is offered, the timed pick sequence and its spring-driven
 * turns, ignored input, re-asking, and destroying a board mid-pick. Timed checks advance the clock
 * to one Tick before and one Tick after each scheduled moment, which pins that moment. The report
 * callback stores the clock time and the option title in reported, which is shared by every board
 * a test creates.
 */
#include "gameshow/survey_board.h"

#include "survey_board_fixture.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// The titles in the eight slots, "-" for an empty one.
QStringList slotTitles(const SurveyPageSlots& onPage)
{
    QStringList titles;
    for (const std::optional<SurveyOption>& slot : onPage)
        titles << (slot ? slot->title : QStringLiteral("-"));
    return titles;
}

// Slots are visited in increasing order, so the list is always sorted. That is why the pick test
// sorts its expected list before comparing.
QStringList flippedSlots(const SurveyBoard& board)
{
    QStringList flipped;
    for (int slot = 0; slot < SurveyBoardSlotCount; ++slot) {
        if (board.isCardFlipped(slot))
            flipped << QString::number(slot);
    }
    return flipped;
}

class SurveyBoardTest : public SurveyBoardFixture
{
protected:
    // A board showing its first question, recording what it reports.
    std::unique_ptr<SurveyBoard> showBoard(int optionCount, const QString& question = QStringLiteral("Q"))
    {
        auto board = std::make_unique<SurveyBoard>(sounds, clock);
        ask(*board, optionCount, question);
        return board;
    }

    void ask(SurveyBoard& board, int optionCount, const QString& question = QStringLiteral("Q"))
    {
        // Each report records clock.now() at the moment of the call, so a test can check when the
        // hold ended as well as which answer came back.
        board.askQuestion(question, answers(optionCount), [this](const SurveyOption& option) {
            reported.push_back({clock.now(), option.title});
        });
    }

    struct Report
    {
        double time;
        QString title;
    };
    std::vector<Report> reported;
};

// One microsecond on either side of a scheduled time, far smaller than the 0.12 s gaps between
// steps.
constexpr double Tick = 1e-6;

} // namespace

TEST(SurveyBoardPages, SlotsFillTheLeftColumnThenTheRightOnePageAtATime)
{
    struct Case
    {
        int options;
        int page;
        const char* grid; // slots in grid order, row by row
        int pages;
    };
    // Titles are the option numbers 1, 2, …, so the grid strings below read directly as option
    // positions.
    const auto titles = [](int count) {
        QList<SurveyOption> options;
        for (int i = 1; i <= count; ++i)
            options.append({QUuid::createUuid(), QString::number(i), i});
        return options;
    };
    // With eight slots per page, options fill the left column (even slots) first, then the right
    // (odd slots). Eight options therefore read row by row as 1 5 2 6 3 7 4 8. A page past the
    // last one is empty, and zero options still count as one page.
    for (const Case& c : {Case{0, 0, "- - - - - - - -", 1}, Case{3, 0, "1 - 2 - 3 - - -", 1},
                          Case{8, 0, "1 5 2 6 3 7 4 8", 1}, Case{9, 0, "1 5 2 6 3 7 4 8", 2},
                          Case{9, 1, "9 - - - - - - -", 2}, Case{9, 2, "- - - - - - - -", 2},
                          Case{16, 1, "9 13 10 14 11 15 12 16", 2}, Case{17, 2, "17 - - - - - - -", 3}}) {
        SCOPED_TRACE(testing::Message() << c.options << " options, page " << c.page);
        EXPECT_EQ(slotTitles(pageSlots(titles(c.options), c.page)).join(u' '), QString::fromLatin1(c.grid));
        EXPECT_EQ(surveyPageCount(c.options), c.pages);
    }
}

TEST_F(SurveyBoardTest, BackAndNextShowOnlyWhereThereIsAPageToGoTo)
{
    auto none = showBoard(0);
    EXPECT_FALSE(none->showsBack());
    EXPECT_FALSE(none->showsNext());
    auto eight = showBoard(8);
    EXPECT_FALSE(eight->showsNext());

    auto nine = showBoard(9);
    EXPECT_FALSE(nine->showsBack());
    EXPECT_TRUE(nine->showsNext());
    // Paging forward from the last page and back from the first leave the page unchanged.
    nine->pageForward();
    EXPECT_EQ(nine->currentPage(), 1);
    EXPECT_TRUE(nine->showsBack());
    EXPECT_FALSE(nine->showsNext());
    nine->pageForward();
    EXPECT_EQ(nine->currentPage(), 1);
    nine->pageBack();
    nine->pageBack();
    EXPECT_EQ(nine->currentPage(), 0);
}

TEST_F(SurveyBoardTest, APickHighlightsTurnsEveryCardThenTheQuestionAndReportsAfterTheHold)
{
    auto board = showBoard(8);
    // Slot 3 is the right column's second row, which on page 0 holds answer 4 + 2 = 6.
    board->pick(3); // answer 6
    EXPECT_EQ(board->selectedIndex(), 3);
    EXPECT_TRUE(board->isProcessingSelection());
    EXPECT_EQ(blips(), 1);

    // Left column from the top, then the right one, 0.12 s apart from 0.7 s.
    const std::vector<int> order{0, 2, 4, 6, 1, 3, 5, 7};
    QStringList expected;
    for (size_t k = 0; k < order.size(); ++k) {
        clock.advanceTo(0.7 + 0.12 * double(k) - Tick);
        EXPECT_EQ(flippedSlots(*board), expected) << k;
        expected << QString::number(order[k]);
        expected.sort();
        clock.advanceTo(0.7 + 0.12 * double(k) + Tick);
        EXPECT_EQ(flippedSlots(*board), expected) << k;
    }
    clock.advanceTo(1.66 - Tick);
    EXPECT_FALSE(board->isQuestionFlipped());
    clock.advanceTo(1.66 + Tick);
    EXPECT_TRUE(board->isQuestionFlipped());

    clock.advanceTo(3.16 - Tick);
    EXPECT_TRUE(reported.empty());
    clock.advanceTo(3.16 + Tick);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].title, QStringLiteral("Answer 6"));

    // Face down and locked until the next question.
    clock.advance(10);
    EXPECT_EQ(board->selectedIndex(), 3);
    EXPECT_TRUE(board->isProcessingSelection());
    EXPECT_NEAR(board->questionTurn(clock.now()), 1, 1e-3);
    EXPECT_NEAR(board->cardTurn(7, clock.now()), 1, 1e-3);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(SurveyBoardTest, FacesTurnOnTheBoardSpringFromWhereTheyAre)
{
    auto board = showBoard(8);
    board->pick(0);
    clock.advanceTo(0.7);
    const Spring spring = SurveyBoard::turnSpring();
    for (const double t : {0.05, 0.2, 0.4, 1.0}) {
        clock.advanceTo(0.7 + t);
        // Card 0 starts turning at 0.7 s, so its turn is exactly the spring's progress over the
        // time elapsed since then.
        EXPECT_NEAR(board->cardTurn(0, clock.now()), spring.progress(t), 1e-9) << t;
    }
    EXPECT_TRUE(board->isTurningAt(0.75));
    EXPECT_FALSE(board->isTurningAt(10));
}

TEST_F(SurveyBoardTest, EmptySlotsASecondClickAndPagingMidPickAreIgnoredWithoutABlip)
{
    auto board = showBoard(9);
    // Slot 1 on page 0 is answer 5. The paging and the second and third picks that follow all come
    // during the running pick, so no blip sounds and the selection stays.
    board->pick(1); // page 0 has answers in every slot; page 1 only in slot 0
    board->pageForward();
    board->pageForward();
    board->pageBack();
    EXPECT_EQ(board->currentPage(), 0);
    clock.advance(1);
    board->pick(2);
    board->pick(1);
    EXPECT_EQ(blips(), 1);
    EXPECT_EQ(board->selectedIndex(), 1);
    clock.advance(10);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].title, QStringLiteral("Answer 5"));

    // With nine options, page 1 holds answer 9 in slot 0 only. Slots 1 and 8 and the index −1 are
    // therefore ignored, with no blip and no selection. reported is shared by both boards, so this
    // report arrives at index 1.
    auto second = showBoard(9);
    second->pageForward();
    second->pick(1);
    second->pick(8);
    second->pick(-1);
    EXPECT_EQ(blips(), 1);
    EXPECT_FALSE(second->isProcessingSelection());
    second->pick(0);
    clock.advance(10);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1].title, QStringLiteral("Answer 9"));
}

TEST_F(SurveyBoardTest, TheFirstQuestionShowsAtOnceAndAcceptsPicks)
{
    auto board = showBoard(3);
    EXPECT_FALSE(board->isQuestionFlipped());
    EXPECT_TRUE(flippedSlots(*board).isEmpty());
    EXPECT_FALSE(board->isTurningAt(clock.now()));
    board->pick(0);
    EXPECT_EQ(blips(), 1);
}

TEST_F(SurveyBoardTest, EveryNewQuestionEvenWithTheSameTextRevealsTheBoardOnPageOne)
{
    auto board = showBoard(9, QStringLiteral("Same question"));
    board->pageForward();
    board->pick(0); // answer 9
    clock.advance(10);
    ASSERT_EQ(reported.size(), 1u);

    // Re-asking after a pick starts with the question face down and cards still turned. The
    // question turns back up at 0.2 s, and slot k turns up at 0.5 + 0.12k s, in slot order rather
    // than column order, so slot 7 comes last at 1.34 s.
    const double asked = clock.now();
    ask(*board, 9, QStringLiteral("Same question"));
    EXPECT_EQ(board->currentPage(), 0);
    EXPECT_FALSE(board->selectedIndex());
    EXPECT_TRUE(board->isQuestionFlipped());

    clock.advanceTo(asked + 0.2 - Tick);
    EXPECT_TRUE(board->isQuestionFlipped());
    clock.advanceTo(asked + 0.2 + Tick);
    EXPECT_FALSE(board->isQuestionFlipped());
    EXPECT_EQ(flippedSlots(*board).size(), 8);
    clock.advanceTo(asked + 0.5 + Tick);
    EXPECT_EQ(flippedSlots(*board), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    clock.advanceTo(asked + 1.34 - Tick);
    EXPECT_EQ(flippedSlots(*board), QStringList({"7"}));
    clock.advanceTo(asked + 1.34 + Tick);
    EXPECT_TRUE(flippedSlots(*board).isEmpty());

    // Locked until the last wait has passed.
    clock.advanceTo(asked + 1.46 - Tick);
    board->pick(0);
    EXPECT_EQ(blips(), 1);
    clock.advanceTo(asked + 1.46 + Tick);
    EXPECT_FALSE(board->isProcessingSelection());
    board->pick(0);
    EXPECT_EQ(blips(), 2);
}

TEST_F(SurveyBoardTest, ABoardDestroyedMidPickReportsNothing)
{
    auto board = showBoard(8);
    board->pick(0);
    clock.advance(1);
    board.reset();
    clock.advance(10);
    EXPECT_TRUE(reported.empty());
    // No callback is left waiting on the clock, so destroying the board must also cancel what it
    // had scheduled.
    EXPECT_EQ(clock.waiting(), 0);
}
