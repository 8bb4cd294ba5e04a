/*
 * Animates the curtain scene. Two TimedValue offsets move the curtain and the floor on the view's
 * clock. TimedSteps fires the curtain-down, rise and completion actions, and a FrameTicker is
 * given isMoving as its condition. Each non-spontaneous show restarts the timeline from the up
 * position. Painting uses three cached pictures (drape, floor and title plate), rebuilt only when
 * the size or device pixel ratio changes, and places them by the offsets at the current time.
 */
#include "gameshow/curtain_transition_view.h"

#include "gameshow/curtain_patterns.h"
#include "gameshow/show_style.h"
#include "widgets/frame_ticker.h"
#include "widgets/soft_shadow.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>

#include <cmath>

namespace {

// Up, out of sight: the curtain's bottom edge this far above the window, the floor's
// top this far below it.
constexpr qreal CurtainUpAboveTop = 500;
// Up, the floor's top sits 150 − 144 = 6 points below the window's bottom edge.
constexpr qreal FloorUpOffset = 150;
// The curtain reaches this far above the window when it is down.
constexpr qreal CurtainOverhang = 400;

constexpr qreal PlateAboveCurtainBottom = 50;
constexpr qreal PlateLineGap = 12;
constexpr qreal PlatePaddingAcross = 32;
constexpr qreal PlatePaddingDown = 24;
constexpr qreal PlateStroke = 6;
constexpr qreal PlateShadowBlur = 15;
constexpr qreal PlateShadowDrop = 15;
// Room around the plate's box for the spread of its blurred shadow, the shadow's drop and the
// outer half of the white stroke.
const qreal PlateMargin = blurSpread(PlateShadowBlur) + PlateShadowDrop + PlateStroke / 2;
constexpr qreal TitleShadowOffset = 3;

qreal upOffset(qreal height)
{
    // For a window 800 high this is −1300, which puts the curtain's bottom edge at 800 − 1300 =
    // −500.
    return -(height + CurtainUpAboveTop);
}

QImage emptyPicture(const QSizeF& size, qreal devicePixelRatio, QImage::Format format)
{
    // Sized in device pixels with the ratio set, so painters work in points; filled transparent so
    // ARGB pictures start empty.
    QImage picture((size * devicePixelRatio).toSize(), format);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

CurtainTransitionView::CurtainTransitionView(CurtainSpec spec, Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_steps(clock)
    , m_curtainOffset(-3000)
    , m_floorOffset(200)
    , m_frames(new FrameTicker(this, [this] { return isMoving(); }))
{
    // Built at ratio 1 so that titlePlateRect has a size before the first paint; preparePictures
    // rebuilds it for the screen's ratio.
    preparePlate(1);
}

CurtainTransitionView::~CurtainTransitionView() = default;

QRectF CurtainTransitionView::curtainRect() const
{
    const qreal bottom = height() + m_curtainOffset.valueAt(now());
    // Down, the offset −110 puts the bottom edge at height − 110; in a window 800 high the rect
    // then spans from −510 to 690.
    return QRectF(0, bottom - height() - CurtainOverhang, width(), height() + CurtainOverhang);
}

QRectF CurtainTransitionView::floorRect() const
{
    return QRectF(0, height() - CurtainFloorHeight + m_floorOffset.valueAt(now()), width(), CurtainFloorHeight);
}

QRectF CurtainTransitionView::titlePlateRect() const
{
    const QRectF curtain = curtainRect();
    return QRectF(QPointF((width() - m_plateSize.width()) / 2,
                          curtain.bottom() - PlateAboveCurtainBottom - m_plateSize.height()),
                  m_plateSize);
}

bool CurtainTransitionView::isMoving() const
{
    return m_curtainOffset.isMovingAt(now()) || m_floorOffset.isMovingAt(now());
}

void CurtainTransitionView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show is the window coming back from being minimised.
    if (!event->spontaneous())
        start();
}

void CurtainTransitionView::start()
{
    // The counter tags this showing, so a rise scheduled by an earlier showing can tell that it is
    // stale.
    const int showing = ++m_showing;
    const double start = now();
    // Jumping first makes a repeated show start from the up position, even if the curtain was
    // mid-move.
    m_curtainOffset.jumpTo(upOffset(height()));
    m_floorOffset.jumpTo(FloorUpOffset);
    m_curtainOffset.easeTo(-DownAboveBottom, start, DropSeconds, ShowStyle::easeOut());
    m_floorOffset.easeTo(0, start, DropSeconds, ShowStyle::easeOut());
    m_frames->wake();

    // Each action is copied before it runs: the caller may take the curtain away in it.
    m_steps.after(CurtainDownAt, [this] {
        if (const std::function<void()> onCurtainDown = m_spec.onCurtainDown)
            onCurtainDown();
    });
    m_steps.after(RiseAt, [this, showing] {
        // Only the latest showing moves the curtain; each still reports.
        if (showing != m_showing)
            return;
        // Eased over RiseSeconds from wherever the offsets are now back to the up positions.
        m_curtainOffset.easeTo(upOffset(height()), now(), RiseSeconds, ShowStyle::easeInOut());
        m_floorOffset.easeTo(FloorUpOffset, now(), RiseSeconds, ShowStyle::easeInOut());
        m_frames->wake();
    });
    m_steps.after(CompleteAt, [this] {
        if (const std::function<void()> onComplete = m_spec.onComplete)
            onComplete();
    });
}

void CurtainTransitionView::preparePictures(qreal devicePixelRatio)
{
    // The drape repeats every tile, so one a tile taller than the window serves at any height.
    const QSizeF drapeSize(width(), height() + CurtainTileSize.height());
    // Rebuilt only on a size or ratio change; RGB32 is enough because the drape and the floor
    // paint every pixel opaque.
    if (m_drape.isNull() || m_drape.devicePixelRatio() != devicePixelRatio
        || m_drape.deviceIndependentSize() != drapeSize) {
        m_drape = emptyPicture(drapeSize, devicePixelRatio, QImage::Format_RGB32);
        QPainter painter(&m_drape);
        paintCurtainPattern(painter, drapeSize);
    }
    const QSizeF floorSize(width(), CurtainFloorHeight);
    if (m_floor.isNull() || m_floor.devicePixelRatio() != devicePixelRatio
        || m_floor.deviceIndependentSize() != floorSize) {
        m_floor = emptyPicture(floorSize, devicePixelRatio, QImage::Format_RGB32);
        QPainter painter(&m_floor);
        paintFloorPattern(painter, floorSize.width());
    }
    // The plate's size depends only on its text, so only a change of ratio can make it stale.
    if (m_plate.devicePixelRatio() != devicePixelRatio)
        preparePlate(devicePixelRatio);
}

void CurtainTransitionView::preparePlate(qreal devicePixelRatio)
{
    // The title plate with its shadow, measured on a picture like the one it goes into.
    QImage probe = emptyPicture(QSizeF(1, 1), devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    const QFont titleFont = ShowStyle::font(32, QFont::Black, ShowStyle::Design::Monospaced, &probe);
    const QFont subtitleFont = ShowStyle::font(20, QFont::Bold, ShowStyle::Design::Monospaced, &probe);
    const QFontMetricsF titleMetrics(titleFont, &probe);
    const QFontMetricsF subtitleMetrics(subtitleFont, &probe);
    const qreal textWidth = std::max(titleMetrics.horizontalAdvance(m_spec.titleText),
                                     subtitleMetrics.horizontalAdvance(m_spec.subtitleText));
    // The wider of the two lines plus side padding; the height stacks both lines, the gap, and
    // padding above and below.
    m_plateSize = QSizeF(textWidth + 2 * PlatePaddingAcross,
                         titleMetrics.height() + PlateLineGap + subtitleMetrics.height() + 2 * PlatePaddingDown);
    m_plateOrigin = QPointF(PlateMargin, PlateMargin);
    const QRectF box(m_plateOrigin, m_plateSize);
    m_plate = emptyPicture(m_plateSize + QSizeF(2 * PlateMargin, 2 * PlateMargin), devicePixelRatio,
                           QImage::Format_ARGB32_Premultiplied);

    // A black silhouette of the box including the stroke's outer half; softShadow blurs it into
    // the shadow, which is drawn PlateShadowDrop lower.
    QImage shape = emptyPicture(m_plate.deviceIndependentSize(), devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&shape);
        painter.fillRect(box.adjusted(-PlateStroke / 2, -PlateStroke / 2, PlateStroke / 2, PlateStroke / 2), Qt::black);
    }
    QPainter painter(&m_plate);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QPointF(0, PlateShadowDrop),
                      softShadow(shape, QColor::fromRgbF(0, 0, 0, 0.8f), blurSpread(PlateShadowBlur) * devicePixelRatio));
    painter.fillRect(box, Qt::black);
    // The stroke is centred on the box edge, half inside and half outside, matching the
    // silhouette.
    painter.setPen(QPen(Qt::white, PlateStroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);

    const QRectF lines = box.adjusted(PlatePaddingAcross, PlatePaddingDown, -PlatePaddingAcross, -PlatePaddingDown);
    const QRectF titleLine(lines.left(), lines.top(), lines.width(), titleMetrics.height());
    // The title sits at the top of the padded area and the subtitle at its bottom, so PlateLineGap
    // falls between them.
    const QRectF subtitleLine(lines.left(), lines.bottom() - subtitleMetrics.height(), lines.width(),
                              subtitleMetrics.height());
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    // A black copy 3 points down and right, with the yellow title drawn over it.
    painter.drawText(titleLine.translated(TitleShadowOffset, TitleShadowOffset), Qt::AlignCenter, m_spec.titleText);
    painter.setPen(ShowStyle::yellow());
    painter.drawText(titleLine, Qt::AlignCenter, m_spec.titleText);
    painter.setFont(subtitleFont);
    painter.setPen(Qt::white);
    painter.drawText(subtitleLine, Qt::AlignCenter, m_spec.subtitleText);
}

void CurtainTransitionView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    preparePictures(ratio);

    const QRectF floor = floorRect();
    // The floor is skipped while its top is at or below the window's bottom edge.
    if (floor.top() < height())
        painter.drawImage(floor.topLeft(), m_floor);

    // The drape is drawn from the top of the tile row that the window's top edge falls in.
    const QRectF curtain = curtainRect();
    const qreal visibleTop = std::max<qreal>(curtain.top(), 0);
    const qreal visibleBottom = std::min<qreal>(curtain.bottom(), height());
    if (visibleBottom > visibleTop) {
        // Worked example: in a window 800 high with the curtain down, its top is at −510 and the
        // visible part starts at 0. The phase is 510 mod 24 = 6, so the 690 visible points read
        // rows 6 to 696 of the 824-point picture.
        const qreal phase = std::fmod(visibleTop - curtain.top(), CurtainTileSize.height());
        // The source rect is in the picture's device pixels, hence the ratio.
        const QRectF source(0, phase * ratio, m_drape.width(), (visibleBottom - visibleTop) * ratio);
        painter.drawImage(QRectF(0, visibleTop, width(), visibleBottom - visibleTop), m_drape, source);
    }

    const QRectF plate = titlePlateRect();
    // Drawn while any part of its picture, shadow margin included, can reach the window;
    // subtracting m_plateOrigin lines its box up with titlePlateRect.
    if (plate.bottom() + PlateMargin > 0)
        painter.drawImage(plate.topLeft() - m_plateOrigin, m_plate);
}

void CurtainTransitionView::mousePressEvent(QMouseEvent* event)
{
    // Nothing behind the curtain is reachable while it is shown.
    event->accept();
}
