/*
 * Lays a survey's answers out on the board's pages and runs the timed sequences of a pick and of a
 * reveal. Each schedule is built once as a list of steps at fixed offsets. play hands each step to
 * the board's TimedSteps, which later turns a card or the question on a spring, releases the lock
 * or reports the answer. askQuestion starts a reveal for every question after the first. pick sets
 * the lock and starts the pick schedule, and paging is refused while the lock holds.
 */
#include "gameshow/survey_board.h"

#include "gameshow/wheel_sounds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PickHighlightSeconds = 0.7;
constexpr double FlipGapSeconds = 0.12;
constexpr double PickHoldSeconds = 1.5;
constexpr double RevealQuestionSeconds = 0.2;
constexpr double RevealCardsSeconds = 0.5;

// The cards turn one after the other from `start`; returns when the last wait ends.
double appendCardTurns(std::vector<SurveyBoardStep>& steps, double start)
{
    // Example from 0.7: slot 0 turns at 0.7, slot 2 at 0.82, and so on up to slot 7 at 1.54. The
    // return value is 1.66, one gap after the last turn.
    for (size_t k = 0; k < SurveyFlipOrder.size(); ++k)
        steps.push_back({start + FlipGapSeconds * double(k), SurveyBoardStep::Kind::TurnCard, SurveyFlipOrder[k]});
    return start + FlipGapSeconds * double(SurveyFlipOrder.size());
}

} // namespace

SurveyPageSlots pageSlots(const QList<SurveyOption>& options, int page)
{
    constexpr int half = SurveyBoardSlotCount / 2;
    const qsizetype start = qsizetype(page) * SurveyBoardSlotCount;
    SurveyPageSlots onPage;
    // A negative page, or one past the answers, leaves every slot empty.
    for (int i = 0; page >= 0 && i < SurveyBoardSlotCount && start + i < options.size(); ++i)
        onPage[i] = options[start + i];
    // Row by row in two columns: answers 1 to 4 down the left, 5 to 8 down the right.
    SurveyPageSlots grid;
    for (int row = 0; row < half; ++row) {
        // Example with 10 answers on page 1: answer 8 goes to slot 0, answer 9 to slot 2, and
        // every other slot is empty.
        grid[2 * row] = onPage[row];
        grid[2 * row + 1] = onPage[half + row];
    }
    return grid;
}

int surveyPageCount(qsizetype optionCount)
{
    // Examples: 9 answers give ceil(1.125) = 2 pages, and 0 answers give 1 page.
    return std::max(int(std::ceil(double(optionCount) / SurveyBoardSlotCount)), 1);
}

const std::vector<SurveyBoardStep>& surveyPickSchedule()
{
    static const std::vector<SurveyBoardStep> schedule = [] {
        std::vector<SurveyBoardStep> steps;
        // The cards turn from 0.7 to 1.54, the question at 1.66, and the report follows at 3.16.
        const double questionAt = appendCardTurns(steps, PickHighlightSeconds);
        steps.push_back({questionAt, SurveyBoardStep::Kind::TurnQuestion});
        steps.push_back({questionAt + PickHoldSeconds, SurveyBoardStep::Kind::Report});
        return steps;
    }();
    return schedule;
}

const std::vector<SurveyBoardStep>& surveyRevealSchedule()
{
    static const std::vector<SurveyBoardStep> schedule = [] {
        std::vector<SurveyBoardStep> steps{{RevealQuestionSeconds, SurveyBoardStep::Kind::TurnQuestion}};
        // The question turns at 0.2, the cards from 0.5 to 1.34, and picks are unlocked at 1.46.
        const double unblockAt = appendCardTurns(steps, RevealCardsSeconds);
        steps.push_back({unblockAt, SurveyBoardStep::Kind::Unblock});
        return steps;
    }();
    return schedule;
}

Spring SurveyBoard::turnSpring()
{
    return Spring::fromPhysics(1, 100, 12);
}

SurveyBoard::SurveyBoard(WheelSounds& sounds, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_sounds(sounds)
    , m_steps(clock)
{
}

void SurveyBoard::askQuestion(const QString& question, QList<SurveyOption> options, SelectionHandler onSelection)
{
    const bool isFirst = !m_hasQuestion;
    m_hasQuestion = true;
    m_question = question;
    m_options = std::move(options);
    m_onSelection = std::move(onSelection);
    // The lock is not set here. A pick has already set it, and the reveal's Unblock step clears
    // it. The reveal turns faces up and never reports, so its callback is empty.
    if (!isFirst) {
        m_page = 0;
        m_selected.reset();
        play(surveyRevealSchedule(), false, {});
    }
    emit changed();
}

void SurveyBoard::pick(int slot)
{
    // The range is checked before currentSlots is indexed.
    if (slot < 0 || slot >= SurveyBoardSlotCount || !currentSlots()[slot] || m_processing)
        return;
    m_processing = true;
    m_selected = slot;
    m_sounds.playSurveySelect();
    // The answer is looked up again when the hold ends, among the answers of the click.
    play(surveyPickSchedule(), true, [this, slot, options = m_options, onSelection = m_onSelection] {
        const std::optional<SurveyOption> chosen = pageSlots(options, m_page)[slot];
        if (chosen && onSelection)
            onSelection(*chosen);
    });
    emit changed();
}

void SurveyBoard::pageBack()
{
    if (m_processing || !showsBack())
        return;
    --m_page;
    emit changed();
}

void SurveyBoard::pageForward()
{
    if (m_processing || !showsNext())
        return;
    ++m_page;
    emit changed();
}

bool SurveyBoard::isTurningAt(double now) const
{
    return m_questionTurn.isMovingAt(now)
        || std::any_of(m_cardTurns.begin(), m_cardTurns.end(), [now](const TimedValue& turn) {
               return turn.isMovingAt(now);
           });
}

void SurveyBoard::play(const std::vector<SurveyBoardStep>& schedule, bool faceDown, std::function<void()> onReport)
{
    for (const SurveyBoardStep& step : schedule) {
        // Each step captures this. The steps live in m_steps, which the board owns, so they never
        // outlive it.
        m_steps.after(step.at, [this, step, faceDown, onReport] {
            switch (step.kind) {
            case SurveyBoardStep::Kind::TurnCard:
                setCardFlipped(step.slot, faceDown);
                break;
            case SurveyBoardStep::Kind::TurnQuestion:
                setQuestionFlipped(faceDown);
                break;
            case SurveyBoardStep::Kind::Unblock:
                // Turn steps emit through their setters; this one has to emit itself.
                m_processing = false;
                emit changed();
                break;
            case SurveyBoardStep::Kind::Report:
                // Last: the handler may take the board away.
                onReport();
                break;
            }
        });
    }
}

void SurveyBoard::setCardFlipped(int slot, bool flipped)
{
    m_cardFlipped[slot] = flipped;
    // The spring starts from the face's current position at the clock's present time, heading to 1
    // for face down or 0 for face up.
    m_cardTurns[slot].springTo(flipped ? 1 : 0, m_steps.now(), turnSpring());
    emit changed();
}

void SurveyBoard::setQuestionFlipped(bool flipped)
{
    m_questionFlipped = flipped;
    m_questionTurn.springTo(flipped ? 1 : 0, m_steps.now(), turnSpring());
    emit changed();
}
