/*
 * Paints the animated ribbon behind the timeline, limited to the visible span: a blurred back
 * wave, three dot layers, then the front wave. Waves are drawn in fixed-width tiles cached by tile
 * index and wave, and blurred dots are cached by colour and radius. Both caches are emptied when
 * setRibbon runs or the pixel ratio changes. The stop-colour callback given to setRibbon colours
 * both the waves and the dots.
 */
#include "insightsview/wave_ribbon_view.h"

#include "widgets/soft_shadow.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// How far above and below the middle line a wave's stroke (and its blur) reaches.
qreal waveReach(const RibbonWave& wave)
{
    // Amplitude, half the stroke, the blur spread and a spare point; for amplitude 20 and stroke 4
    // that is 23 plus the spread.
    return wave.amplitude + wave.strokeWidth / 2 + blurSpread(wave.blurRadius) + 1;
}

// The margin a tile draws beyond its sides, so that its blur reads as one with its neighbours'.
int tileMargin(const RibbonWave& wave)
{
    return int(std::ceil(blurSpread(wave.blurRadius)));
}

bool isBackWave(const RibbonWave& wave)
{
    // Blur alone tells the two waves apart in the tile key.
    return wave.blurRadius > 0;
}

} // namespace

void PS3WaveRibbonView::setRibbon(int itemCount, qreal totalWidth, std::function<QColor(int)> stopColor)
{
    // Tiles depend on count, width and colours, so both caches are emptied.
    m_itemCount = itemCount;
    m_width = totalWidth;
    m_stopColor = std::move(stopColor);
    m_tiles.clear();
    m_softDots.clear();
}

void PS3WaveRibbonView::clear()
{
    setRibbon(0, 0, nullptr);
}

QColor PS3WaveRibbonView::stopColor(int stop) const
{
    // With a negative stop or no callback, as after clear, the colour is white.
    return stop < 0 || !m_stopColor ? QColor(Qt::white) : m_stopColor(stop);
}

void PS3WaveRibbonView::paint(QPainter& painter, const QPointF& origin, const QRectF& visible, double t)
{
    if (isEmpty())
        return;
    // Converts the visible span to ribbon x and clamps it to 0..width: origin x −500 with visible
    // 0..800 gives 500..1300.
    const qreal left = std::max<qreal>(0, visible.left() - origin.x());
    const qreal right = std::min(m_width, visible.right() - origin.x());
    if (right < left)
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Every cached pixmap was drawn at the old ratio, so both caches are dropped.
    if (ratio != m_tileRatio) {
        m_tiles.clear();
        m_softDots.clear();
        m_tileRatio = ratio;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Drawn back to front, so the sharp wave lies over the dots.
    paintWave(painter, origin, left, right, RibbonBackWave);
    for (RibbonDotLayer layer : {RibbonDotLayer::A, RibbonDotLayer::B, RibbonDotLayer::C})
        paintDots(painter, origin, left, right, layer, t);
    paintWave(painter, origin, left, right, RibbonFrontWave);
    painter.restore();
}

void PS3WaveRibbonView::paintWave(QPainter& painter, const QPointF& origin, qreal left, qreal right,
                                  const RibbonWave& wave)
{
    painter.setOpacity(wave.layerOpacity);
    // Tiles are centred on the ribbon's middle line.
    const qreal top = RibbonHeight / 2 - waveReach(wave);
    // If TileWidth were 256, span 500..1300 would draw tiles 1 through 5.
    for (int tile = int(left / TileWidth); tile <= int(right / TileWidth); ++tile)
        painter.drawPixmap(origin + QPointF(qreal(tile) * TileWidth, top), waveTile(wave, tile, m_tileRatio));
}

QPixmap PS3WaveRibbonView::waveTile(const RibbonWave& wave, int tile, qreal ratio)
{
    // Tile 3 is keyed 6 for the front wave and 7 for the back.
    const qint64 key = qint64(tile) * 2 + (isBackWave(wave) ? 1 : 0);
    if (const QPixmap* kept = m_tiles.object(key))
        return *kept;

    const int margin = tileMargin(wave);
    const qreal reach = waveReach(wave);
    const qreal tileLeft = qreal(tile) * TileWidth;
    // Wider by the blur margin on each side, so neighbouring blur reaches in; twice the reach
    // high.
    const QSizeF canvasSize(TileWidth + 2 * margin, 2 * reach);
    // A blurred wave loses nothing drawn at half the pixels, and blurs four times faster.
    const qreal drawRatio = wave.blurRadius > 0 ? ratio / 2 : ratio;
    QImage canvas((canvasSize * drawRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        // Scaled by hand: a pixel ratio below 1 is not one a painter honours.
        painter.scale(drawRatio, drawRatio);
        // Maps ribbon coordinates onto the canvas, with the canvas's top-left at (tileLeft −
        // margin, middle − reach).
        painter.translate(-(tileLeft - margin), -(RibbonHeight / 2 - reach));
        // Points a little past the canvas on each side, so the stroke's ends lie outside it.
        const qreal from = tileLeft - margin - wave.strokeWidth;
        const qreal to = tileLeft + TileWidth + margin + wave.strokeWidth;
        const QLinearGradient gradient =
            ribbonGradientSlice(m_itemCount, m_width, from, to, [this](int stop) { return stopColor(stop); },
                                wave.colorOpacity);
        // Flat caps end the stroke past the canvas; a miter limit of 10 keeps sharp bends pointed.
        QPen pen(QBrush(gradient), wave.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        const PS3WavePath path{m_itemCount, wave.amplitude, wave.phase};
        painter.drawPath(path.path(QSizeF(m_width, RibbonHeight), from, to));
    }
    if (wave.blurRadius > 0)
        canvas = softened(canvas, blurSpread(wave.blurRadius) * drawRatio)
                     .scaled((canvasSize * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Crops the margins away; the seams match because each tile blurred its neighbours' strokes
    // too.
    QImage cropped = canvas.copy(QRect(qRound(margin * ratio), 0, qRound(TileWidth * ratio), canvas.height()));
    cropped.setDevicePixelRatio(ratio);
    const QPixmap pixmap = QPixmap::fromImage(cropped);
    m_tiles.insert(key, new QPixmap(pixmap));
    return pixmap;
}

void PS3WaveRibbonView::paintDots(QPainter& painter, const QPointF& origin, qreal left, qreal right,
                                  RibbonDotLayer layer, double t)
{
    const QSizeF size(m_width, RibbonHeight);
    for (int index : ribbonDotsNear(layer, m_itemCount, m_width, left, right)) {
        const RibbonDot dot = ribbonDot(layer, index, m_itemCount, m_itemCount, size, t);
        // Fully faded dots are skipped.
        if (dot.opacity <= 0)
            continue;
        painter.setOpacity(dot.opacity);
        const QRectF square = dot.square.translated(origin);
        if (layer == RibbonDotLayer::B) {
            // Layer B uses cached blurred discs centred on the dot's square instead of sharp
            // ellipses.
            const QPixmap soft = softDot(dot.stop, dot.square.width() / 2, m_tileRatio);
            const QSizeF size = soft.deviceIndependentSize();
            painter.drawPixmap(square.center() - QPointF(size.width() / 2, size.height() / 2), soft);
            continue;
        }
        QColor color = stopColor(dot.stop);
        // The colour's own alpha is scaled by colorOpacity, on top of the painter's opacity.
        color.setAlphaF(float(color.alphaF() * dot.colorOpacity));
        painter.setBrush(color);
        painter.drawEllipse(square);
        if (dot.core) {
            // The optional white core has its own opacity.
            painter.setOpacity(dot.coreOpacity);
            painter.setBrush(Qt::white);
            painter.drawEllipse(dot.core->translated(origin));
        }
    }
}

QPixmap PS3WaveRibbonView::softDot(int stop, qreal radius, qreal ratio)
{
    // Radii a tenth of a point apart look alike once blurred; the stops share a few colours.
    const int tenths = qRound(radius * 10);
    const QColor color = stopColor(stop);
    // The colour's rgba fills the bits above the low 16, which hold the tenths.
    const quint64 key = (quint64(color.rgba()) << 16) | quint64(tenths);
    if (const auto kept = m_softDots.constFind(key); kept != m_softDots.cend())
        return *kept;
    const qreal r = tenths / 10.0;
    // The disc in the middle of room for its blur.
    const qreal side = 2 * (r + std::ceil(blurSpread(RibbonDotBlurRadius)) + 1);
    QImage disc(QSize(qCeil(side * ratio), qCeil(side * ratio)), QImage::Format_ARGB32_Premultiplied);
    disc.setDevicePixelRatio(ratio);
    disc.fill(Qt::transparent);
    {
        QPainter painter(&disc);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Black marks the shape only; softShadow tints the blur with the stop's colour.
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPointF(side / 2, side / 2), r, r);
    }
    const QPixmap blurred = QPixmap::fromImage(softShadow(disc, color, blurSpread(RibbonDotBlurRadius) * ratio));
    m_softDots.insert(key, blurred);
    return blurred;
}
