/*
 * Sets out the wheel scene and draws its fixed pieces as pictures. Layout places every piece from
 * the window size alone: the wheel is at the centre, the two glows mirror each other about it, the
 * floor ellipses hang from the bottom edge, and the SPIN plate sits in the bottom right corner.
 * Each picture function draws its shape in points inside a square or box whose corner is at the
 * origin. It hands that drawing to neonPicture with a list of glows, at the given pixel ratio. The
 * backdrop is the exception: it is one window-sized image with the blurred pools already painted
 * in.
 */
#include "gameshow/wheel_stage.h"

#include "gameshow/neon_palette.h"
#include "gameshow/show_backdrops.h"
#include "gameshow/show_style.h"
#include "widgets/palette_style.h"
#include "widgets/soft_shadow.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace WheelStage {

namespace {

constexpr qreal GlowDiameter = 600;
constexpr qreal GlowBlurRadius = 140;
constexpr qreal GlowOpacity = 0.35;
constexpr QPointF PinkGlowOffset{-350, -250};
// The pools of light are so soft that they are blurred at a quarter of their size.
constexpr qreal GlowResolution = 0.25;

constexpr qreal FloorHeight = 150;
constexpr QSizeF FloorPoolSize{1000, 300};
constexpr qreal FloorPoolDrop = 100;
constexpr QSizeF FloorRimSize{800, 150};
constexpr qreal FloorRimDrop = 50;
constexpr qreal FloorRimWidth = 8;

constexpr qreal RingWidth = 16;
constexpr qreal DiscSide = 450;
constexpr qreal DiscRimWidth = 8;
constexpr qreal HubSide = 80;
constexpr qreal HubRimWidth = 4;

constexpr qreal SpinTextSize = 32;
constexpr qreal SpinPaddingAcross = 48;
constexpr qreal SpinPaddingDown = 24;
constexpr qreal SpinCornerRadius = 50;
constexpr qreal SpinInset = 40;

// This is the frame each shape is drawn in. Its corner is at the origin, not its centre.
QRectF centredSquare(qreal side)
{
    return QRectF(0, 0, side, side);
}

// A circle outline of `side` inside a box of that side, its line wholly inside the box.
QRectF insetForStroke(qreal side, qreal width)
{
    // For example, side 820 and width 16 give (8, 8, 804 × 804). The pen is centred on the
    // ellipse's edge, so the stroke runs from 0 to 16 and stays inside the 820 box.
    return centredSquare(side).adjusted(width / 2, width / 2, -width / 2, -width / 2);
}

// A circle in `color`, blurred, as a picture a quarter of its size in points.
QImage softPool(const QColor& color)
{
    // The margin gives the blur room to spread past the 600-point circle, so the picture's edges
    // don't cut it off.
    const qreal margin = blurSpread(GlowBlurRadius);
    const qreal side = GlowDiameter + 2 * margin;
    // The picture is made at ratio 1 and a quarter of the size. The scale below lets the circle
    // still be drawn in full-size points.
    QImage image = transparentPicture(QSizeF(side, side) * GlowResolution, 1);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(GlowResolution, GlowResolution);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PaletteStyle::withOpacity(color, GlowOpacity));
        painter.drawEllipse(QRectF(margin, margin, GlowDiameter, GlowDiameter));
    }
    // The blur radius is cut to a quarter too. Once backdrop draws the picture four times larger,
    // the blur matches one made at full size.
    return softened(image, blurSpread(GlowBlurRadius) * GlowResolution);
}

QFont spinFont(const QPaintDevice* device)
{
    return ShowStyle::font(SpinTextSize, QFont::Black, ShowStyle::Design::Monospaced, device);
}

} // namespace

// The cyan glow is the pink glow's offset reversed: wheel centre + (350, 250). In a 900-point-high
// window the pool centre lies at 900 − 75 + 100 = 925, below the bottom edge, and the rim centre
// at 875.
Layout::Layout(const QSizeF& size)
    : window(QPointF(0, 0), size)
    , wheelCentre(window.center())
    , pinkGlowCentre(wheelCentre + PinkGlowOffset)
    , cyanGlowCentre(wheelCentre - PinkGlowOffset)
    , floorPoolCentre(size.width() / 2, size.height() - FloorHeight / 2 + FloorPoolDrop)
    , floorRimCentre(size.width() / 2, size.height() - FloorHeight / 2 + FloorRimDrop)
{
    // The plate is anchored 40 points in from the right and bottom edges. Its size comes from the
    // text, not from the window.
    const QSizeF button = spinButtonSize();
    spinButton = QRectF(QPointF(size.width() - SpinInset - button.width(), size.height() - SpinInset - button.height()),
                        button);
}

QImage backdrop(const QSizeF& window, qreal devicePixelRatio)
{
    // The image is sized in pixels. With the ratio set, the painter below works in points.
    QImage image((window * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Neon::darkStage());
    const Layout layout(window);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& [color, centre] : {std::pair{Neon::pink(), layout.pinkGlowCentre},
                                        std::pair{Neon::cyan(), layout.cyanGlowCentre}}) {
        const QImage pool = softPool(color);
        // Dividing by the quarter resolution draws each pool at full size again.
        // SmoothPixmapTransform keeps the fourfold enlargement smooth.
        const QSizeF size = QSizeF(pool.size()) / GlowResolution;
        painter.drawImage(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), pool);
    }
    return image;
}

NeonPicture floorPool(qreal devicePixelRatio)
{
    return neonPicture(FloorPoolSize, devicePixelRatio,
                       [](QPainter& painter) {
                           // The gradient runs down the ellipse's box, from half-opaque pink at
                           // the top to transparent at the bottom.
                           QLinearGradient fade(0, 0, 0, FloorPoolSize.height());
                           fade.setColorAt(0, PaletteStyle::withOpacity(Neon::pink(), 0.5));
                           fade.setColorAt(1, Qt::transparent);
                           painter.setPen(Qt::NoPen);
                           painter.setBrush(fade);
                           painter.drawEllipse(QRectF(QPointF(0, 0), FloorPoolSize));
                       },
                       {});
}

NeonPicture floorRim(qreal devicePixelRatio)
{
    return neonPicture(FloorRimSize, devicePixelRatio,
                       [](QPainter& painter) {
                           painter.setPen(QPen(Neon::cyan(), FloorRimWidth));
                           painter.setBrush(Qt::NoBrush);
                           // The line is centred on the ellipse's edge, as a stroked shape's is.
                           painter.drawEllipse(QRectF(QPointF(0, 0), FloorRimSize));
                       },
                       {{Neon::cyan(), 15}});
}

NeonPicture outerRing(qreal devicePixelRatio)
{
    return neonPicture(QSizeF(RingSide, RingSide), devicePixelRatio,
                       [](QPainter& painter) {
                           painter.setPen(QPen(Neon::cyan(), RingWidth));
                           painter.setBrush(Qt::NoBrush);
                           // The ring is inset by half its width, so its 16-point line stays
                           // within the 820 square.
                           painter.drawEllipse(insetForStroke(RingSide, RingWidth));
                       },
                       {{Neon::cyan(), 25}});
}

NeonPicture centreDisc(qreal devicePixelRatio)
{
    const QRectF disc = centredSquare(DiscSide);
    const NeonPicture rim = neonPicture(QSizeF(DiscSide, DiscSide), devicePixelRatio,
                                        [&](QPainter& painter) {
                                            painter.setPen(QPen(Neon::pink(), DiscRimWidth));
                                            painter.setBrush(Qt::NoBrush);
                                            painter.drawEllipse(insetForStroke(DiscSide, DiscRimWidth));
                                        },
                                        {{Neon::pink(), 15}});
    // The dark disc under its glowing rim.
    NeonPicture picture = rim;
    // The rim's size and margin are kept, but its image is replaced by an empty one of the same
    // size. This lets the dark disc be painted first, with the glowing rim on top of it.
    picture.image = transparentPicture(rim.image.deviceIndependentSize(), devicePixelRatio);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PaletteStyle::withOpacity(Qt::black, 0.8));
    // The rim image holds the glow margin around its square. Shifting the disc by that margin
    // lines it up under the rim.
    painter.drawEllipse(disc.translated(rim.margin, rim.margin));
    // This is drawn at (0, 0) because the new image has the same size and margin as the rim image.
    painter.drawImage(QPointF(0, 0), rim.image);
    return picture;
}

QImage lights(qreal devicePixelRatio)
{
    QImage image = transparentPicture(QSizeF(LightsSide, LightsSide), devicePixelRatio);
    QPainter painter(&image);
    // The lights get their own plain image with no glow, at LightsSide points.
    RadialLEDMatrix::paint(painter, QSizeF(LightsSide, LightsSide));
    return image;
}

NeonPicture hub(qreal devicePixelRatio)
{
    return neonPicture(QSizeF(HubSide, HubSide), devicePixelRatio,
                       [](QPainter& painter) {
                           const QRectF disc = centredSquare(HubSide);
                           QLinearGradient shade(disc.topLeft(), disc.bottomRight());
                           // The grey-to-black shade runs diagonally from top left to bottom
                           // right, under the cyan rim.
                           shade.setColorAt(0, QColor(142, 142, 147));
                           shade.setColorAt(1, Qt::black);
                           painter.setPen(Qt::NoPen);
                           painter.setBrush(shade);
                           painter.drawEllipse(disc);
                           painter.setPen(QPen(Neon::cyan(), HubRimWidth));
                           painter.setBrush(Qt::NoBrush);
                           painter.drawEllipse(insetForStroke(HubSide, HubRimWidth));
                       },
                       {});
}

NeonPicture pointer(qreal devicePixelRatio)
{
    // In the wheel's square, a triangle above its top edge pointing down at it, moved
    // 10 points down.
    return neonPicture(QSizeF(WheelSide, WheelSide), devicePixelRatio,
                       [](QPainter& painter) {
                           QPainterPath triangle;
                           // The tip is at (400, −10) and the base runs from (370, −70) to (430,
                           // −70). The base is therefore 70 points above the square's top edge,
                           // which is what PointerReach assumes.
                           triangle.moveTo(400, -20 + 10);
                           triangle.lineTo(370, -80 + 10);
                           triangle.lineTo(430, -80 + 10);
                           triangle.closeSubpath();
                           // The glow list adds a black glow shifted 5 points down under the
                           // yellow one.
                           painter.fillPath(triangle, ShowStyle::yellow());
                       },
                       {{Qt::black, 5, QPointF(0, 5)}, {ShowStyle::yellow(), 10}});
}

QSizeF spinButtonSize()
{
    // A 1 × 1 probe at ratio 1 is used, so the plate's size in points does not depend on the
    // screen.
    const QImage probe = transparentPicture(QSizeF(1, 1), 1);
    const QFontMetricsF metrics(spinFont(&probe), &probe);
    // The text width and height are rounded up, then 48 points are added on each side and 24 above
    // and below.
    return QSizeF(std::ceil(metrics.horizontalAdvance(QStringLiteral("SPIN"))) + 2 * SpinPaddingAcross,
                  std::ceil(metrics.height()) + 2 * SpinPaddingDown);
}

NeonPicture spinButton(qreal devicePixelRatio)
{
    const QSizeF size = spinButtonSize();
    const QRectF plate(QPointF(0, 0), size);
    // A corner radius beyond half the height rounds the ends fully.
    const qreal radius = std::min(SpinCornerRadius, size.height() / 2);
    QPainterPath shape;
    shape.addRoundedRect(plate, radius, radius);
    return neonPicture(
        size, devicePixelRatio,
        [&](QPainter& painter) {
            QLinearGradient shade(plate.topLeft(), plate.bottomRight());
            shade.setColorAt(0, Neon::pink());
            shade.setColorAt(1, Neon::cyan());
            painter.fillPath(shape, shade);
            // The font is resolved against the device actually painted on, so that the text
            // matches the pixel ratio.
            painter.setFont(spinFont(painter.device()));
            painter.setPen(Qt::white);
            painter.drawText(plate, Qt::AlignCenter, QStringLiteral("SPIN"));
        },
        {{Neon::pink(), 15}, {Neon::cyan(), 15}},
        [&](QPainter& painter) {
            painter.setPen(QPen(Qt::white, 4));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(shape);
        });
}

} // namespace WheelStage
