#pragma once

#include "widgets/timed_steps.h"

#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>

class BoardColumn;
class CurtainTransitionView;
class Game;
class GameShowFlow;
class GameShowMusic;
class SurveyBoardView;
class SymbolButton;
class WheelOfDestinyView;
class WheelSounds;

// "Backlog Roulette" over the whole window: on black, the survey board until the survey
// ends, then, behind its curtain, the wheel; above everything, close in the top left
// corner (also on Escape) and mute in the top right, both live throughout. The show
// opens when the view is first shown, with the games of `columns`; its end, with the
// accepted game or none, goes out through `exitRequested`, and the view stays until its
// creator removes it.
class BacklogGameShowCoordinator : public QWidget
{
    Q_OBJECT

public:
    // The survey board and the wheel cross-fade over this long.
    static constexpr int FadeMs = 350;

    BacklogGameShowCoordinator(QList<BoardColumn*> columns, GameShowMusic& music, WheelSounds& sounds,
                               Clock& clock = Clock::system(), QRandomGenerator& random = *QRandomGenerator::global(),
                               QWidget* parent = nullptr);
    ~BacklogGameShowCoordinator() override;

    GameShowFlow& flow() const { return *m_flow; }
    // The layers while they are present.
    SurveyBoardView* surveyBoard() const;
    WheelOfDestinyView* wheel() const;
    CurtainTransitionView* curtain() const;
    SymbolButton* closeButton() const { return m_close; }
    SymbolButton* muteButton() const { return m_mute; }

Q_SIGNALS:
    void exitRequested(Game* winner);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void askQuestion();
    void curtainActiveChanged(bool active);
    void phaseChanged();
    void updateMuteButton();
    void placeLayers();

    QList<QPointer<BoardColumn>> m_columns;
    GameShowMusic& m_music;
    WheelSounds& m_sounds;
    Clock& m_clock;
    GameShowFlow* m_flow;
    QPointer<SurveyBoardView> m_survey;
    QPointer<WheelOfDestinyView> m_wheel;
    QPointer<CurtainTransitionView> m_curtain;
    SymbolButton* m_close;
    SymbolButton* m_mute;
    bool m_started = false;
};
