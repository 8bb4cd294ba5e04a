#include "gameshow/survey_board_view.h"

#include "gameshow/stage_lights.h"
#include "gameshow/survey_board_content_view.h"
#include "widgets/frame_ticker.h"

#include <QPainter>
#include <QShowEvent>

namespace {

constexpr qreal MonitorTopSpacer = 20;
constexpr qreal StackSpacing = 8;
constexpr qreal StackSpacerMinimum = 8;

} // namespace

SurveyBoardView::SurveyBoardView(WheelSounds& sounds, Clock& clock, QRandomGenerator& random, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_random(random)
    , m_content(new SurveyBoardContentView(sounds, clock, this))
    , m_frames(new FrameTicker(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_beamDelays.fill(0);
}

void SurveyBoardView::askQuestion(const QString& question, QList<SurveyOption> options,
                                  SurveyBoard::SelectionHandler onSelection)
{
    m_content->board().askQuestion(question, std::move(options), std::move(onSelection));
}

SurveyBoard& SurveyBoardView::board()
{
    return m_content->board();
}

QRectF SurveyBoardView::screenRect() const
{
    // A 20-point spacer, the monitor, then a spacer taking the rest: the monitor sits near
    // the top. A window too short for them centres the stack and lets it overflow.
    const qreal padding = m_monitor.padding();
    const qreal monitorHeight = ScreenSize.height() + 2 * padding;
    const qreal stackHeight = MonitorTopSpacer + StackSpacing + monitorHeight + StackSpacing + StackSpacerMinimum;
    const qreal stackTop = std::min<qreal>(0, (height() - stackHeight) / 2);
    return QRectF(QPointF((width() - ScreenSize.width()) / 2, stackTop + MonitorTopSpacer + StackSpacing + padding),
                  ScreenSize);
}

std::array<double, 4> SurveyBoardView::beamAngles() const
{
    const double elapsed = m_clock.now() - m_shownAt;
    std::array<double, 4> angles{};
    for (size_t i = 0; i < SpotlightBeams.size(); ++i)
        angles[i] = spotlightBeamAngle(SpotlightBeams[i], m_beamDelays[i], elapsed);
    return angles;
}

void SurveyBoardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Each time on screen the beams start over from their start angles.
    m_shownAt = m_clock.now();
    for (double& delay : m_beamDelays)
        delay = m_random.generateDouble();
}

void SurveyBoardView::resizeEvent(QResizeEvent*)
{
    m_content->setGeometry(screenRect().toRect());
}

void SurveyBoardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    paintSpotlightRig(painter, size(), beamAngles());

    const QRectF screen = screenRect();
    m_monitor.paintBehind(painter, screen);
    painter.save();
    painter.translate(screen.topLeft());
    paintMarqueeDots(painter, screen.size(), m_clock.now(), MarqueeArea::Ellipse);
    painter.restore();
    m_monitor.paintOver(painter, screen);
}
