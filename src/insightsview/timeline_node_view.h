#pragma once

#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>

class Game;
class QPainter;
struct ConsoleEvent;

// Draws one node of the release timeline in its own box of 160 × 514 points (the painter
// translated to the box's top-left corner), and says where a game node's clickable parts
// lie. Games hang below the axis with their vertical cover, launches stand above it in a
// coloured disc; both put their dot on the axis, 257 points down. The fixed parts
// (capsules, discs, the trophy, placeholders, shadows) are drawn once and kept.
class TimelineNodeView
{
public:
    static constexpr QSizeF CoverSize{105, 150};
    static constexpr qreal TitleWidth = 130;

    TimelineNodeView(const QFont& base, const QPalette& palette, qreal devicePixelRatio);

    // A game node: its trophy when its column is finished, its era's dot (with the
    // decade capsule when asked), stem and date, the cover card (`cover` fitted within
    // CoverSize, or the placeholder when null) and the title.
    void paintGame(QPainter& painter, const Game& game, int era, bool showsCapsule, const QPixmap& cover) const;
    // A launch node: the disc with the console's picture, its name and date, and its dot
    // in the console's own colour (with the capsule in the era's colour when asked).
    void paintConsole(QPainter& painter, const ConsoleEvent& launch, int era, bool showsCapsule) const;

    // Where a game node's cover card and title lie in the node.
    QRectF coverRect() const;
    QRectF titleRect(const QString& title) const;

private:
    void paintDot(QPainter& painter, const QColor& color, qreal diameter) const;
    void paintCapsule(QPainter& painter, int era) const;
    void paintPlaceholder(QPainter& painter, const QRectF& card, const QString& title) const;
    void paintCover(QPainter& painter, const QRectF& card, const QPixmap& cover) const;
    void paintDisc(QPainter& painter, const QPointF& topLeft, const ConsoleEvent& launch) const;
    qreal dateHeight() const;

    QFont m_caption;
    QFont m_captionBold;
    QFont m_caption2Bold;
    QFont m_capsule;
    QPalette m_palette;
    qreal m_ratio;
};
