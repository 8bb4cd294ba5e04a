#pragma once

#include "insights/wave_ribbon.h"

#include <QCache>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

#include <functional>

class QPainter;

// Draws the wave ribbon behind the release timeline, only where it is seen: the back wave
// (blurred), the three dot layers and the front wave. The still waves are drawn in tiles
// that are kept, so a frame costs the dots in view and a few cached pictures; only
// scrolling to a new stretch draws new tiles.
class PS3WaveRibbonView
{
public:
    // The ribbon of `itemCount` items, `totalWidth` wide (RibbonHeight high), with one
    // colour stop per item. Forgets the tiles of the ribbon before.
    void setRibbon(int itemCount, qreal totalWidth, std::function<QColor(int)> stopColor);
    // No ribbon: nothing is drawn.
    void clear();
    bool isEmpty() const { return m_width <= 0; }

    // Paints what falls inside `visible` (painter coordinates) of the ribbon whose box has
    // its top-left corner at `origin`, with the dots at time `t` (ribbonTime).
    void paint(QPainter& painter, const QPointF& origin, const QRectF& visible, double t);

    static constexpr int TileWidth = 256;

private:
    void paintWave(QPainter& painter, const QPointF& origin, qreal left, qreal right, const RibbonWave& wave);
    QPixmap waveTile(const RibbonWave& wave, int tile, qreal ratio);
    void paintDots(QPainter& painter, const QPointF& origin, qreal left, qreal right, RibbonDotLayer layer, double t);
    QPixmap softDot(int stop, qreal radius, qreal ratio);
    QColor stopColor(int stop) const;

    int m_itemCount = 0;
    qreal m_width = 0;
    std::function<QColor(int)> m_stopColor;
    qreal m_tileRatio = 0;
    QCache<qint64, QPixmap> m_tiles{96};
    QHash<quint64, QPixmap> m_softDots; // by colour and radius
};
