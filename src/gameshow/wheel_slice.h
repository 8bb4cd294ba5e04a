#pragma once

#include "widgets/fitted_text.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>

class Game;
class QPaintDevice;
class QPainter;

// The outline of one sector of a circle. Angles are degrees measured from 3 o'clock and
// growing clockwise on screen (Qt's own arc angles grow anticlockwise).
struct PieSliceShape
{
    double startAngle;
    double endAngle;

    // For `rect`: from its centre, along the arc of half its width from the start angle
    // to the end angle, and straight back to the centre.
    QPainterPath path(const QRectF& rect) const;
};

// One slot of the wheel of destiny in its 800 × 800 square: a sector filled with the
// slot's colour, outlined in white, with its game's title across the slot or, for an
// empty slot, a goose; either stands on the slot's bisector, 300 points from the centre,
// its top towards the rim.
struct WheelSlice
{
    static constexpr qreal Side = 800;
    static constexpr qreal ContentDistance = 300;
    static constexpr qreal TitleSize = 20;
    static constexpr int TitleMaxLines = 3;
    // The smallest a title is seen, in the window's points, however far the stage is
    // shrunk into a small window: the platform's smallest text style. Smaller, the
    // capitals turned across the slot are no longer read.
    static constexpr qreal ReadableTitleSize = 11;
    static constexpr qreal GooseSide = 80;
    static constexpr qreal OutlineWidth = 4;

    int index = 0;
    int total = 1;
    const Game* game = nullptr;
    QColor color;

    double startAngle() const;
    double endAngle() const;
    double middleAngle() const;
    PieSliceShape shape() const { return {startAngle(), endAngle()}; }
    // 85 % of the slot's chord at the content's distance from the centre.
    qreal titleWidth() const;
    // The game's title in capitals, fitted to the title width for `device`, on a stage
    // drawn at `stageScale` in the window.
    FittedText title(const QPaintDevice* device, qreal stageScale) const;
    // How far a title may shrink on a stage drawn at `stageScale`: to the readable size
    // in the window (55 % on a stage at full size), and not at all on a stage so small
    // that the full size is not more. A title that needs to shrink further is cut with
    // an ellipsis.
    static qreal titleMinimumScale(qreal stageScale);
    // The content's centre in the square.
    QPointF contentCentre() const;
};

// The fill of slot `index`: cyan for even slots, pink for odd ones, both at 0.85.
QColor wheelSlotColor(int index);

// The slices of a wheel with `contenders` (null for an empty slot) drawn together into
// one transparent 800 × 800 picture at `devicePixelRatio`, for a stage drawn at
// `stageScale` in the window: the sectors, their white outlines with a soft white glow,
// then the titles (with a small dark shadow) and geese.
QImage wheelSlicesLayer(const QList<const Game*>& contenders, qreal devicePixelRatio, qreal stageScale);
