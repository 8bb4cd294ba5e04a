/*
 * Shows the timeline as a custom-painted scroll area. The scroll bars hold the position; each
 * paint asks the strip which nodes overlap the exposed area and draws each through a
 * TimelineNodeView built for the current font, palette and ratio. Hit testing uses the same view
 * geometry, so clicks match what is painted. Cover pictures come from the shared image cache, with
 * keys tracked as waiting or failed. A finished load repaints, and a failure stops further
 * requests. While shown, a timer repaints at a fixed interval to move the ribbon.
 */
#include "insightsview/timeline_scroll_area.h"

#include "inspector/custom_media_type.h"
#include "insightsview/horizontal_wheel_filter.h"
#include "insightsview/timeline_node_view.h"
#include "model/game.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/cover_thumbnail.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The axis line: white at a quarter, 2 points high, along the padded row.
const QColor kAxisColor(255, 255, 255, 64);
constexpr qreal kAxisHeight = 2;
// Arrow and wheel step in both directions.
constexpr int kScrollStep = 32;

} // namespace

TimelineScrollArea::TimelineScrollArea(BrindleImageCache& cache, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_cache(cache)
    , m_ribbonTime(ribbonTimeNow)
    , m_wheelFilter(new HorizontalWheelFilter(this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only a view lower than the line scrolls up and down; the wheel still runs sideways.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->installEventFilter(m_wheelFilter);
    // Configured here, but started only in showEvent and stopped in hideEvent.
    m_frames.setInterval(FrameIntervalMs);
    connect(&m_frames, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
    // Both signals carry a cache key, which is matched against m_waiting.
    connect(&m_cache, &BrindleImageCache::imageLoaded, this, &TimelineScrollArea::onImageLoaded);
    connect(&m_cache, &BrindleImageCache::imageFailed, this, &TimelineScrollArea::onImageFailed);
}

TimelineScrollArea::~TimelineScrollArea() = default;

void TimelineScrollArea::setStrip(TimelineStrip strip)
{
    m_strip = std::move(strip);
    // Forgets failures, so a rebuilt line asks for covers again.
    m_failed.clear();
    // The colour callback reads m_strip through this, so it always sees the current strip.
    if (const auto ribbon = m_strip.ribbon())
        m_ribbon.setRibbon(ribbon->itemCount, ribbon->totalWidth, [this](int stop) { return m_strip.ribbonStop(stop); });
    else
        m_ribbon.clear();
    // QScrollBar clamps its value into a narrowed range, which keeps the position within the new
    // line.
    updateScrollRange();
    viewport()->update();
}

TimelineNodeView TimelineScrollArea::nodeView() const
{
    // Built fresh on each call, so font, palette or ratio changes apply at the next paint.
    return TimelineNodeView(font(), palette(), viewport()->devicePixelRatioF());
}

qreal TimelineScrollArea::rowTop() const
{
    // In the middle of a view taller than the line; in a lower one, from its top down.
    const qreal centred = std::floor((viewport()->height() - TimelineStrip::NodeHeight) / 2);
    return std::max(0.0, centred) - verticalScrollBar()->value();
}

qreal TimelineScrollArea::scrollX() const
{
    return horizontalScrollBar()->value();
}

void TimelineScrollArea::updateScrollRange()
{
    const int width = viewport()->width();
    QScrollBar* bar = horizontalScrollBar();
    bar->setPageStep(width);
    // A 3000.4-point row in an 800-point view gives a maximum of 3001 − 800 = 2201; a narrower row
    // gives 0.
    bar->setRange(0, std::max(0, int(std::ceil(m_strip.rowWidth())) - width));
    const int height = viewport()->height();
    verticalScrollBar()->setPageStep(height);
    // Non-zero only when the view is shorter than the row, the same case in which rowTop stops
    // centring.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(TimelineStrip::NodeHeight)) - height));
}

void TimelineScrollArea::scrollToNode(int index)
{
    const qreal centre = TimelineStrip::nodeLeft(index) + TimelineStrip::NodeWidth / 2;
    // The bar clamps the value, so nodes near either end stop short of the middle.
    horizontalScrollBar()->setValue(int(centre - viewport()->width() / 2.0));
}

QRect TimelineScrollArea::coverRect(int index) const
{
    // Node-local geometry moved by the node's left minus the scroll and by the row top, then
    // rounded out to whole pixels.
    return nodeView().coverRect().translated(TimelineStrip::nodeLeft(index) - scrollX(), rowTop()).toAlignedRect();
}

QRect TimelineScrollArea::titleRect(int index) const
{
    // Launches have no game, so they get an empty rectangle.
    const Game* game = m_strip.item(index).game();
    if (!game)
        return {};
    return nodeView()
        .titleRect(game->title())
        .translated(TimelineStrip::nodeLeft(index) - scrollX(), rowTop())
        .toAlignedRect();
}

TimelineScrollArea::Hit TimelineScrollArea::hitAt(const QPoint& viewportPoint) const
{
    const qreal x = viewportPoint.x() + scrollX();
    // A zero-width range yields the node at that x, if any; only the first index is used.
    const auto nodes = m_strip.nodesBetween(x, x);
    if (!nodes)
        return {};
    Game* game = m_strip.item(nodes->first).game();
    if (!game)
        return {};
    // Node-local coordinates, the frame paintGame draws in.
    const QPointF inNode(x - TimelineStrip::nodeLeft(nodes->first), viewportPoint.y() - rowTop());
    const TimelineNodeView view = nodeView();
    // The cover is tested before the title.
    if (view.coverRect().contains(inNode))
        return {Hit::Part::Cover, game};
    if (view.titleRect(game->title()).contains(inNode))
        return {Hit::Part::Title, game};
    return {};
}

QPixmap TimelineScrollArea::coverFor(const Game& game)
{
    const std::optional<QString> stored = game.verticalCoverURL();
    if (!stored || stored->isEmpty())
        return {};
    const QString url = withoutCoverMarker(*stored);
    const qreal ratio = viewport()->devicePixelRatioF();
    // CoverSize in device pixels: 105 × 150 at ratio 2 decodes at 210 × 300.
    const QSize decodeSize = (TimelineNodeView::CoverSize * ratio).toSize();
    const QString key = BrindleImageCache::cacheKey(url, decodeSize);
    if (m_failed.contains(key))
        return {};
    // An error marks the key failed; a null image means loading, so the key waits for a signal;
    // otherwise the image is fitted.
    const BrindleImageCache::Lookup lookup = m_cache.request(url, decodeSize);
    if (lookup.error) {
        m_failed.insert(key);
        return {};
    }
    if (lookup.image.isNull()) {
        m_waiting.insert(key);
        return {};
    }
    // Kept within 105 × 150 at its aspect: a 300 × 400 image becomes 105 × 140.
    const QSizeF fitted = QSizeF(lookup.image.size()).scaled(TimelineNodeView::CoverSize, Qt::KeepAspectRatio);
    return coverThumbnail(key, lookup.image, fitted, 0, ratio, false);
}

void TimelineScrollArea::onImageLoaded(const QString& key)
{
    // Only keys this view asked for trigger a repaint.
    if (m_waiting.remove(key))
        viewport()->update();
}

void TimelineScrollArea::onImageFailed(const QString& key)
{
    // A key this view waits for moves to m_failed, so the repaint draws the placeholder and no
    // further request is made.
    if (m_waiting.remove(key)) {
        m_failed.insert(key);
        viewport()->update();
    }
}

void TimelineScrollArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRectF visible = event->rect();
    painter.fillRect(visible, palette().color(QPalette::Window));
    const qreal scroll = scrollX();
    const qreal top = rowTop();
    if (const auto ribbon = m_strip.ribbon())
        m_ribbon.paint(painter, QPointF(ribbon->left - scroll, top), visible, m_ribbonTime());
    painter.setOpacity(1);
    // The axis is centred in the row, 2 points high, across the whole row width from content x 0.
    painter.fillRect(QRectF(-scroll, top + TimelineStrip::NodeHeight / 2 - kAxisHeight / 2, m_strip.rowWidth(), kAxisHeight),
                     kAxisColor);

    // Converts the exposed area to content x, so only overlapping nodes paint.
    const auto nodes = m_strip.nodesBetween(scroll + visible.left(), scroll + visible.right());
    if (!nodes)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const TimelineNodeView view = nodeView();
    for (int index = nodes->first; index <= nodes->second; ++index) {
        painter.save();
        // Each node paints in its own box, with the origin at its top-left.
        painter.translate(TimelineStrip::nodeLeft(index) - scroll, top);
        const TimelineItem& item = m_strip.item(index);
        if (const Game* game = item.game())
            view.paintGame(painter, *game, m_strip.eraIndex(index), m_strip.showsDecadeCapsule(index), coverFor(*game));
        else
            view.paintConsole(painter, *item.console(), m_strip.eraIndex(index), m_strip.showsDecadeCapsule(index));
        painter.restore();
    }
}

void TimelineScrollArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Runs after the base class, so the viewport already has its new size.
    updateScrollRange();
}

void TimelineScrollArea::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    m_frames.start();
}

void TimelineScrollArea::hideEvent(QHideEvent* event)
{
    m_frames.stop();
    QAbstractScrollArea::hideEvent(event);
}

bool TimelineScrollArea::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        viewport()->unsetCursor();
    return QAbstractScrollArea::viewportEvent(event);
}

void TimelineScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is on, so moves without a button arrive here too.
    if (hitAt(event->position().toPoint()).game)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void TimelineScrollArea::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on a cover or title is accepted; any other press is ignored and goes to
    // the parent.
    m_pressed = event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()).game : nullptr;
    event->setAccepted(m_pressed != nullptr);
}

void TimelineScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    // m_pressed is a QPointer, so a game destroyed since the press reads as null.
    Game* pressed = m_pressed;
    m_pressed = nullptr;
    // A click needs press and release over the same game, whether cover or title.
    if (pressed && event->button() == Qt::LeftButton && hitAt(event->position().toPoint()).game == pressed)
        Q_EMIT gameClicked(pressed);
}

void TimelineScrollArea::contextMenuEvent(QContextMenuEvent* event)
{
    const Hit hit = hitAt(event->pos());
    // Only the cover offers a menu; a right click on the title or elsewhere does nothing.
    if (hit.part == Hit::Part::Cover)
        Q_EMIT coverMenuRequested(hit.game, event->globalPos());
}
