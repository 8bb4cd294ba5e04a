/*
 * Drives the game show through three flags on the shared ContentViewState. The roulette sets the
 * opening flag, then the show flag after the delay; the curtain callbacks clear the opening flag,
 * and the exit steps set, then clear, the closing flag. mode() reads the flags back into one mode.
 */
#include "mainwindow/game_show_sequence.h"

#include "mainwindow/content_view_state.h"

#include <QTimer>

void startBacklogRoulette(ContentViewState& state, int delayMs)
{
    state.setIntroCurtainDropping(true);
    // With the state as the timer's context, the call is dropped if the state is destroyed first.
    QTimer::singleShot(delayMs, &state, [&state] { state.setGameShowActive(true); });
}

std::optional<GameShowMode> GameShowSequence::mode(const ContentViewState& state)
{
    const bool intro = state.isIntroCurtainDropping();
    const bool show = state.isGameShowActive();
    const bool exit = state.isExitCurtainActive();
    // Only here are both curtain flags set at once.
    if (intro && exit)
        return std::nullopt;
    // Before the delay runs out this gives Opening, then OpeningShowBehind, and Show once the
    // curtain lifts.
    if (intro)
        return show ? GameShowMode::OpeningShowBehind : GameShowMode::Opening;
    if (exit)
        return show ? GameShowMode::Closing : GameShowMode::ClosingWindowBehind;
    return show ? GameShowMode::Show : GameShowMode::Normal;
}

CurtainSpec GameShowSequence::introCurtain()
{
    return {QStringLiteral("CALCULATING FATE"), QStringLiteral("SPINNING UP FATE ENGINE..."), nullptr,
            [this] { introCurtainCompleted(); }};
}

CurtainSpec GameShowSequence::exitCurtain()
{
    return {QStringLiteral("UNCALCULATING FATE"), QStringLiteral("SPINNING DOWN THE FATE ENGINE..."),
            [this] { exitCurtainDown(); }, [this] { exitCurtainCompleted(); }};
}

void GameShowSequence::exitShow(Game* winner)
{
    m_state.setExitWinningGame(winner);
    m_state.setExitCurtainActive(true);
}

void GameShowSequence::introCurtainCompleted()
{
    m_state.setIntroCurtainDropping(false);
}

void GameShowSequence::exitCurtainDown()
{
    // Behind the closed curtain: the window comes back, with the winner in the inspector.
    m_state.setGameShowActive(false);
    if (Game* winner = m_state.exitWinningGame()) {
        m_state.setSelectedGame(winner);
        m_state.setInspectorVisible(true);
        m_state.setBoardFocused(true);
    }
}

void GameShowSequence::exitCurtainCompleted()
{
    m_state.setExitCurtainActive(false);
    // Clearing the winner lets a later exit without a choice select nothing.
    m_state.setExitWinningGame(nullptr);
}
