/*
 * Paints, above the board, the feedback that spills past each column: a glow when glowLevel is
 * above zero, an insertion bar beside a column, and the goose below a finished column. setFrames
 * and the state's goose signals route every change to refresh. refresh works out feedbackRegion
 * from the same rect helpers that paintEvent uses, then repaints the old and new regions together.
 * Scaled goose pixmaps are cached in m_geese by image name and box size.
 */
#include "board/board_overlay.h"

#include "board/board_style.h"
#include "board/column_frame.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "widgets/soft_shadow.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// The glow rect spreads 3 + 6 + 1 = 10 pixels past each side of a column.
constexpr qreal kGlowLine = 3;
constexpr qreal kGlowRadius = 6;
constexpr qreal kBarWidth = 4;
constexpr qreal kBarShift = 10;
// Shadow blur and downward drop; they also pad the goose's repaint box.
constexpr qreal kShadowBlur = 10;
constexpr qreal kShadowDrop = 5;

} // namespace

BoardOverlay::BoardOverlay(ContentViewState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    // Clicks and drags pass through to the columns beneath the overlay.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(&state, &ContentViewState::gooseOffsetChanged, this, &BoardOverlay::refresh);
    connect(&state, &ContentViewState::currentGooseImageChanged, this, &BoardOverlay::refresh);
}

void BoardOverlay::setFrames(const QList<ColumnFrame*>& frames)
{
    // Deleted frames read as null through QPointer; live ones are disconnected so they no longer
    // trigger repaints.
    for (const QPointer<ColumnFrame>& frame : std::as_const(m_frames)) {
        if (frame)
            disconnect(frame, nullptr, this, nullptr);
    }
    m_frames.clear();
    for (ColumnFrame* frame : frames) {
        m_frames << frame;
        connect(frame, &ColumnFrame::feedbackChanged, this, &BoardOverlay::refresh);
    }
    refresh();
}

void BoardOverlay::setGooseImageProvider(std::function<QImage(const QString&)> provider)
{
    m_gooseImage = std::move(provider);
    // Cached geese came from the old provider, so they are dropped.
    m_geese.clear();
    refresh();
}

QList<ColumnFrame*> BoardOverlay::framesInPaintOrder() const
{
    QList<ColumnFrame*> ordered, finished;
    for (const QPointer<ColumnFrame>& frame : m_frames) {
        if (!frame || !frame->isVisible())
            continue;
        (frame->isFinished() ? finished : ordered) << frame.data();
    }
    return ordered + finished;
}

QRectF BoardOverlay::frameRect(const ColumnFrame& frame) const
{
    // The frame's origin, mapped into the overlay's parent, minus the overlay's position: the
    // frame in overlay coordinates.
    return QRectF(QRect(frame.mapTo(parentWidget(), QPoint(0, 0)) - pos(), frame.size()));
}

QRectF BoardOverlay::glowRect(const ColumnFrame& frame) const
{
    if (frame.glowLevel() <= 0)
        return {};
    const qreal spread = kGlowLine + kGlowRadius + 1;
    return frameRect(frame).adjusted(-spread, -spread, spread, spread);
}

QRectF BoardOverlay::barRect(const ColumnFrame& frame) const
{
    if (!frame.showsColumnInsertionBar())
        return {};
    const QRectF column = frameRect(frame);
    // Against the leading edge moved out by 10, or against the trailing edge moved out.
    const qreal leading = column.left() - kBarShift;
    const qreal trailing = column.right() - kBarWidth + kBarShift;
    // A side of 0 gives the leading place, 1 the trailing one; a column from 20 to 220 puts the
    // bar's left edge at 10 or 226.
    const qreal left = leading + (trailing - leading) * frame.insertionBarSide();
    return QRectF(left, column.top(), kBarWidth, column.height());
}

QRectF BoardOverlay::gooseRect(const ColumnFrame& frame) const
{
    if (!m_gooseImage || !frame.isFinished())
        return {};
    const QRectF column = frameRect(frame);
    // Its box stands on the column's bottom edge and is pushed down by the offset.
    const QRectF box(column.left(), column.bottom() - GooseHeight + m_state.gooseOffset(), column.width(), GooseHeight);
    // Padded by the blur on three sides and the drop below, so the shadow is repainted too.
    return box.adjusted(-kShadowBlur, 0, kShadowBlur, kShadowBlur + kShadowDrop);
}

QRegion BoardOverlay::feedbackRegion() const
{
    QRegion region;
    // The bar's glow reaches fillWithGlow's outermost ring, one pixel further for antialiasing.
    const qreal barGlow = kGlowRadius + 1;
    for (const ColumnFrame* frame : framesInPaintOrder()) {
        const QRectF bar = barRect(*frame);
        const QRectF barWithGlow = bar.isEmpty() ? bar : bar.adjusted(-barGlow, -barGlow, barGlow, barGlow);
        for (const QRectF& rect : {glowRect(*frame), barWithGlow, gooseRect(*frame)}) {
            if (!rect.isEmpty())
                region += rect.toAlignedRect();
        }
    }
    return region & rect();
}

void BoardOverlay::refresh()
{
    const QRegion now = feedbackRegion();
    const QRegion dirty = now | m_painted;
    m_painted = now;
    if (!dirty.isEmpty())
        update(dirty);
}

const BoardOverlay::Goose* BoardOverlay::goose(const QSizeF& box)
{
    const QString name = m_state.currentGooseImage();
    // A resized column gets its own copy, keyed by name and a size such as 240x500.
    const QString key = QStringLiteral("%1:%2x%3").arg(name).arg(box.width()).arg(box.height());
    auto found = m_geese.find(key);
    if (found == m_geese.end()) {
        const QImage source = m_gooseImage(name);
        Goose goose;
        // A null source still caches an empty Goose, so it is not asked for again; goose then
        // returns nullptr.
        if (!source.isNull()) {
            const qreal ratio = devicePixelRatioF();
            // Scaled in device pixels and tagged with the ratio, so it stays sharp on scaled
            // screens.
            QImage fitted = source.scaled((box * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            fitted.setDevicePixelRatio(ratio);
            goose.image = QPixmap::fromImage(fitted);
            goose.shadow = QPixmap::fromImage(softShadow(fitted, QColor(0, 0, 0, 77), kShadowBlur * ratio));
        }
        found = m_geese.insert(key, goose);
    }
    return found->image.isNull() ? nullptr : &*found;
}

void BoardOverlay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (ColumnFrame* frame : framesInPaintOrder()) {
        const BoardColumn& column = frame->column();
        const QRectF columnRect = frameRect(*frame);

        if (const qreal level = frame->glowLevel(); level > 0) {
            const QColor color = colorFromHex(column.colorHex());
            painter.setOpacity(level);
            BoardStyle::strokeWithGlow(painter, columnRect.adjusted(0.5, 0.5, -0.5, -0.5), ColumnFrame::CornerRadius,
                                       kGlowLine * level, color, kGlowRadius);
            painter.setOpacity(1);
        }
        if (const QRectF bar = barRect(*frame); !bar.isEmpty())
            BoardStyle::fillWithGlow(painter, bar, frame->columnInsertionBarColor(), kGlowRadius);

        // A goose out of sight (pushed below the column, as it waits between its
        // appearances) is neither drawn nor made.
        if (const QRectF area = gooseRect(*frame); area.intersects(event->rect())) {
            // The unpadded box of gooseRect; the goose is centred in it, with its shadow drawn
            // first, lower by the drop.
            const QRectF box(columnRect.left(), columnRect.bottom() - GooseHeight + m_state.gooseOffset(),
                             columnRect.width(), GooseHeight);
            if (const Goose* goose = this->goose(box.size())) {
                const QSizeF size = goose->image.deviceIndependentSize();
                const QPointF topLeft(box.center() - QPointF(size.width(), size.height()) / 2);
                painter.drawPixmap(topLeft + QPointF(0, kShadowDrop), goose->shadow);
                painter.drawPixmap(topLeft, goose->image);
            }
        }
    }
}
