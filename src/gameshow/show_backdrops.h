#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <vector>

class QPainter;

// A filled circle of the show's drawings.
struct ShowDot
{
    QPointF centre;
    qreal diameter;
    QColor color;
};

// Fills each dot, in order.
void paintShowDots(QPainter& painter, const std::vector<ShowDot>& dots);

// The field of light dots over the centre of the wheel: 36 spokes every 10 degrees with
// ten dots each, out to half the canvas's width, yellow, cyan and pink. It never changes;
// the wheel turns it.
struct RadialLEDMatrix
{
    static constexpr int Spokes = 36;
    static constexpr int DotsPerSpoke = 10;
    static constexpr qreal DotDiameter = 4;

    static std::vector<ShowDot> dots(const QSizeF& canvas);
    static void paint(QPainter& painter, const QSizeF& canvas);
};

// The wheel's full-window backdrop at time `t` (seconds): 36 arcs turning about the
// centre, even ones one way and odd ones the other, and 80 particles circling; all of
// it faster, longer, thicker and brighter while the wheel spins. Around them the canvas
// stays transparent.
struct FullEdgeCosmosVortexView
{
    // An arc along a circle, from `startAngle` on over `span` degrees, clockwise from
    // 3 o'clock.
    struct Arc
    {
        QPointF centre;
        qreal radius;
        qreal startAngle;
        qreal span;
        QColor color;
        qreal width;
    };

    static constexpr int ArcCount = 36;
    static constexpr int ParticleCount = 80;

    bool isSpinning = false;
    QColor cyan;
    QColor pink;
    QColor gold;

    std::vector<Arc> arcs(const QSizeF& canvas, double t) const;
    // None on a canvas too small to give the particles a distance.
    std::vector<ShowDot> particles(const QSizeF& canvas, double t) const;
    // Draws the backdrop by way of `layer`, a picture of the canvas's size that the caller
    // keeps from frame to frame (it is made or resized here as needed).
    void paint(QPainter& painter, const QSizeF& canvas, double t, QImage& layer) const;
};

// The winner card's full-window backdrop at time `t` (seconds): ten arms curling out
// from the centre, alternately one way and the other, each a stream of 22 particles that
// leave the centre every 3 seconds, shrink on their way and fade in and out.
struct ContinuousSpiralingSupernovaView
{
    static constexpr int Arms = 10;
    static constexpr int ParticlesPerArm = 22;
    static constexpr double TravelSeconds = 3;

    QColor cyan;
    QColor pink;
    QColor gold;

    std::vector<ShowDot> particles(const QSizeF& canvas, double t) const;
    void paint(QPainter& painter, const QSizeF& canvas, double t) const;
};
