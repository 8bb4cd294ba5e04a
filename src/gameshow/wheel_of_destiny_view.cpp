/*
 * Draws the wheel of destiny and turns clicks into calls on the `WheelOfDestiny` it owns. Each
 * paint makes sure the cached pictures match the current pixel ratio and stage scale
 * (`preparePictures`), then draws the backdrop, the vortex, the wheel, the "SPIN" button and the
 * winner card in that order. The model's `stateChanged` rebuilds the card and wakes the frame
 * ticker. The winning cover is requested from the view's own image cache and put into the card
 * once `coverArrived` reports it. Presses and releases go through `controlAt`, which maps a window
 * point to the control under it.
 */
#include "gameshow/wheel_of_destiny_view.h"

#include "gameshow/neon_palette.h"
#include "gameshow/show_backdrops.h"
#include "gameshow/wheel_of_destiny.h"
#include "gameshow/wheel_slice.h"
#include "model/game.h"
#include "widgets/frame_ticker.h"
#include "widgets/palette_style.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The card's covers are kept only for this wheel.
constexpr int WheelCoverLimit = 8;
constexpr qreal WinnerVeilOpacity = 0.82;

} // namespace

WheelOfDestinyView::WheelOfDestinyView(const QList<Game*>& contenders, GameShowMusic& music, WheelSounds& sounds,
                                       QRandomGenerator& random, Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_wheel(new WheelOfDestiny(contenders, music, sounds, random, clock, this))
    , m_frames(new FrameTicker(this))
    , m_covers(this, WheelCoverLimit)
{
    m_covers.setLocalFolders(BrindleImageCache::shared().localFolders());
    // Every paint covers the whole widget with the backdrop drawn over `ground`, so Qt does not
    // need to clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_wheel, &WheelOfDestiny::stateChanged, this, &WheelOfDestinyView::stateChanged);
    connect(&m_covers, &BrindleImageCache::imageLoaded, this, &WheelOfDestinyView::coverArrived);
}

WheelOfDestinyView::~WheelOfDestinyView() = default;

QRectF WheelOfDestinyView::spinButtonRect() const
{
    // An empty rect contains no point, so `controlAt` cannot report `Spin` while a spin runs or a
    // card shows.
    if (m_wheel->isSpinning() || m_wheel->showsWinner())
        return {};
    const StageFit fit = stageFit();
    return fit.toWindow(WheelStage::Layout(fit.stage).spinButton);
}

void WheelOfDestinyView::stateChanged()
{
    // The card is only rebuilt when a result is being shown. After `spinAgain`, `m_card` stays as
    // it is so that it can spring away as `cardPresence` falls to 0.
    if (m_wheel->showsWinner())
        rebuildCard();
    m_frames->wake();
    update();
}

// The card of the current result, with the cover as far as it has come.
void WheelOfDestinyView::rebuildCard()
{
    // There is no winning index before the first spin.
    if (!m_wheel->winningIndex()) {
        m_card.reset();
        return;
    }
    Game* game = m_wheel->winner();
    const StageFit fit = stageFit();
    const qreal ratio = pictureRatio(devicePixelRatioF() * fit.scale);
    if (!game) {
        m_coverKey.reset();
        m_cover = QImage();
        m_card = WinnerCard::forEmptySlot(fit.stage, ratio);
        return;
    }
    const QString url = winnerCoverText(*game);
    // Decoded for the card at full size, so a window resized under the card keeps it.
    const QSize decodeSize(1, int(std::ceil(WinnerCard::CoverHeight * devicePixelRatioF())));
    const QString key = BrindleImageCache::cacheKey(url, decodeSize);
    // The cover is only requested when the key changes. Until it loads, `lookup.image` may be
    // null; `coverArrived` supplies it later.
    if (m_coverKey != key) {
        m_coverKey = key;
        const BrindleImageCache::Lookup lookup = m_covers.request(url, decodeSize);
        m_cover = lookup.image;
    }
    m_card = WinnerCard::forGame(game->title(), m_cover, fit.stage, ratio);
}

void WheelOfDestinyView::coverArrived(const QString& key, const QImage& image)
{
    // An image for an earlier winner, or for a key no longer wanted, is ignored.
    if (key != m_coverKey)
        return;
    m_cover = image;
    if (m_card)
        rebuildCard();
    update();
}

void WheelOfDestinyView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The backdrop is only dropped here. `preparePictures` rebuilds it at the next paint, once the
    // new stage fit is known.
    m_backdrop = QImage();
    if (m_card)
        rebuildCard();
}

// The pictures at the pixels the stage is drawn with; the titles on the slices also as
// far as the stage is shrunk.
void WheelOfDestinyView::preparePictures(qreal ratio, const StageFit& fit)
{
    const qreal titleMinimumScale = WheelSlice::titleMinimumScale(fit.scale);
    // Slice titles are fitted against `titleMinimumScale`, so the layer is rebuilt when that
    // changes as well. At a stage scale of 1 it is 11 / 20 = 0.55; at a scale of 0.5 it is 11 /
    // 10, clamped to 1.
    if (m_pictures.devicePixelRatio != ratio || m_pictures.titleMinimumScale != titleMinimumScale) {
        m_pictures.titleMinimumScale = titleMinimumScale;
        m_pictures.slices = wheelSlicesLayer(m_wheel->contenders(), ratio, fit.scale);
    }
    if (m_pictures.devicePixelRatio != ratio) {
        m_pictures.devicePixelRatio = ratio;
        m_pictures.lights = WheelStage::lights(ratio);
        m_pictures.floorPool = WheelStage::floorPool(ratio);
        m_pictures.floorRim = WheelStage::floorRim(ratio);
        m_pictures.ring = WheelStage::outerRing(ratio);
        m_pictures.disc = WheelStage::centreDisc(ratio);
        m_pictures.hub = WheelStage::hub(ratio);
        m_pictures.pointer = WheelStage::pointer(ratio);
        m_pictures.spinButton = WheelStage::spinButton(ratio);
        // A new pixel ratio makes the backdrop and the card's pictures stale too.
        m_backdrop = QImage();
        if (m_card)
            rebuildCard();
    }
    if (m_backdrop.isNull())
        m_backdrop = WheelStage::backdrop(fit.stage, ratio);
}

void WheelOfDestinyView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const StageFit fit = stageFit();
    // From here on, everything is drawn in the stage's points.
    painter.scale(fit.scale, fit.scale);
    // The ratio is taken from the painter after scaling, so pictures are made at the device pixels
    // the shrunk stage actually covers.
    preparePictures(pictureRatio(pixelsPerPoint(painter)), fit);
    const WheelStage::Layout layout(fit.stage);
    // `ground` reaches the last device pixel, leaving no strip unpainted under
    // `WA_OpaquePaintEvent`.
    const QRectF ground(QPointF(0, 0), fit.pixelCover(devicePixelRatioF()));
    painter.drawImage(ground, m_backdrop);
    FullEdgeCosmosVortexView{m_wheel->isSpinning(), Neon::cyan(), Neon::pink(), Neon::gold()}.paint(
        painter, fit.stage, m_wheel->clock().now(), m_vortexLayer);
    m_pictures.floorPool.drawCentred(painter, layout.floorPoolCentre);
    m_pictures.floorRim.drawCentred(painter, layout.floorRimCentre);
    paintWheel(painter, layout);

    const double spinPresence = m_wheel->spinButtonPresence();
    // The button scales about its own centre as its spring brings it in. Opacity is capped at 1
    // while the spring overshoots, and the button dims to 0.75 while pressed.
    if (!m_wheel->isSpinning() && !m_wheel->showsWinner() && spinPresence > 0) {
        painter.save();
        const QPointF centre = layout.spinButton.center();
        painter.translate(centre);
        painter.scale(spinPresence, spinPresence);
        painter.translate(-centre);
        painter.setOpacity(std::min(spinPresence, 1.0) * (m_pressed == Control::Spin ? 0.75 : 1.0));
        m_pictures.spinButton.draw(painter, layout.spinButton.topLeft());
        painter.restore();
    }
    paintWinner(painter, fit.stage, ground);
}

void WheelOfDestinyView::paintWheel(QPainter& painter, const WheelStage::Layout& layout)
{
    const QPointF centre = layout.wheelCentre;
    const double angle = m_wheel->rotationAngle();
    const auto turned = [&](const QImage& image, double degrees) {
        const QSizeF size = image.deviceIndependentSize();
        painter.save();
        painter.translate(centre);
        // The angle keeps growing from spin to spin; `fmod` keeps the value passed to `rotate`
        // within (-360, 360).
        painter.rotate(std::fmod(degrees, 360.0));
        painter.drawImage(QPointF(-size.width() / 2, -size.height() / 2), image);
        painter.restore();
    };
    m_pictures.ring.drawCentred(painter, centre);
    turned(m_pictures.slices, angle);
    m_pictures.disc.drawCentred(painter, centre);
    turned(m_pictures.lights, angle / 2);
    m_pictures.hub.drawCentred(painter, centre);
    m_pictures.pointer.drawCentred(painter, centre);
}

void WheelOfDestinyView::paintWinner(QPainter& painter, const QSizeF& stage, const QRectF& ground)
{
    const double presence = m_wheel->cardPresence();
    // The card keeps painting while its presence springs back towards 0 after "SPIN AGAIN", and
    // stops below 0.001.
    if (!m_card || presence <= 0.001)
        return;
    // Only the veil and the burst are clamped to full opacity; the card gets the raw presence, so
    // it can overshoot.
    const double fade = std::clamp(presence, 0.0, 1.0);
    painter.save();
    painter.setOpacity(fade);
    painter.fillRect(ground, PaletteStyle::withOpacity(Qt::black, WinnerVeilOpacity));
    ContinuousSpiralingSupernovaView{Neon::cyan(), Neon::pink(), Neon::gold()}.paint(painter, stage,
                                                                                   m_wheel->clock().now());
    painter.restore();
    m_card->paint(painter, presence);
}

std::optional<WheelOfDestinyView::Control> WheelOfDestinyView::controlAt(const QPointF& point) const
{
    // While the card shows, only its buttons take clicks, and a click that misses them does
    // nothing.
    if (m_wheel->showsWinner() && m_card) {
        const std::optional<WinnerCard::Button> button = m_card->buttonAt(stageFit().toStage(point));
        if (!button)
            return std::nullopt;
        return *button == WinnerCard::Button::Primary ? Control::Primary : Control::Reject;
    }
    if (spinButtonRect().contains(point))
        return Control::Spin;
    return std::nullopt;
}

void WheelOfDestinyView::mousePressEvent(QMouseEvent* event)
{
    // Any button other than the left one clears the press.
    m_pressed = event->button() == Qt::LeftButton ? controlAt(event->position()) : std::nullopt;
    update();
}

void WheelOfDestinyView::mouseReleaseEvent(QMouseEvent* event)
{
    const std::optional<Control> pressed = std::exchange(m_pressed, std::nullopt);
    update();
    // A click only counts if the release lands on the same control as the press, so dragging off a
    // control cancels it.
    if (event->button() != Qt::LeftButton || !pressed || controlAt(event->position()) != pressed)
        return;
    switch (*pressed) {
    case Control::Spin:
        m_wheel->spin();
        break;
    case Control::Primary:
        // On a game's card the primary button accepts; on an empty slot's card it spins again.
        if (m_card && m_card->isGame())
            m_wheel->accept();
        else
            m_wheel->spinAgain();
        break;
    case Control::Reject:
        m_wheel->reject();
        break;
    }
}
