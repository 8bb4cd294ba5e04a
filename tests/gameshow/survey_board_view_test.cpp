/*
 * Exercises SurveyBoardView as a shown 1440 × 900 widget on the fixture's test clock and fake
 * sound output. QTest clicks drive the board, and grabbed slot images are inspected pixel by
 * pixel. The checks cover clicks and paging, how a card looks mid-turn and face down, whether a
 * five-digit count fits its box, and whether the animation tickers follow the view's visibility. A
 * fixed-seed generator is passed to the view, so the beam delays repeat from run to run.
 */
#include "gameshow/feud_control_button.h"
#include "gameshow/stage_lights.h"
#include "gameshow/survey_board_content_view.h"
#include "gameshow/survey_board_view.h"
#include "widgets/frame_ticker.h"

#include "survey_board_fixture.h"

#include <QTest>

#include <memory>

namespace {

class SurveyBoardViewTest : public SurveyBoardFixture
{
protected:
    std::unique_ptr<SurveyBoardView> showBoard(int optionCount) { return showBoard(answers(optionCount)); }

    std::unique_ptr<SurveyBoardView> showBoard(const QList<SurveyOption>& options)
    {
        auto view = std::make_unique<SurveyBoardView>(sounds, clock, random);
        view->resize(1440, 900);
        view->askQuestion(QStringLiteral("WE SURVEYED YOUR BACKLOG...\nHOW LONG OF A GAME ARE WE LOOKING FOR?"),
                          options, [this](const SurveyOption& option) { reported << option.title; });
        // The view is shown before it is returned, which gives slotRect real geometry and starts
        // the frame tickers.
        view->show();
        return view;
    }

    static void click(SurveyBoardContentView& content, int slot)
    {
        // Clicks the centre of the slot's rectangle in the content widget's own coordinates.
        QTest::mouseClick(&content, Qt::LeftButton, {}, content.slotRect(slot).center().toPoint());
    }

    static QImage grabSlot(SurveyBoardContentView& content, int slot)
    {
        return content.grab(content.slotRect(slot).toRect()).toImage();
    }

    // A fixed seed, so the view's random beam delays come out the same on each run.
    QRandomGenerator random{41};
    QStringList reported;
};

} // namespace

TEST_F(SurveyBoardViewTest, ClicksOnCardsPickAndTheControlsPageExceptWhileAPickRuns)
{
    auto view = showBoard(9);
    SurveyBoardContentView& content = *view->content();
    EXPECT_TRUE(content.backButton()->isHidden());
    ASSERT_TRUE(content.nextButton()->isVisible());

    QTest::mouseClick(content.nextButton(), Qt::LeftButton);
    EXPECT_EQ(view->board().currentPage(), 1);
    EXPECT_TRUE(content.nextButton()->isHidden());
    ASSERT_TRUE(content.backButton()->isVisible());

    // With nine options, page 1 holds only slot 0, so slot 3 there is empty and must not blip.
    click(content, 3); // empty on the second page
    EXPECT_EQ(blips(), 0);
    click(content, 0);
    EXPECT_EQ(blips(), 1);
    EXPECT_EQ(view->board().selectedIndex(), 0);

    // The controls stay, and do nothing until the next question is up.
    QTest::mouseClick(content.backButton(), Qt::LeftButton);
    EXPECT_TRUE(content.backButton()->isVisible());
    EXPECT_EQ(view->board().currentPage(), 1);
    // 3.2 s is past the 3.16 s at which a pick reports, counting from the click at time 0.
    clock.advance(3.2);
    EXPECT_EQ(reported, QStringList({"Answer 9"}));
}

TEST_F(SurveyBoardViewTest, CardsTurnEdgeOnMidFlipAndShowTheirPlainBackWhenDown)
{
    auto view = showBoard(3);
    SurveyBoardContentView& content = *view->content();
    const QImage answerUp = grabSlot(content, 0);
    const QImage emptySlot = grabSlot(content, 1);
    EXPECT_NE(answerUp, emptySlot);

    click(content, 0);
    // Well into its turn the card stands narrowed about its centre: the area behind shows
    // at its ends.
    const Spring spring = SurveyBoard::turnSpring();
    // Steps in 1 ms increments to the first time the spring reaches 0.4 of its turn. The grab then
    // samples card 0 at its 0.7 s start plus that time.
    double turning = 0;
    while (spring.progress(turning) < 0.4)
        turning += 0.001;
    clock.advanceTo(0.7 + turning);
    const QImage edgeOn = grabSlot(content, 0);
    const QColor areaFill = QColor::fromRgbF(0, 0, 0.1f);
    // Colours count as matching when their channel differences sum to less than 12, which allows
    // for anti-aliasing.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    // Ten pixels in from each end the dark area behind the card shows through, while the centre is
    // still covered by the narrowed card.
    EXPECT_TRUE(near(edgeOn.pixelColor(10, 30), areaFill));
    EXPECT_TRUE(near(edgeOn.pixelColor(edgeOn.width() - 10, 30), areaFill));
    EXPECT_FALSE(near(edgeOn.pixelColor(edgeOn.width() / 2, 30), areaFill));

    // Down, an answer shows the same plain back as an empty slot.
    clock.advance(5);
    // After a further 5 s the card is face down, and it must be pixel-identical to an empty slot's
    // back.
    EXPECT_EQ(grabSlot(content, 0), grabSlot(content, 1));
}

// The count stands in a box right of a white divider, inside the card's white outline. A
// survey of a large library counts in the tens of thousands: those digits keep clear of
// the box's sides as a short count's do, not cut off at them.
TEST_F(SurveyBoardViewTest, ACountOfALargeLibraryShowsWhole)
{
    // A count of 7 and one of 24840, so the same margin checks hold for a short count and a
    // five-digit one.
    for (const qsizetype count : {qsizetype(7), qsizetype(24840)}) {
        SCOPED_TRACE(count);
        auto view = showBoard({{QUuid::createUuid(), QStringLiteral("Under 5 Hours"), count}});
        const QImage card = grabSlot(*view->content(), 0);
        // Rows 4 through height − 5 skip the top and bottom of the outline, so a column counts as
        // lit only where a vertical line runs through it.
        const int top = 4, bottom = card.height() - 5;
        const auto lit = [&](int x, int y) { return qRed(card.pixel(x, y)) > 128; };
        const auto litDown = [&](int x) {
            for (int y = top; y <= bottom; ++y)
                if (!lit(x, y))
                    return false;
            return true;
        };
        const auto inkIn = [&](int x) {
            for (int y = top; y <= bottom; ++y)
                if (lit(x, y))
                    return true;
            return false;
        };
        // Scanning leftwards from the right edge, the first loop finds the outline and the second
        // steps past its lit columns. The third then stops at the next fully lit column, which is
        // the divider.
        int outline = card.width() - 1;
        while (outline > 0 && !litDown(outline))
            --outline;
        while (outline > 0 && litDown(outline))
            --outline;
        int divider = outline;
        while (divider > 0 && !litDown(divider))
            --divider;
        ASSERT_GT(divider, card.width() / 2);
        const int boxLeft = divider + 2, boxRight = outline - 1; // past the edges' anti-aliasing
        bool ink = false;
        for (int x = boxLeft; x <= boxRight; ++x)
            ink = ink || inkIn(x);
        EXPECT_TRUE(ink);
        // The three columns nearest each side of the box must carry no ink, so the digits keep a
        // margin and are not clipped at the box's sides.
        for (int x : {boxLeft, boxLeft + 1, boxLeft + 2, boxRight - 2, boxRight - 1, boxRight})
            EXPECT_FALSE(inkIn(x)) << "at " << x << " in " << boxLeft << ".." << boxRight;
    }
}

TEST_F(SurveyBoardViewTest, TheStageMovesOnlyWhileOnScreenAndEachBeamStartsAfterItsOwnDelay)
{
    auto view = showBoard(3);
    EXPECT_TRUE(view->frames()->isTicking());
    const std::array<double, 4> delays = view->beamDelays();
    // Each delay lies in [0, 1), so one second on the clock is enough for every beam to have left
    // its start angle.
    for (const double delay : delays) {
        EXPECT_GE(delay, 0);
        EXPECT_LT(delay, 1);
    }
    EXPECT_NE(delays[0], delays[1]);
    // At time 0 no beam has moved yet, whatever its delay.
    for (size_t i = 0; i < delays.size(); ++i)
        EXPECT_EQ(view->beamAngles()[i], SpotlightBeams[i].startAngle);
    clock.advance(1);
    for (size_t i = 0; i < delays.size(); ++i)
        EXPECT_NE(view->beamAngles()[i], SpotlightBeams[i].startAngle);

    // Hiding the view must stop both its own ticker and its content's ticker.
    view->hide();
    EXPECT_FALSE(view->frames()->isTicking());
    EXPECT_FALSE(view->content()->frames()->isTicking());
}
