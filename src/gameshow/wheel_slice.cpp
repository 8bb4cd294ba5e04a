/*
 * Draws the wheel's slots into one transparent 800 × 800 picture: the sectors in alternating
 * colours, then the white outlines and their glow, then a title or a goose for each slot.
 * `WheelSlice` holds the geometry of one slot: angles from its index and the slot count, the
 * title's width from the chord at the content distance, and the title's minimum scale from the
 * stage scale. `PieSliceShape` turns a pair of angles into a path, and `atContentPlace` positions
 * the painter on a slot's bisector for its content.
 */
#include "gameshow/wheel_slice.h"

#include "gameshow/neon_palette.h"
#include "gameshow/neon_picture.h"
#include "gameshow/show_style.h"
#include "model/game.h"
#include "widgets/goose_image.h"
#include "widgets/palette_style.h"
#include "widgets/soft_shadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr qreal SliceGlowRadius = 5;
constexpr qreal TitleShadowRadius = 2;
constexpr QPointF TitleShadowOffset{1, 1};
constexpr qreal SliceSlotOpacity = 0.85;

// The title with its shadow.
NeonPicture titlePicture(const WheelSlice& slice, qreal devicePixelRatio, qreal stageScale)
{
    // Measured on a picture of the same pixel ratio as the one it is drawn on.
    const QImage probe = transparentPicture({1, 1}, devicePixelRatio);
    const FittedText title = slice.title(&probe, stageScale);
    const QSizeF size(slice.titleWidth(), title.size.height());
    return neonPicture(
        size, devicePixelRatio,
        [&](QPainter& painter) { title.paint(painter, QRectF(QPointF(0, 0), size), Qt::AlignHCenter); },
        {{Qt::black, TitleShadowRadius, TitleShadowOffset}});
}

// Runs `draw` with the origin on the slot's content place, turned so that what is drawn
// upright runs across the slot with its top towards the rim.
void atContentPlace(QPainter& painter, const WheelSlice& slice, const std::function<void()>& draw)
{
    painter.save();
    // The painter moves to the square's centre and turns to the slot's bisector (22.5° for slot 0
    // of 8). It then steps 300 points out along that bisector and turns a further 90°, so upright
    // drawing runs across the slot.
    painter.translate(WheelSlice::Side / 2, WheelSlice::Side / 2);
    painter.rotate(slice.middleAngle());
    painter.translate(WheelSlice::ContentDistance, 0);
    painter.rotate(90);
    draw();
    painter.restore();
}

} // namespace

QPainterPath PieSliceShape::path(const QRectF& rect) const
{
    const QPointF centre = rect.center();
    const qreal radius = rect.width() / 2;
    // The circle uses half the rect's width as its radius around the rect's centre, even when the
    // rect is not square.
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path(centre);
    // Qt's angles grow anticlockwise on screen, ours clockwise.
    path.arcTo(circle, -startAngle, -(endAngle - startAngle));
    path.closeSubpath();
    return path;
}

double WheelSlice::startAngle() const
{
    // Slot 2 of 8 runs from 90° to 135°, with its middle at 112.5°.
    return 360.0 / total * index;
}

double WheelSlice::endAngle() const
{
    return 360.0 / total * (index + 1);
}

double WheelSlice::middleAngle() const
{
    return startAngle() + 360.0 / total / 2;
}

qreal WheelSlice::titleWidth() const
{
    // With 8 slots: sin(π / 8) ≈ 0.383, so the chord is 2 × 300 × 0.383 ≈ 230 points, and 85 % of
    // that is about 195.
    return 0.85 * 2 * ContentDistance * std::sin(std::numbers::pi / total);
}

qreal WheelSlice::titleMinimumScale(qreal stageScale)
{
    // A stage scale of zero or less would divide by zero below, so the title is not allowed to
    // shrink at all.
    if (stageScale <= 0)
        return 1;
    return std::min(1.0, ReadableTitleSize / (TitleSize * stageScale));
}

FittedText WheelSlice::title(const QPaintDevice* device, qreal stageScale) const
{
    // A null game gives empty text; the layer itself only draws titles for slots that have a game.
    const QString text = game ? game->title().toUpper() : QString();
    return fitText(
        text,
        [device](qreal scale) {
            return ShowStyle::font(TitleSize * scale, QFont::Black, ShowStyle::Design::Rounded, device);
        },
        Qt::white, titleWidth(), device, TitleMaxLines, titleMinimumScale(stageScale));
}

QPointF WheelSlice::contentCentre() const
{
    const double radians = middleAngle() * std::numbers::pi / 180;
    // With y growing downwards, cos and sin place angles clockwise. Slot 0 of 8 (22.5°) centres at
    // about (677.2, 514.8).
    return QPointF(Side / 2 + ContentDistance * std::cos(radians), Side / 2 + ContentDistance * std::sin(radians));
}

QColor wheelSlotColor(int index)
{
    return PaletteStyle::withOpacity(index % 2 == 0 ? Neon::cyan() : Neon::pink(), SliceSlotOpacity);
}

QImage wheelSlicesLayer(const QList<const Game*>& contenders, qreal devicePixelRatio, qreal stageScale)
{
    const QSizeF side(WheelSlice::Side, WheelSlice::Side);
    const QRectF square(QPointF(0, 0), side);
    QList<WheelSlice> slices;
    for (int i = 0; i < contenders.size(); ++i)
        slices.append({i, int(contenders.size()), contenders[i], wheelSlotColor(i)});

    QImage layer = transparentPicture(side, devicePixelRatio);
    QPainter painter(&layer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const WheelSlice& slice : slices)
        painter.fillPath(slice.shape().path(square), slice.color);

    // The white outlines glow together: one blur serves every slot. The glow is soft
    // enough to be blurred at half the resolution, a quarter of the work.
    const auto drawOutlines = [&](QImage& outlines, qreal scale) {
        QPainter stroke(&outlines);
        stroke.setRenderHint(QPainter::Antialiasing);
        stroke.scale(scale, scale);
        stroke.setPen(QPen(Qt::white, WheelSlice::OutlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        stroke.setBrush(Qt::NoBrush);
        for (const WheelSlice& slice : slices)
            stroke.drawPath(slice.shape().path(square));
    };
    // The outlines for the glow are drawn at half the device pixel ratio and blurred with a radius
    // scaled to match. Drawing the result into `square` scales it back up.
    const qreal glowScale = devicePixelRatio / 2;
    QImage glowOutlines = transparentPicture(side * glowScale, 1);
    drawOutlines(glowOutlines, glowScale);
    painter.drawImage(square, softShadow(glowOutlines, Qt::white, blurSpread(SliceGlowRadius) * glowScale));
    // Sharp outlines at full resolution go over the blurred ones, so the edges stay crisp inside
    // the glow.
    QImage outlines = transparentPicture(side, devicePixelRatio);
    drawOutlines(outlines, 1);
    painter.drawImage(QPointF(0, 0), outlines);

    const QImage goose = [&] {
        // A single goose image is loaded for every empty slot. If it fails to load, empty slots
        // are left without a picture.
        QImage image = gooseImage(gooseImageName(1), (QSizeF(WheelSlice::GooseSide, WheelSlice::GooseSide)
                                                      * devicePixelRatio).toSize());
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }();
    for (const WheelSlice& slice : slices) {
        if (slice.game) {
            const NeonPicture title = titlePicture(slice, devicePixelRatio, stageScale);
            atContentPlace(painter, slice, [&] { title.drawCentred(painter, QPointF(0, 0)); });
        } else if (!goose.isNull()) {
            const QSizeF size = goose.deviceIndependentSize();
            atContentPlace(painter, slice,
                           [&] { painter.drawImage(QPointF(-size.width() / 2, -size.height() / 2), goose); });
        }
    }
    return layer;
}
