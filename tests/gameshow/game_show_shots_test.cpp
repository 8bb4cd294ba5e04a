/*
 * Saves pictures of the survey board and of the curtain over a window, for a person to look at.
 * Tests are skipped unless a grab folder is configured. Before each grab the test clock is moved
 * to a chosen moment of the animations, and the fixture's sounds, clock and answer helpers build
 * the views.
 */
#include "gameshow/curtain_transition_view.h"
#include "gameshow/survey_board_content_view.h"
#include "gameshow/survey_board_view.h"

#include "support/saved_grab.h"

#include "survey_board_fixture.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Pictures of the survey screen and the curtain for looking at, taken only when
// BRINDLEMOOR_GRAB_DIR names a folder:
// `BRINDLEMOOR_GRAB_DIR=/tmp/shots ./test_gameshow_ui --gtest_filter='GameShowShots.*'`.
class GameShowShots : public SurveyBoardFixture
{
protected:
    void SetUp() override
    {
        if (grabFolder().isEmpty())
            GTEST_SKIP() << "BRINDLEMOOR_GRAB_DIR names no folder";
    }

    static void save(QWidget& widget, const QString& name) { saveGrab(widget.grab().toImage(), name); }

    std::unique_ptr<SurveyBoardView> showBoard(const QList<SurveyOption>& options)
    {
        // The fixed seed makes the view's random draws repeat between runs.
        auto view = std::make_unique<SurveyBoardView>(sounds, clock, m_random);
        view->resize(1440, 900);
        view->askQuestion(QStringLiteral("QUESTION 1 OF 4 • 23 GAMES IN THE RUNNING\nHow much time do you have?"),
                          options, [](const SurveyOption&) {});
        view->show();
        // Grabs show the board 2.4 s after it was shown.
        clock.advance(2.4);
        return view;
    }

    QRandomGenerator m_random{41};
};

} // namespace

TEST_F(GameShowShots, SurveyBoard)
{
    auto three = showBoard(answers({"Short (0-10 hrs)", "Medium (10-30 hrs)", "SURPRISE ME!"}));
    save(*three, "board-3-options");

    auto nine = showBoard(answers(9));
    save(*nine, "board-9-options-page-1");
    nine->board().pageForward();
    save(*nine, "board-9-options-page-2");
    // Returns to the first page before picking.
    nine->board().pageBack();

    nine->board().pick(2);
    clock.advance(0.3);
    save(*nine, "board-picked");
    // 0.86 s more, so 1.16 s after the pick.
    clock.advance(0.7 + 0.12 * 3 - 0.3 + 0.1);
    save(*nine, "board-mid-flip");
    clock.advance(3);
    save(*nine, "board-face-down");
}

TEST_F(GameShowShots, CurtainOverAWindow)
{
    QWidget window;
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("A window behind the curtain"), &window);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    window.show();
    // The curtain is a child of the window and covers its whole rect.
    auto* curtain = new CurtainTransitionView({QStringLiteral("CALCULATING FATE"),
                                               QStringLiteral("SPINNING UP FATE ENGINE..."), {}, {}},
                                              clock, &window);
    curtain->setGeometry(window.rect());
    curtain->show();
    clock.advance(0.25);
    save(window, "curtain-dropping");
    clock.advance(0.5);
    save(window, "curtain-down");
    // 2.1 s more, so 2.85 s after the curtain was shown.
    clock.advance(2.55 - 0.75 + 0.3);
    save(window, "curtain-rising");
}
