#pragma once

#include <QString>

#include <functional>
#include <optional>

class ContentViewState;
class Game;

// What the window shows around the game show, from its three flags.
enum class GameShowMode {
    Normal,              // the split view
    Opening,             // the opening curtain over the split view
    OpeningShowBehind,   // the opening curtain over the game show
    Show,                // the game show
    Closing,             // the closing curtain over the game show
    ClosingWindowBehind, // the closing curtain over the split view
};

// How long the opening curtain falls before the game show starts behind it.
inline constexpr int BacklogRouletteDelayMs = 1500;

// The toolbar's "Backlog Roulette": the opening curtain comes down at once and the game
// show starts behind it `delayMs` later. It runs whatever the backlog holds.
void startBacklogRoulette(ContentViewState& state, int delayMs = BacklogRouletteDelayMs);

// A curtain to show: its texts and what it reports back. `onCurtainDown` (when set)
// runs once the curtain is fully down, `onComplete` once it has risen again.
struct CurtainSpec
{
    QString titleText;
    QString subtitleText;
    std::function<void()> onCurtainDown;
    std::function<void()> onComplete;
};

// The steps of the game show after its start: the opening curtain lifts, the show ends
// with or without a chosen game, the closing curtain comes down over it (the window
// returns behind it, with the winner selected), and lifts. Main thread only.
class GameShowSequence
{
public:
    explicit GameShowSequence(ContentViewState& state) : m_state(state) {}

    // None for a combination of the flags that the sequence never produces.
    static std::optional<GameShowMode> mode(const ContentViewState& state);

    // The curtains, wired to the steps below.
    CurtainSpec introCurtain();
    CurtainSpec exitCurtain();

    // The game show's exit action: keeps the chosen game (or none) and lowers the
    // closing curtain.
    void exitShow(Game* winner);

private:
    void introCurtainCompleted();
    void exitCurtainDown();
    void exitCurtainCompleted();

    ContentViewState& m_state;
};
