#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// A stage made for a room of at least `needed` points, fitted into a window that may be
// smaller: the stage lays itself out in `stage`, the window's size in the stage's own
// points, and is drawn shrunk by `scale` as one picture, so nothing of it is cut off and
// its proportions hold. A window with the room keeps the stage at its full size (scale 1);
// the stage never grows beyond it.
struct StageFit
{
    StageFit(const QSizeF& window, const QSizeF& needed);

    qreal scale = 1;
    QSizeF stage;

    // The stage's points out to the window's last device pixels at `devicePixelRatio`. At a
    // fractional ratio those lie partly past the window's last point: a ground laid only
    // as far as the stage reaches leaves them as they were.
    QSizeF pixelCover(qreal devicePixelRatio) const;

    // From the window's coordinates to the stage's, and back.
    QPointF toStage(const QPointF& point) const { return point / scale; }
    QRectF toWindow(const QRectF& rect) const
    {
        return QRectF(rect.topLeft() * scale, rect.size() * scale);
    }
};
