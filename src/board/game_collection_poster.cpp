/*
 * Paints one game as a poster in a grid. The loaded cover fills the poster; otherwise a dimmed
 * title card shows a controller glyph and the title. Over either, it draws a glowing frame in the
 * game's column colour, an accent ring when the game is selected, and a trophy disc in the
 * top-right corner in a column named "Completed". The frame, trophy disc and backdrop are each
 * drawn once per size, colour and pixel ratio through cachedDrawing and reused. Every cell has the
 * same size: the held poster size plus the grid gap.
 */
#include "board/game_collection_poster.h"

#include "board/board_style.h"
#include "board/card_actions.h"
#include "board/game_list_model.h"
#include "board/poster_grid.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "model/game.h"
#include "widgets/cached_drawing.h"
#include "widgets/symbol_image.h"
#include "widgets/cover_thumbnail.h"
#include "widgets/laid_out_text.h"

#include <QPainter>

#include <limits>

namespace {

constexpr qreal kFrameLine = 2;
constexpr qreal kGlowRadius = 6;
constexpr qreal kRingLine = 4;
constexpr qreal kTitleInset = 8;
constexpr qreal kTitleSpacing = 8;
constexpr qreal kSymbolSize = 22; // the title font's size
constexpr qreal kTrophySize = 14;
constexpr qreal kBadgeInset = 8;
constexpr qreal kBadgeShadowBlur = 3;
constexpr qreal kBadgeShadowDrop = 2;

// The frame in the column's colour with its glow, drawn once per size and colour; the
// glow reaches this far beyond the poster.
constexpr qreal kFrameSpread = kGlowRadius + kFrameLine;

QPixmap posterFrame(const QSizeF& poster, const QColor& color, qreal ratio)
{
    const QString key = QStringLiteral("poster-frame:%1x%2:%3:%4")
                            .arg(poster.width())
                            .arg(poster.height())
                            .arg(QString::number(color.rgba(), 16))
                            .arg(ratio);
    // The pixmap is kFrameSpread (8) larger on every side so the glow fits: a 120 by 180 poster
    // gives a 136 by 196 pixmap, which paint places 8 up and left of the poster.
    const QSizeF full(poster.width() + 2 * kFrameSpread, poster.height() + 2 * kFrameSpread);
    return cachedDrawing(key, full, ratio, [&](QPainter& painter) {
        // The outline is inset by 1 so that the 2-wide stroke, centred on the path, starts at the
        // poster's edge and reaches 2 inside it.
        const QRectF outline = QRectF(QPointF(kFrameSpread, kFrameSpread), poster).adjusted(1, 1, -1, -1);
        // The glow is the colour at 60 %.
        BoardStyle::strokeWithGlow(painter, outline, GameCollectionPoster::CornerRadius, kFrameLine,
                                   BoardStyle::withAlpha(color, 0.6), kGlowRadius);
        painter.setPen(QPen(color, kFrameLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outline, GameCollectionPoster::CornerRadius, GameCollectionPoster::CornerRadius);
    });
}

// The yellow trophy on a translucent disc with a soft shadow below it, drawn once.
QPixmap trophyBadge(const QColor& material, qreal ratio)
{
    const QString key = QStringLiteral("poster-trophy:%1:%2").arg(QString::number(material.rgba(), 16)).arg(ratio);
    // The disc is 14 plus 8 on each side, 30 across. The 5 of margin leaves room for the shadow's
    // blur and drop, so the pixmap is 40 square.
    const qreal disc = kTrophySize + 2 * kBadgeInset;
    const qreal margin = kBadgeShadowBlur + kBadgeShadowDrop;
    const QSizeF size(disc + 2 * margin, disc + 2 * margin);
    return cachedDrawing(key, size, ratio, [&](QPainter& painter) {
        const QRectF circle(margin, margin, disc, disc);
        painter.setPen(Qt::NoPen);
        // Rings of black stand in for a blurred shadow at 50 %, 2 down.
        for (int ring = 3; ring >= 1; --ring) {
            const qreal grow = kBadgeShadowBlur * ring / 3;
            painter.setBrush(QColor(0, 0, 0, 40));
            painter.drawEllipse(circle.translated(0, kBadgeShadowDrop).adjusted(-grow, -grow, grow, grow));
        }
        // Source replaces the shadow under the disc with the translucent material instead of
        // blending over it, so no shadow shows through.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setBrush(material);
        painter.drawEllipse(circle);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QPixmap trophy =
            symbolImage(QStringLiteral("trophy.fill"), QColor(0xFF, 0xCC, 0x00), kTrophySize, ratio);
        // An inset of 8 in a 30 disc centres the 14-wide glyph.
        painter.drawPixmap(circle.topLeft() + QPointF(kBadgeInset, kBadgeInset), trophy);
    });
}

// The title card's black at 30 % in the poster's rounded shape, drawn once per size.
QPixmap titleCardBackdrop(const QSizeF& poster, qreal ratio)
{
    const QString key = QStringLiteral("poster-backdrop:%1x%2:%3").arg(poster.width()).arg(poster.height()).arg(ratio);
    return cachedDrawing(key, poster, ratio, [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 77));
        painter.drawRoundedRect(QRectF(QPointF(0, 0), poster), GameCollectionPoster::CornerRadius,
                                GameCollectionPoster::CornerRadius);
    });
}

// Black at 30 % with the controller and the title, centred, white; the title laid out
// once and kept.
void paintTitleCard(QPainter& painter, const QRectF& poster, const QString& title)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.drawPixmap(poster.topLeft(), titleCardBackdrop(poster.size(), ratio));

    QFont font = BoardStyle::captionFont();
    font.setWeight(QFont::Bold);
    const qreal width = poster.width() - 2 * kTitleInset;
    // Any number of lines is allowed; the clip below cuts a title that runs past the poster.
    const LaidOutText text = laidOutText(title, font, width, std::numeric_limits<int>::max());

    // The glyph, gap and title are centred as one block: with a text 40 tall, the total is 70 and
    // the glyph's top sits 35 above the poster's centre.
    const qreal total = kSymbolSize + kTitleSpacing + text.height();
    const qreal top = poster.center().y() - total / 2;
    const QPixmap controller =
        symbolImage(QStringLiteral("gamecontroller.fill"), QColor(255, 255, 255, 128), kSymbolSize, ratio);
    painter.drawPixmap(QPointF(poster.center().x() - kSymbolSize / 2, top), controller);
    painter.save();
    painter.setClipRect(poster); // a title too long for the poster is cut at its edges
    painter.setPen(QColor(255, 255, 255, 204));
    text.draw(painter, poster.left() + kTitleInset, top + kSymbolSize + kTitleSpacing, width, Qt::AlignHCenter);
    painter.restore();
}

} // namespace

GameCollectionPoster::GameCollectionPoster(ContentViewState& state, GameListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_state(state), m_model(model)
{
}

QSize GameCollectionPoster::cellSize(const QSize& poster)
{
    // Cell sizes add the gap once in each direction, and posterRect takes it back off.
    return poster + QSize(PosterGridLayout::Gap, PosterGridLayout::Gap);
}

QRect GameCollectionPoster::posterRect(const QRect& cell)
{
    const int half = PosterGridLayout::Gap / 2;
    // The poster loses half a gap at each side and a whole gap at the top, so the gap between rows
    // lies above each poster.
    return cell.adjusted(half, PosterGridLayout::Gap, -half, 0);
}

GameCollectionPoster::Cover GameCollectionPoster::coverShown(int row) const
{
    // Any phase but Success, loading or failed, shows the title card.
    return m_model.cover(row).phase == GameListModel::CoverPhase::Success ? Cover::Picture : Cover::TitleCard;
}

QSize GameCollectionPoster::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return cellSize(m_posterSize);
}

void GameCollectionPoster::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const Game* game = m_model.gameAt(row);
    if (!game)
        return;
    const QRectF poster = posterRect(option.rect);
    const qreal ratio = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const GameListModel::Cover cover = m_model.cover(row);
    if (cover.phase == GameListModel::CoverPhase::Success) {
        // Expanding fills the whole poster and crops the cover's overflow; the cover is never
        // greyed here.
        painter->drawPixmap(poster.topLeft(), coverThumbnail(m_model.coverURL(row), cover.image, poster.size(),
                                                             CornerRadius, ratio, false,
                                                             Qt::KeepAspectRatioByExpanding));
    } else {
        paintTitleCard(*painter, poster, game->title());
    }

    // A game in no column gets no frame.
    if (const BoardColumn* column = game->column()) {
        painter->drawPixmap(poster.topLeft() - QPointF(kFrameSpread, kFrameSpread),
                            posterFrame(poster.size(), colorFromHex(column->colorHex()), ratio));
    }

    const Game* selected = m_state.selectedGame();
    if (selected && selected->id() == game->id()) {
        const QColor accent = BoardStyle::accent(option.palette);
        painter->setPen(QPen(accent, kRingLine));
        painter->setBrush(BoardStyle::withAlpha(accent, 0.3));
        // Insetting by half the line keeps the 4-wide ring inside the poster.
        const qreal half = kRingLine / 2;
        painter->drawRoundedRect(poster.adjusted(half, half, -half, -half), CornerRadius, CornerRadius);
    }

    if (isNamedCompleted(game->column())) {
        const QPixmap badge =
            trophyBadge(BoardStyle::withAlpha(BoardStyle::windowBackground(option.palette), 0.75), ratio);
        const qreal margin = kBadgeShadowBlur + kBadgeShadowDrop;
        const qreal disc = kTrophySize + 2 * kBadgeInset;
        // The badge pixmap carries its shadow margin, so it is shifted by that margin. This puts
        // the disc 8 from the poster's right edge and 8 below its top.
        painter->drawPixmap(QPointF(poster.right() - kBadgeInset - disc - margin, poster.top() + kBadgeInset - margin),
                            badge);
    }
    painter->restore();
}
