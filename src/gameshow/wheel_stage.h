#pragma once

#include "gameshow/neon_picture.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Where the wheel's scene stands in a window of a size, and the unchanging parts of it,
// each drawn once as a picture at a pixel ratio. Points; the wheel is an 800 × 800 square
// in the middle of the window, the stage floor sits on the bottom edge and "SPIN" in the
// bottom right corner.
namespace WheelStage {

inline constexpr qreal WheelSide = 800;
inline constexpr qreal LightsSide = 430;
inline constexpr qreal RingSide = 820;
// How far the pointer reaches above the wheel's centre: its base stands 70 points above
// the wheel's square.
inline constexpr qreal PointerReach = WheelSide / 2 + 70;
// The room the scene needs at its full size: the wheel with its pointer and their glow,
// and "SPIN" in the corner clear of the wheel's ring. A smaller window shows the scene
// shrunk (StageFit).
inline constexpr QSizeF NeededRoom{960, 2 * (PointerReach + 10)};

struct Layout
{
    explicit Layout(const QSizeF& window);

    QRectF window;
    QPointF wheelCentre;
    QPointF pinkGlowCentre;
    QPointF cyanGlowCentre;
    // The two ellipses of the floor: the pink pool of light and the cyan rim.
    QPointF floorPoolCentre;
    QPointF floorRimCentre;
    // The plate of "SPIN", without its glow.
    QRectF spinButton;
};

// The stage's colour with the two soft pools of pink and cyan light, as large as the
// window.
QImage backdrop(const QSizeF& window, qreal devicePixelRatio);
// The pink pool of the floor (centred on `floorPoolCentre`) and its cyan rim (centred on
// `floorRimCentre`).
NeonPicture floorPool(qreal devicePixelRatio);
NeonPicture floorRim(qreal devicePixelRatio);
// Centred on the wheel, back to front: the outer ring, the dark centre disc under the
// lights, the lights (a square `LightsSide` wide, to be turned), the hub, and the pointer
// (centred on the wheel too, so it stands at the top).
NeonPicture outerRing(qreal devicePixelRatio);
NeonPicture centreDisc(qreal devicePixelRatio);
QImage lights(qreal devicePixelRatio);
NeonPicture hub(qreal devicePixelRatio);
NeonPicture pointer(qreal devicePixelRatio);
// "SPIN" on its plate, the size of `Layout::spinButton`.
NeonPicture spinButton(qreal devicePixelRatio);
QSizeF spinButtonSize();

} // namespace WheelStage
