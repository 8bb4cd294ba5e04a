#include "gameshow/survey_board_view.h"

#include "gameshow/stage_lights.h"
#include "gameshow/survey_board_content_view.h"
#include "widgets/frame_ticker.h"

#include <QPainter>
#include <QShowEvent>

namespace {

constexpr qreal MonitorTopSpacer = 20;
constexpr qreal StackSpacing = 8;
// Below the board, before the window's edge.
constexpr qreal BoardBottomMargin = 16;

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

QSizeF SurveyBoardView::neededRoom() const
{
    const qreal padding = m_monitor.padding();
    return QSizeF(ScreenSize.width() + 2 * padding,
                  MonitorTopSpacer + StackSpacing + padding + m_content->boardBottom() + BoardBottomMargin);
}

StageFit SurveyBoardView::stageFit() const
{
    return StageFit(size(), neededRoom());
}

QRectF SurveyBoardView::screenRect() const
{
    // A 20-point spacer, the monitor, then a spacer taking the rest: the monitor sits near
    // the top. The stage is at least as tall as the board needs, and the monitor's rim
    // below the board may run past the bottom.
    const QSizeF stage = stageFit().stage;
    return QRectF(QPointF((stage.width() - ScreenSize.width()) / 2, MonitorTopSpacer + StackSpacing + m_monitor.padding()),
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
    const StageFit fit = stageFit();
    m_content->setScale(fit.scale);
    m_content->setGeometry(fit.toWindow(screenRect()).toRect());
}

void SurveyBoardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const StageFit fit = stageFit();
    painter.scale(fit.scale, fit.scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintSpotlightRig(painter, fit.stage, beamAngles());

    const QRectF screen = screenRect();
    m_monitor.paintBehind(painter, screen);
    painter.save();
    painter.translate(screen.topLeft());
    paintMarqueeDots(painter, screen.size(), m_clock.now(), MarqueeArea::Ellipse);
    painter.restore();
    m_monitor.paintOver(painter, screen);
}
