#pragma once

#include <QPainterPath>
#include <QPixmap>
#include <QRectF>

class QPainter;

// The frame of a monitor on the show's set: a dark rim with a glowing yellow outline
// around a screen edged by a thin yellow line, casting a shadow downwards. Rounded around
// the survey board's question and answers, elliptic around the whole board. What lies
// behind the screen and what lies over its edge are each drawn once per size and kept.
class MonitorBezel
{
public:
    enum class Shape { Rounded, Elliptic };

    explicit MonitorBezel(Shape shape) : m_shape(shape) {}

    // The rim's width around the screen.
    qreal padding() const;
    // The screen's outline: what shows on it is clipped to this.
    QPainterPath screenShape(const QRectF& screen) const;
    // The frame's outer rectangle around `screen`.
    QRectF frameRect(const QRectF& screen) const;

    // The shadow and the rim, to paint before the screen's content.
    void paintBehind(QPainter& painter, const QRectF& screen);
    // The screen's line and the rim's glowing outline, to paint after it.
    void paintOver(QPainter& painter, const QRectF& screen);

private:
    QPainterPath outline(const QRectF& rect, qreal radius) const;
    void prepare(const QSizeF& screen, qreal devicePixelRatio);
    // A rectangle in the middle of the screen where what lies behind the screen is only
    // the rim's colour and nothing lies over it: filled plainly and left out, it costs
    // little.
    QRectF plainMiddle(const QRectF& screen) const;
    // Draws the picture but for the screen's plain middle, and returns that middle.
    QRectF paintAround(QPainter& painter, const QRectF& screen, const QPixmap& picture) const;

    Shape m_shape;
    QSizeF m_screen;
    qreal m_ratio = 0;
    QPixmap m_behind;
    QPixmap m_over;
};
