#pragma once

#include "gameshow/monitor_bezel.h"
#include "gameshow/survey_board.h"

#include <QWidget>

class FeudControlButton;
class FrameTicker;

// The survey board on its screen: the question card in its monitor, the eight answer
// cards in theirs below it, and BACK and NEXT under them. It draws the board's state at
// its clock's time and passes clicks on cards and controls to the board. It fills the
// board's screen (1200 × 780 points in the show), the board centred across it 70 points
// from its top. On a stage drawn shrunk it is drawn shrunk with it, by its scale; the
// places it reports are in its own coordinates, where it is seen and clicked.
class SurveyBoardContentView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSizeF QuestionSize{480, 100};
    static constexpr QSizeF AnswerAreaSize{650, 320};
    static constexpr qreal TopPadding = 70;
    static constexpr qreal CardHeight = 60;

    SurveyBoardContentView(WheelSounds& sounds, Clock& clock = Clock::system(), QWidget* parent = nullptr);

    // Each of its points is `scale` of its pixels (1, unless its stage is shrunk to fit).
    void setScale(qreal scale);
    // How far down the board reaches from the top of its screen, in its points: to the
    // bottom of the paging bar's controls.
    qreal boardBottom() const;

    SurveyBoard& board() { return m_board; }
    const SurveyBoard& board() const { return m_board; }

    QRectF questionRect() const;
    QRectF answerAreaRect() const;
    QRectF slotRect(int slot) const;
    // The slot under a point, if any.
    std::optional<int> slotAt(const QPointF& point) const;
    FeudControlButton* backButton() const { return m_back; }
    FeudControlButton* nextButton() const { return m_next; }
    FrameTicker* frames() const { return m_frames; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void boardChanged();
    void placeControls();
    // The board's places in its own points, laid out across `width()` at its scale.
    qreal boardWidth() const;
    QRectF boardQuestionRect() const;
    QRectF boardAnswerAreaRect() const;
    QRectF boardSlotRect(int slot) const;
    QRectF inView(const QRectF& rect) const;

    SurveyBoard m_board;
    MonitorBezel m_questionBezel{MonitorBezel::Shape::Rounded};
    MonitorBezel m_answerBezel{MonitorBezel::Shape::Rounded};
    FeudControlButton* m_back;
    FeudControlButton* m_next;
    FrameTicker* m_frames;
    std::optional<int> m_pressedSlot;
    qreal m_scale = 1;
};
