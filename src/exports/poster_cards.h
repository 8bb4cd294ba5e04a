#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPaintDevice;
class QPainter;

// The small cards of the collection poster, painted in points on any painter (the
// poster's image at ratio 2, a PDF page). Each takes the full width it is given and is
// as tall as `height` says for that width; `paint` fills the whole frame it is handed.

// A figure with its caption beside a symbol.
struct PosterStatCard
{
    QString title;
    QString value;
    QString icon;
    QColor color;

    qreal height(const QPaintDevice* device, qreal width) const;
    void paint(QPainter& painter, const QRectF& frame) const;
};

// A card naming one game, with its cover; "N/A" without a game.
struct PosterHighlightCard
{
    static constexpr QSizeF coverSize{42, 60};

    QString title;
    std::optional<QString> gameTitle; // none: no game to name
    QImage cover;                     // the game's cover; null gives the placeholder
    QString icon;
    QColor color;

    qreal height(const QPaintDevice* device, qreal width) const;
    void paint(QPainter& painter, const QRectF& frame) const;
};

// A fun fact: a symbol and a caption over a figure and a line of explanation.
struct BrindleFactTile
{
    QString icon;
    QColor iconColor;
    QString title;
    QString value;
    QString subtitle;

    qreal height(const QPaintDevice* device, qreal width) const;
    void paint(QPainter& painter, const QRectF& frame) const;
};

// A game's cover filling `frame` (cropped to it, aspect kept) with rounded corners, or,
// for a null image, the placeholder: a faint panel with a controller on it.
void paintPosterCoverArt(QPainter& painter, const QRectF& frame, const QImage& cover);
