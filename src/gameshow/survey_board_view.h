#pragma once

#include "gameshow/monitor_bezel.h"
#include "gameshow/stage_fit.h"
#include "gameshow/survey_board.h"

#include <QRandomGenerator>
#include <QWidget>

#include <array>
#include <functional>

class FrameTicker;
class SurveyBoardContentView;

// The survey screen of the show: black, four blue spotlights sweeping behind, and near
// the top an elliptic monitor whose 1200 × 780 screen holds the twinkling marquee lights
// and the survey board. The lights and the beams move with its clock while it is on
// screen; each beam starts its swing after its own random delay of up to a second.
//
// A window too small for the monitor's width or for the board's height gets the whole
// stage shrunk to fit (StageFit), the board with it; the monitor's lower rim, below the
// board, may then still run past the window's bottom.
class SurveyBoardView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSizeF ScreenSize{1200, 780};

    // The pick's blip plays through `sounds`; `random` draws the beams' delays.
    SurveyBoardView(WheelSounds& sounds, Clock& clock = Clock::system(),
                    QRandomGenerator& random = *QRandomGenerator::global(), QWidget* parent = nullptr);

    // See `SurveyBoard::askQuestion`.
    void askQuestion(const QString& question, QList<SurveyOption> options, SurveyBoard::SelectionHandler onSelection);

    SurveyBoardContentView* content() const { return m_content; }
    SurveyBoard& board();
    // The monitor's screen, in the stage's points.
    QRectF screenRect() const;
    // Each beam's angle at the clock's time.
    std::array<double, 4> beamAngles() const;
    const std::array<double, 4>& beamDelays() const { return m_beamDelays; }
    FrameTicker* frames() const { return m_frames; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The room the stage needs at its full size: the monitor's width, and down to the
    // bottom of the board.
    QSizeF neededRoom() const;
    StageFit stageFit() const;

    Clock& m_clock;
    QRandomGenerator& m_random;
    SurveyBoardContentView* m_content;
    MonitorBezel m_monitor{MonitorBezel::Shape::Elliptic};
    FrameTicker* m_frames;
    double m_shownAt = 0;
    std::array<double, 4> m_beamDelays{};
};
