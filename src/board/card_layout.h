#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Where the parts of a game card stand. The cover's row holds, from the leading edge, the
// check circle (select mode), the cover, the title row (a trophy, then the title on up to
// two lines), a flexible space and the badges at the trailing edge, in two rows. No part
// lies over another, and none reaches past the card's inset.
//
// The title always keeps room for its first few characters. A card too narrow for all of
// that beside the cover makes room in this order: the badges stand in more rows of fewer
// badges, or in rows of their own below the cover's row; then the title gives up its
// second line and takes a line of its own below the cover's row. Of the ways that keep the
// title beside the cover (or, failing all of them, of those that put it below), the card
// takes the one that makes it shortest; a card grows taller only for what it holds.
namespace CardLayout {
constexpr int Inset = 8;
constexpr int Spacing = 12;
constexpr int CheckCircleSize = 18;
constexpr int CoverWidth = 75;
constexpr int CoverHeight = 35;
constexpr int TrophySize = 11;
constexpr int TrophyGap = 4;
constexpr int BadgeGap = 4;
// Between the cover's row and a line below it, and between two such lines.
constexpr int LineGap = 4;
// How many of the title's first characters a card always has room for.
constexpr int TitleMinimumCharacters = 8;
} // namespace CardLayout

// What a card shows, as far as its layout is concerned.
struct CardContent
{
    bool hasTrophy = false;
    // See `TitleMinimumWidths`.
    qreal titleMinimumWidth = 0;
    qreal titleLineHeight = 0;
    // Each badge's size, in the badges' order.
    QList<QSizeF> badges;
};

// The room titles in one font need on one line to show their first characters with an
// ellipsis after them, or the whole title when it has no more characters than that (or
// only up to its first line break). A board measures every title of its columns, so the
// characters' advances are added up, each character measured once, with a little more
// for what kerning may add between two of them; laying out each title would cost a
// thousand times as much.
class TitleMinimumWidths
{
public:
    explicit TitleMinimumWidths(const QFont& font);
    qreal operator()(const QString& title);

private:
    qreal advance(QStringView character);

    QFontMetricsF m_metrics;
    QHash<char16_t, qreal> m_advances;
    // Characters of more than one code unit: a surrogate pair, a letter and its accents.
    QHash<QString, qreal> m_clusterAdvances;
};

// Badges stood in `rows` rows, each holding as even a share as it can, the upper rows the
// larger (7 badges in 2 rows: 4 and 3; in 3 rows: 3, 2 and 2), each row aligned to the
// trailing edge, 4 pixels between badges and between rows.
struct BadgeRows
{
    QSizeF size;
    // Each badge's place in the block, in the badges' order.
    QList<QRectF> badges;
};
BadgeRows badgeRows(const QList<QSizeF>& badges, int rows);

struct CardParts
{
    // Empty outside select mode.
    QRectF checkCircle;
    QRectF cover;
    // Empty without a trophy.
    QRectF trophy;
    // The title's own room, after the trophy.
    QRectF title;
    // 2 beside the cover; 1 on a line of its own below it.
    int titleLines = 0;
    // Empty without badges.
    QRectF badges;
    int badgeRows = 0;
};

// How tall a card `width` wide is, with or without the check circle's room.
qreal cardHeight(qreal width, bool selectMode, const CardContent& content);

// `selectModeProgress` runs from 0 (no check circle) to 1 (the circle in place) while
// select mode comes and goes: the circle slides in from beyond the leading edge and pushes
// the rest along. While it is anywhere but 0 the card is laid out for the circle's whole
// room, so that it keeps its height while the circle slides.
CardParts cardParts(const QRectF& card, qreal selectModeProgress, const CardContent& content);
