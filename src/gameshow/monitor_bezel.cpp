/*
 * Draws a monitor's frame from two pictures made once per screen size and pixel ratio. The picture
 * behind the screen holds the frame's dropped shadow and dark rim; the picture over it holds the
 * frame's glowing outline and the screen's thin line. paintBehind and paintOver each call prepare,
 * which rebuilds both pictures only when the size or ratio has changed. They then draw through
 * paintAround, which leaves out a middle rectangle; behind the screen that middle is filled with
 * the rim's colour directly. Both pictures set the screen BezelMargin plus padding in from their
 * top left, and paintAround places them by the same offset.
 */
#include "gameshow/monitor_bezel.h"

#include "gameshow/neon_picture.h"
#include "gameshow/show_style.h"
#include "widgets/soft_shadow.h"

#include <QPainter>

#include <numbers>

namespace {

constexpr qreal ScreenRadius = 8;
constexpr qreal FrameRadius = 16;
constexpr qreal ScreenLine = 2;
constexpr qreal FrameLine = 4;
constexpr qreal GlowBlur = 10;
// Past the screen's line and the glow's reach inwards.
constexpr qreal MiddleInset = 12;
constexpr qreal ShadowBlur = 20;
constexpr qreal ShadowDrop = 15;
// Room around the frame for its glow and its shadow.
const qreal BezelMargin = blurSpread(ShadowBlur) + ShadowDrop;

QColor rimColour()
{
    // The rim in the picture behind and the plain fill of its middle both use this colour, so the
    // two must stay equal.
    return QColor::fromRgbF(0.25f, 0.12f, 0.12f);
}

QImage blankImage(const QSizeF& size, qreal devicePixelRatio)
{
    // Sized in device pixels and marked with the ratio, so painting on it is in points: 100 × 50
    // points at ratio 2 is 200 × 100 pixels.
    QImage image((size * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

qreal MonitorBezel::padding() const
{
    return m_shape == Shape::Rounded ? 14 : 16;
}

QRectF MonitorBezel::frameRect(const QRectF& screen) const
{
    // Grows the screen by the rim's width on each side: a 200 × 100 screen at (30, 30) with
    // rounded padding 14 gives 228 × 128 at (16, 16).
    return screen.adjusted(-padding(), -padding(), padding(), padding());
}

QPainterPath MonitorBezel::outline(const QRectF& rect, qreal radius) const
{
    QPainterPath path;
    if (m_shape == Shape::Rounded)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addEllipse(rect);
    return path;
}

QPainterPath MonitorBezel::screenShape(const QRectF& screen) const
{
    return outline(screen, ScreenRadius);
}

void MonitorBezel::prepare(const QSizeF& screen, qreal devicePixelRatio)
{
    // If nothing changed, the kept pictures serve. m_ratio starts at 0 and pictureRatio is at
    // least 1, so the first call always builds.
    if (screen == m_screen && devicePixelRatio == m_ratio)
        return;
    m_screen = screen;
    m_ratio = devicePixelRatio;
    // In picture coordinates the frame then starts BezelMargin in from each side.
    const QRectF screenRect(QPointF(BezelMargin + padding(), BezelMargin + padding()), screen);
    const QRectF frame = frameRect(screenRect);
    const QSizeF pictureSize = frame.size() + QSizeF(2 * BezelMargin, 2 * BezelMargin);
    const QPainterPath frameShape = outline(frame, FrameRadius);

    QImage behind = blankImage(pictureSize, devicePixelRatio);
    {
        QImage shape = blankImage(pictureSize, devicePixelRatio);
        QPainter shapePainter(&shape);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.fillPath(frameShape, Qt::black);
        // Painting on the shape must end before softShadow reads it.
        shapePainter.end();
        QPainter painter(&behind);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shadow is cast from a black copy of the frame's shape, shifted ShadowDrop down, and
        // the rim is filled over it.
        painter.drawImage(QPointF(0, ShadowDrop),
                          softShadow(shape, QColor::fromRgbF(0, 0, 0, 0.8f), blurSpread(ShadowBlur) * devicePixelRatio));
        painter.fillPath(frameShape, rimColour());
    }

    QImage over = blankImage(pictureSize, devicePixelRatio);
    {
        QImage stroke = blankImage(pictureSize, devicePixelRatio);
        QPainter strokePainter(&stroke);
        strokePainter.setRenderHint(QPainter::Antialiasing);
        strokePainter.strokePath(frameShape, QPen(ShowStyle::yellow(), FrameLine));
        strokePainter.end();
        QPainter painter(&over);
        painter.setRenderHint(QPainter::Antialiasing);
        // The stroke's own unshifted yellow shadow is its glow; the sharp stroke goes on top.
        painter.drawImage(QPointF(0, 0), softShadow(stroke, ShowStyle::yellow(), blurSpread(GlowBlur) * devicePixelRatio));
        painter.drawImage(QPointF(0, 0), stroke);
        painter.strokePath(screenShape(screenRect), QPen(ShowStyle::yellow(), ScreenLine));
    }
    m_behind = QPixmap::fromImage(behind);
    m_over = QPixmap::fromImage(over);
}

QRectF MonitorBezel::plainMiddle(const QRectF& screen) const
{
    const QRectF inset = screen.adjusted(MiddleInset, MiddleInset, -MiddleInset, -MiddleInset);
    if (m_shape == Shape::Rounded)
        return inset.adjusted(ScreenRadius, ScreenRadius, -ScreenRadius, -ScreenRadius);
    // The largest rectangle within the ellipse.
    const QSizeF half = inset.size() / (2 * std::numbers::sqrt2);
    // An inset of 400 × 200 gives half sizes of about 141.4 × 70.7, so a centred rectangle of
    // about 282.8 × 141.4.
    return QRectF(inset.center() - QPointF(half.width(), half.height()), 2 * half);
}

void MonitorBezel::paintBehind(QPainter& painter, const QRectF& screen)
{
    prepare(screen.size(), pictureRatio(pixelsPerPoint(painter)));
    const QRectF middle = paintAround(painter, screen, m_behind);
    painter.fillRect(middle, rimColour());
}

void MonitorBezel::paintOver(QPainter& painter, const QRectF& screen)
{
    prepare(screen.size(), pictureRatio(pixelsPerPoint(painter)));
    paintAround(painter, screen, m_over);
}

QRectF MonitorBezel::paintAround(QPainter& painter, const QRectF& screen, const QPixmap& picture) const
{
    // In the picture's pixels, so the pieces meet without a seam.
    const qreal ratio = picture.devicePixelRatio();
    const QPointF origin = screen.topLeft() - QPointF(BezelMargin + padding(), BezelMargin + padding());
    const QRect whole = picture.rect();
    // The middle in the picture's pixels is rounded outwards to whole pixels, then shrunk by one
    // on each side so the hole stays inside it: a middle from 20.3 to 280.7 pixels leaves pixels
    // 21 through 279.
    const QRect hole = QRectF((plainMiddle(screen).topLeft() - origin) * ratio, plainMiddle(screen).size() * ratio)
                           .toAlignedRect()
                           .adjusted(1, 1, -1, -1)
                           .intersected(whole);
    // Top and bottom strips span the full width, and left and right ones the hole's height.
    // QRect's bottom and right are inclusive, hence the +1.
    const QRect pieces[] = {
        QRect(whole.left(), whole.top(), whole.width(), hole.top() - whole.top()),
        QRect(whole.left(), hole.bottom() + 1, whole.width(), whole.bottom() - hole.bottom()),
        QRect(whole.left(), hole.top(), hole.left() - whole.left(), hole.height()),
        QRect(hole.right() + 1, hole.top(), whole.right() - hole.right(), hole.height()),
    };
    for (const QRect& piece : pieces) {
        if (!piece.isEmpty())
            painter.drawPixmap(origin + QPointF(piece.topLeft()) / ratio, picture, piece);
    }
    // The hole is turned back into points, which paintBehind then fills.
    return QRectF(origin + QPointF(hole.topLeft()) / ratio, QSizeF(hole.size()) / ratio);
}
