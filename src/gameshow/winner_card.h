#pragma once

#include "gameshow/neon_picture.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class Game;
class QPainter;

// The cover the winner card shows for a game: its vertical cover, unless that is
// missing or empty, else its main cover.
QString winnerCoverText(const Game& game);

// The card that announces the wheel's result, centred in the window: "YOUR FATE IS
// SEALED", then the game's title in capitals over its cover (or a glowing placeholder
// while there is none), or for an empty slot a goose and "HONK!"; then the primary
// button ("ACCEPT DESTINY" for a game, "SPIN AGAIN" for an empty slot) over "I MAKE MY
// OWN FATE". Drawn once as one picture; the view draws it scaled as it comes and goes. A
// card too tall for the window (a title of many lines) shrinks about the window's centre
// to fit, and reports its places where they are drawn.
class WinnerCard
{
public:
    enum class Button { Primary, Reject };

    // One piece of the card's column, with the room kept above and below it.
    struct Row
    {
        NeonPicture picture;
        qreal padding = 0;
    };

    static constexpr qreal Spacing = 24;
    static constexpr qreal ButtonWidth = 320;
    static constexpr QSizeF PlaceholderSize{200, 280};
    static constexpr qreal CoverHeight = 280;
    // The room the card keeps from the window's edges, when it must shrink to fit.
    static constexpr qreal WindowMargin = 24;

    // A game's card: `cover` is the loaded picture, or null for the placeholder.
    static WinnerCard forGame(const QString& title, const QImage& cover, const QSizeF& window, qreal devicePixelRatio);
    static WinnerCard forEmptySlot(const QSizeF& window, qreal devicePixelRatio);

    bool isGame() const { return m_isGame; }
    QString primaryTitle() const;
    // In the window, without the glows.
    QRectF bounds() const;
    QRectF buttonRect(Button button) const;
    // Where the cover, or its placeholder, stands; empty for an empty slot.
    QRectF coverRect() const { return m_coverRect; }
    std::optional<Button> buttonAt(const QPointF& point) const;

    // The card grown from nothing about the window's centre by `presence` (1 in place),
    // fading in with it.
    void paint(QPainter& painter, double presence) const;

private:
    WinnerCard() = default;
    static WinnerCard assemble(bool isGame, const std::vector<Row>& middle, const QSizeF& window,
                               qreal devicePixelRatio);

    bool m_isGame = false;
    QSizeF m_window;
    NeonPicture m_picture;
    QPointF m_topLeft;
    QRectF m_coverRect;
    QRectF m_primary;
    QRectF m_reject;
    qreal m_scale = 1;
};
