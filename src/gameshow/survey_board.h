#pragma once

#include "gameshow/survey.h"
#include "widgets/timed_steps.h"
#include "widgets/timed_value.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class WheelSounds;

// The board's eight answer slots, in grid order: row by row in two columns.
inline constexpr int SurveyBoardSlotCount = 8;
using SurveyPageSlots = std::array<std::optional<SurveyOption>, SurveyBoardSlotCount>;

// The answers of `page` in their slots: the left column holds the page's answers 1 to 4
// from the top, the right column answers 5 to 8; slots past the last answer are empty.
SurveyPageSlots pageSlots(const QList<SurveyOption>& options, int page);
// How many pages the answers fill; at least one, also without answers.
int surveyPageCount(qsizetype optionCount);

// The order in which the slots turn: the left column from the top, then the right one,
// which is the order of the page's answers.
inline constexpr std::array<int, SurveyBoardSlotCount> SurveyFlipOrder{0, 2, 4, 6, 1, 3, 5, 7};

// One step of a pick or of a reveal, at its time after the click or the new question.
struct SurveyBoardStep
{
    enum class Kind {
        TurnCard,     // a pick turns the card face down, a reveal face up
        TurnQuestion, // likewise the question
        Report,       // a pick hands its answer on
        Unblock,      // a reveal accepts picks again
    };
    double at;
    Kind kind;
    int slot = -1; // the card's slot

    friend bool operator==(const SurveyBoardStep&, const SurveyBoardStep&) = default;
};

// A pick: the highlight shows for 0.7 s, the cards turn down 0.12 s apart, then the
// question, and the answer goes out 1.5 s later (3.16 s after the click).
const std::vector<SurveyBoardStep>& surveyPickSchedule();
// A reveal: the question turns up at 0.2 s, the cards 0.12 s apart from 0.5 s, and picks
// are accepted again at 1.46 s.
const std::vector<SurveyBoardStep>& surveyRevealSchedule();

// The survey board's state and its two sequences, without widgets: the question and its
// answers, the page, which faces are turned down and how far each has turned at a moment
// of the clock, the picked slot and the lock that keeps a second pick out until the next
// question has been revealed. The timed steps belong to the board: destroying it drops
// them, so nothing is reported to a show that has gone. Main thread only.
class SurveyBoard : public QObject
{
    Q_OBJECT

public:
    using SelectionHandler = std::function<void(const SurveyOption&)>;

    // The spring every face turns on (mass 1, stiffness 100, damping 12).
    static Spring turnSpring();

    // The pick's blip plays through `sounds`.
    explicit SurveyBoard(WheelSounds& sounds, Clock& clock = Clock::system(), QObject* parent = nullptr);

    // Puts up a question, its answers in their order, and where a completed pick goes.
    // The first question shows at once, face up. Every later one, even with the same
    // text, returns to the first page, drops the highlight and turns the question and then
    // the cards face up; picks are accepted again once the last card has turned.
    void askQuestion(const QString& question, QList<SurveyOption> options, SelectionHandler onSelection);

    // A click on slot 0 to 7. Ignored on an empty slot, and while a pick or the reveal
    // after it runs (without a blip). Otherwise the card lights up, the blip plays, the
    // cards and then the question turn face down, and the answer goes to the handler the
    // board had at the click.
    void pick(int slot);
    // BACK and NEXT; ignored while picks are locked.
    void pageBack();
    void pageForward();

    const QString& question() const { return m_question; }
    const QList<SurveyOption>& options() const { return m_options; }
    int currentPage() const { return m_page; }
    int pageCount() const { return surveyPageCount(m_options.size()); }
    bool showsBack() const { return m_page >= 1; }
    bool showsNext() const { return m_page < pageCount() - 1; }
    SurveyPageSlots currentSlots() const { return pageSlots(m_options, m_page); }

    bool isCardFlipped(int slot) const { return m_cardFlipped.at(slot); }
    bool isQuestionFlipped() const { return m_questionFlipped; }
    std::optional<int> selectedIndex() const { return m_selected; }
    bool isProcessingSelection() const { return m_processing; }

    // How far a face has turned at `now`: 0 face up, 1 face down, past either end while
    // the spring overshoots.
    double cardTurn(int slot, double now) const { return m_cardTurns.at(slot).valueAt(now); }
    double questionTurn(double now) const { return m_questionTurn.valueAt(now); }
    bool isTurningAt(double now) const;

    Clock& clock() const { return m_steps.clock(); }

Q_SIGNALS:
    // Something the board shows has changed, or a face has started to turn.
    void changed();

private:
    void play(const std::vector<SurveyBoardStep>& schedule, bool faceDown, std::function<void()> onReport);
    void setCardFlipped(int slot, bool flipped);
    void setQuestionFlipped(bool flipped);

    WheelSounds& m_sounds;
    TimedSteps m_steps;
    bool m_hasQuestion = false;
    QString m_question;
    QList<SurveyOption> m_options;
    SelectionHandler m_onSelection;
    int m_page = 0;
    std::array<bool, SurveyBoardSlotCount> m_cardFlipped{};
    bool m_questionFlipped = false;
    std::array<TimedValue, SurveyBoardSlotCount> m_cardTurns;
    TimedValue m_questionTurn;
    std::optional<int> m_selected;
    bool m_processing = false;
};
