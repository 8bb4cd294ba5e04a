/*
 * Paints the catalogue's cover page and loads the application icon it shows. loadAppIcon renders a
 * drawing into a transparent square, or falls back to the window icon. paintCatalogCover first
 * measures every text with fitText for the painter's device and sizes nested vertical stacks with
 * sizeThatFits: the title block, and the signature block inside the count block. It then places
 * the page's items, places each block inside its frame and paints. Every glow is painted before
 * the shape it surrounds, so the shape lies on top of it.
 */
#include "exports/catalog_cover_page.h"

#include "exports/catalog_page.h"
#include "exports/export_style.h"
#include "exports/fitted_text.h"
#include "exports/stack_layout.h"
#include "widgets/soft_shadow.h"
#include "widgets/symbol_image.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>
#include <functional>

using namespace ExportStyle;

namespace {

// Height of the invisible first page item, which pushes the controller down from the top of the
// frame.
constexpr qreal kCoverTopGap = 120;
constexpr qreal kControllerSize = 80;
constexpr qreal kDividerWidth = 200;
constexpr qreal kIconSize = 60;
constexpr qreal kIconRadius = 12;
constexpr qreal kFolderSize = 40;
constexpr qreal kIconTopPadding = 12;
// Shadows are pictures: this many pixels per point keeps their soft edges smooth.
constexpr qreal kShadowScale = 2;

using ShapePainter = std::function<void(QPainter&, const QRectF&)>;

// A glow around what `shape` paints into `frame`: its shape in `color`, softened over
// `radius` points on every side.
void paintGlow(QPainter& painter, const QRectF& frame, const ShapePainter& shape, const QColor& color, qreal radius)
{
    // The area grows by `radius` on every side so the softened edge has room. The image is
    // kShadowScale times that size: an 80-point frame with radius 20 gives a 120-point area and a
    // 240-pixel image.
    const QRectF area = frame.adjusted(-radius, -radius, radius, radius);
    QImage image((area.size() * kShadowScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter shapePainter(&image);
    shapePainter.setRenderHint(QPainter::Antialiasing);
    shapePainter.scale(kShadowScale, kShadowScale);
    // The shape is drawn `radius` in from the image's corner, so it keeps the same place inside
    // `area` that `frame` has.
    shape(shapePainter, QRectF(QPointF(radius, radius), frame.size()));
    shapePainter.end();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The radius is multiplied by kShadowScale, like the image itself, and the image is drawn back
    // scaled down into `area`.
    painter.drawImage(area, softShadow(image, color, radius * kShadowScale));
    painter.restore();
}

void paintController(QPainter& painter, const QRectF& frame)
{
    // Serves both as the shape for the controller's glow and as the visible symbol.
    paintSymbol(painter, QStringLiteral("gamecontroller.fill"), frame, accent);
}

// Used only as the glow's shape around the icon: a rounded rectangle with the same corner radius
// as the icon's clip.
void paintIconShape(QPainter& painter, const QRectF& frame)
{
    QPainterPath shape;
    shape.addRoundedRect(frame, kIconRadius, kIconRadius);
    painter.fillPath(shape, Qt::black);
}

// The icon fitted into its frame, aspect kept, clipped to the rounded frame.
void paintIcon(QPainter& painter, const QRectF& frame, const QImage& icon)
{
    // The icon keeps its aspect inside the frame. For example, a 120×60 icon in a 60×60 frame
    // becomes 60×30 and is centred, leaving 15 above and 15 below.
    const QSizeF fitted = QSizeF(icon.size()).scaled(frame.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(frame.center());
    QPainterPath clip;
    clip.addRoundedRect(frame, kIconRadius, kIconRadius);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // IntersectClip keeps any clip the caller has already set.
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.drawImage(target, icon);
    painter.restore();
}

} // namespace

QImage loadAppIcon(int pixels, const QString& drawing)
{
    // Starts transparent, so anything the drawing leaves unpainted stays clear.
    QImage icon(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    // A missing file, or one the renderer cannot read, falls through to the window icon.
    if (QFile::exists(drawing)) {
        QSvgRenderer renderer(drawing);
        if (renderer.isValid()) {
            QPainter painter(&icon);
            renderer.render(&painter);
            return icon;
        }
    }
    const QIcon windowIcon = QGuiApplication::windowIcon();
    if (windowIcon.isNull())
        return {};
    // The pixmap can come back smaller than asked for; paintIcon scales it to its frame either
    // way.
    return windowIcon.pixmap(QSize(pixels, pixels)).toImage();
}

void paintCatalogCover(QPainter& painter, qint64 gameCount, const QImage& appIcon)
{
    // Texts are measured for the device being painted, so their sizes match what is drawn.
    const QPaintDevice* device = painter.device();
    const qreal width = CatalogPage::size.width();
    CatalogPage::fillBackground(painter, CatalogPage::coverBackground);

    const FittedText myGame = fitText(QStringLiteral("MY GAME"), {24, QFont::Bold, gray, 8}, width, device);
    const FittedText collection = fitText(QStringLiteral("COLLECTION"), {54, QFont::Black, white}, width, device);
    const FittedText count = fitText(QStringLiteral("%1 Titles").arg(gameCount), {16, QFont::DemiBold, white}, width,
                                     device);
    const FittedText signature = fitText(QStringLiteral("Cataloged via Brindlemoor"), {12, QFont::Normal, gray},
                                         width, device);

    const StackLayout titleBlock{Qt::Vertical, 12, StackAlignment::Center, {}};
    const QList<StackItem> titleItems{StackItem::text(myGame), StackItem::text(collection)};
    // Without an icon, the slot holds the smaller folder symbol: 40 points instead of 60.
    const qreal iconSize = appIcon.isNull() ? kFolderSize : kIconSize;
    const StackLayout signatureBlock{Qt::Vertical, 16, StackAlignment::Center, {}};
    // The icon's item is taller by kIconTopPadding; that padding is taken off again when the
    // icon's frame is computed below.
    const QList<StackItem> signatureItems{StackItem::text(signature),
                                          StackItem::fixed({iconSize, kIconTopPadding + iconSize})};
    const StackLayout countBlock{Qt::Vertical, 20, StackAlignment::Center, {}};
    // The count block's second item is the whole signature block, sized here and placed inside
    // that frame later.
    const QList<StackItem> countItems{StackItem::text(count),
                                      StackItem::fixed(signatureBlock.sizeThatFits(signatureItems))};

    const StackLayout page{Qt::Vertical, 40, StackAlignment::Center, {}};
    // The frames follow the items: 0 is the top gap, 1 the controller, 2 the title block, 3 the
    // divider, 4 the count block and 5 the spacer.
    const QList<QRectF> frames = page.place(
        {StackItem::fixed({0, kCoverTopGap}), StackItem::fixed({kControllerSize, kControllerSize}),
         StackItem::fixed(titleBlock.sizeThatFits(titleItems)), StackItem::fixed({kDividerWidth, CatalogPage::dividerThickness}),
         StackItem::fixed(countBlock.sizeThatFits(countItems)), StackItem::spacer(0)},
        CatalogPage::frame);

    // The glow goes first so the controller is painted over it.
    paintGlow(painter, frames[1], paintController, withOpacity(accent, 0.5), 20);
    paintController(painter, frames[1]);

    const QList<QRectF> titles = titleBlock.place(titleItems, frames[2]);
    myGame.paint(painter, titles[0]);
    collection.paint(painter, titles[1]);

    CatalogPage::paintDivider(painter, frames[3], withOpacity(white, 0.2));

    const QList<QRectF> countFrames = countBlock.place(countItems, frames[4]);
    count.paint(painter, countFrames[0]);
    // The signature block is laid out inside the frame the count block gave its second item.
    const QList<QRectF> signatureFrames = signatureBlock.place(signatureItems, countFrames[1]);
    signature.paint(painter, signatureFrames[0]);
    // This leaves an iconSize square below the padding.
    const QRectF iconFrame = signatureFrames[1].adjusted(0, kIconTopPadding, 0, 0);
    if (appIcon.isNull()) {
        // The folder symbol gets no glow.
        paintSymbol(painter, QStringLiteral("folder.fill"), iconFrame, gray);
        return;
    }
    // Two glows, a tight brighter one and a wider fainter one, both painted under the icon.
    paintGlow(painter, iconFrame, paintIconShape, withOpacity(accent, 0.6), 16);
    paintGlow(painter, iconFrame, paintIconShape, withOpacity(accent, 0.3), 30);
    paintIcon(painter, iconFrame, appIcon);
}
