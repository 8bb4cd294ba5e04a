#include "board/game_card_delegate.h"

#include "board/board_style.h"
#include "board/card_actions.h"
#include "board/card_layout.h"
#include "board/game_list_model.h"
#include "board/platform_badges.h"
#include "mainwindow/content_view_state.h"
#include "model/game.h"
#include "widgets/cached_drawing.h"
#include "widgets/symbol_image.h"
#include "widgets/cover_thumbnail.h"
#include "widgets/laid_out_text.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QToolTip>

#include <algorithm>
#include <functional>

namespace {

constexpr qreal kCornerRadius = 8;
constexpr qreal kCoverRadius = 4;
constexpr qreal kBadgeGap = 4;

using Tone = std::function<QColor(const QColor&)>;

constexpr qreal kShadowSpread = 1;

// The card's shadow, background and outline, drawn once per size and colours: filling
// rounded shapes for every card of every repaint would cost more than the rest together.
QPixmap cardChrome(const QSizeF& size, const QColor& background, const QColor& outline, qreal ratio)
{
    const QString key = QStringLiteral("card-chrome:%1x%2:%3:%4:%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(QString::number(background.rgba(), 16), QString::number(outline.rgba(), 16))
                            .arg(ratio);
    const QSizeF full(size.width() + 2 * kShadowSpread, size.height() + 2 * kShadowSpread);
    return cachedDrawing(key, full, ratio, [&](QPainter& painter) {
        const QRectF card(QPointF(kShadowSpread, 0), size);
        // A soft shadow of black at 10 %, a little below.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawRoundedRect(card.adjusted(-kShadowSpread, 0, kShadowSpread, 2 * kShadowSpread), kCornerRadius + 1,
                                kCornerRadius + 1);
        painter.setBrush(QColor(0, 0, 0, 12));
        painter.drawRoundedRect(card.translated(0, 1), kCornerRadius, kCornerRadius);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setBrush(background);
        painter.drawRoundedRect(card, kCornerRadius, kCornerRadius);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (outline.alpha() > 0) {
            painter.setPen(QPen(outline, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(card.adjusted(0.75, 0.75, -0.75, -0.75), kCornerRadius, kCornerRadius);
        }
    });
}

QFont badgeFont()
{
    QFont font = BoardStyle::bodyFont();
    font.setPixelSize(9);
    font.setWeight(QFont::Bold);
    return font;
}

struct BadgeSizes
{
    QList<QSizeF> sizes;
    QSizeF column; // both rows together
};

BadgeSizes measureBadges(const QList<PlatformBadge>& badges, const QFontMetricsF& metrics)
{
    BadgeSizes result;
    const qreal height = metrics.height() + 4;
    const int upper = upperBadgeRowCount(int(badges.size()));
    qreal rowWidths[2] = {0, 0};
    for (int i = 0; i < badges.size(); ++i) {
        const QSizeF size(std::max<qreal>(16, metrics.horizontalAdvance(badges[i].label)) + 8, height);
        result.sizes << size;
        qreal& rowWidth = rowWidths[i < upper ? 0 : 1];
        rowWidth += (rowWidth > 0 ? kBadgeGap : 0) + size.width();
    }
    const int rows = badges.isEmpty() ? 0 : badges.size() > upper ? 2 : 1;
    result.column = QSizeF(std::max(rowWidths[0], rowWidths[1]), rows * height + (rows - 1 > 0 ? kBadgeGap : 0));
    return result;
}

// Two rows, the upper with the larger half, each aligned to the trailing edge.
void paintBadges(QPainter& painter, const QList<PlatformBadge>& badges, const BadgeSizes& sizes,
                 const QRectF& column, const Tone& tone)
{
    const int upper = upperBadgeRowCount(int(badges.size()));
    painter.setFont(badgeFont());
    for (int rowIndex = 0; rowIndex < 2; ++rowIndex) {
        const int first = rowIndex == 0 ? 0 : upper;
        const int last = rowIndex == 0 ? upper : int(badges.size());
        if (first >= last)
            continue;
        qreal rowWidth = kBadgeGap * (last - first - 1);
        for (int i = first; i < last; ++i)
            rowWidth += sizes.sizes[i].width();
        qreal x = column.right() - rowWidth;
        const qreal y = column.top() + rowIndex * (sizes.sizes[first].height() + kBadgeGap);
        for (int i = first; i < last; ++i) {
            const QRectF chip(QPointF(x, y), sizes.sizes[i]);
            painter.setPen(Qt::NoPen);
            painter.setBrush(tone(BoardStyle::withAlpha(badges[i].color, 0.85)));
            painter.drawRoundedRect(chip, kCoverRadius, kCoverRadius);
            painter.setPen(tone(badges[i].label == QLatin1String("R") ? QColor(Qt::black) : QColor(Qt::white)));
            painter.drawText(chip, Qt::AlignCenter, badges[i].label);
            x += chip.width() + kBadgeGap;
        }
    }
}

// The badge column of a platform text, measured and drawn once per text, tone and pixel
// ratio; none for a text of no badges.
QPixmap badgeColumn(const QString& platforms, bool greyscale, qreal ratio)
{
    const QString key = QStringLiteral("card-badges:%1:%2:").arg(greyscale).arg(ratio) + platforms;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QList<PlatformBadge> badges = platformBadges(platforms);
    if (badges.isEmpty())
        return {};
    const BadgeSizes sizes = measureBadges(badges, QFontMetricsF(badgeFont()));
    const Tone tone = [greyscale](const QColor& color) { return greyscale ? BoardStyle::greyed(color) : color; };
    return cachedDrawing(key, sizes.column, ratio, [&](QPainter& painter) {
        paintBadges(painter, badges, sizes, QRectF(QPointF(0, 0), sizes.column), tone);
    });
}

// The grey of a cover still loading or failed, drawn once per size, grey and pixel ratio.
QPixmap coverPlaceholder(const QSizeF& size, const QColor& grey, qreal ratio)
{
    const QString key =
        QStringLiteral("card-cover-placeholder:%1x%2:%3:%4").arg(size.width()).arg(size.height()).arg(grey.rgba()).arg(ratio);
    return cachedDrawing(key, size, ratio, [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(grey);
        painter.drawRoundedRect(QRectF(QPointF(0, 0), size), kCoverRadius, kCoverRadius);
    });
}

// At most two lines, the second cut short with an ellipsis, centred down `area` and
// kept inside it: a word cut to one character may still be wider than a very narrow room.
// A room too narrow for the ellipsis alone shows no title, not slivers of letters.
void paintTitle(QPainter& painter, const QString& title, const QRectF& area, const QColor& color)
{
    const QFont font = BoardStyle::bodyFont();
    if (area.isEmpty() || area.width() < QFontMetricsF(font).horizontalAdvance(QChar(0x2026)))
        return;
    const LaidOutText lines = laidOutText(title, font, area.width(), 2);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(color);
    lines.draw(painter, area.left(), area.center().y() - lines.height() / 2, area.width());
    painter.restore();
}

void paintSpinner(QPainter& painter, const QRectF& cover, const QColor& color)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const int angle = int(clock.elapsed() % 1000 * 360 / 1000);
    const QRectF ring(cover.center() - QPointF(6, 6), QSizeF(12, 12));
    painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(ring, -angle * 16, 270 * 16);
}

} // namespace

GameCardDelegate::GameCardDelegate(ContentViewState& state, GameListModel& model, const BoardColumn& column,
                                   QObject* parent)
    : QStyledItemDelegate(parent), m_state(state), m_model(model), m_column(column)
{
}

QRectF GameCardDelegate::cardRect(const QRect& row)
{
    // The list's inset, at the sides of the row.
    constexpr qreal side = 8;
    return QRectF(row).adjusted(side, (RowHeight - CardHeight) / 2.0, -side, -(RowHeight - CardHeight) / 2.0);
}

QRectF GameCardDelegate::coverRect(const QRect& row) const
{
    // Only the cover's place is asked for: it stands before the title and the badges.
    return cardParts(cardRect(row), m_selectModeProgress, false, {}).cover;
}

QSize GameCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // As wide as the list gives; every card is one height.
    return QSize(1, RowHeight);
}

void GameCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using namespace BoardStyle;
    const int row = index.row();
    const Game* game = m_model.gameAt(row);
    if (!game)
        return;
    const QPalette& palette = option.palette;
    const bool dimmed = !m_state.cachedMatchedGames().contains(game->id());
    const bool selected = m_state.selectedGame() && m_state.selectedGame()->id() == game->id();
    const bool completed = isNamedCompleted(&m_column);
    const CardLook look = cardLook(dimmed, selected, completed, m_state.isFilterActiveCache());
    const Tone tone = [&look](const QColor& color) { return look.greyscale ? greyed(color) : color; };

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(look.opacity);
    const QRectF card = cardRect(option.rect);
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QColor background =
        tone(selected ? withAlpha(accent(palette), 0.2) : withAlpha(windowBackground(palette), 0.8));
    const QColor outline = selected ? tone(withAlpha(accent(palette), 0.6)) : QColor(Qt::transparent);
    painter->drawPixmap(card.topLeft() - QPointF(kShadowSpread, 0),
                        cardChrome(card.size(), background, outline, ratio));

    const QPixmap badges = badgeColumn(game->platforms(), look.greyscale, ratio);
    const CardParts parts = cardParts(card, m_selectModeProgress, completed, badges.deviceIndependentSize());
    // What a narrow card cannot hold ends at its edge.
    painter->setClipRect(card, Qt::IntersectClip);

    // The check circle slides in from the leading edge as it fades in.
    if (!parts.checkCircle.isEmpty()) {
        const bool checked = m_state.selectedGameIDs().contains(game->id());
        const QPixmap circle =
            symbolImage(checked ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                        tone(checked ? accent(palette) : secondary(palette)), CardLayout::CheckCircleSize, ratio);
        painter->save();
        painter->setOpacity(painter->opacity() * m_selectModeProgress);
        painter->drawPixmap(parts.checkCircle.topLeft(), circle);
        painter->restore();
    }

    const QRectF& cover = parts.cover;
    const GameListModel::Cover coverState = m_model.cover(row);
    switch (coverState.phase) {
    case GameListModel::CoverPhase::Success:
        painter->drawPixmap(cover.topLeft(), coverThumbnail(game->coverURL(), coverState.image, cover.size(),
                                                            kCoverRadius, ratio, look.greyscale));
        break;
    case GameListModel::CoverPhase::Failure: {
        painter->drawPixmap(cover.topLeft(), coverPlaceholder(cover.size(), QColor(128, 128, 128, 51), ratio));
        const QPixmap reload = symbolImage(QStringLiteral("arrow.clockwise"), QColor(128, 128, 128), 10, ratio);
        painter->drawPixmap(cover.center() - QPointF(5, 5), reload);
        break;
    }
    case GameListModel::CoverPhase::Empty:
        painter->drawPixmap(cover.topLeft(), coverPlaceholder(cover.size(), QColor(128, 128, 128, 26), ratio));
        paintSpinner(*painter, cover, tone(secondary(palette)));
        m_paintedLoadingCover = true;
        break;
    }

    if (!parts.trophy.isEmpty()) {
        const QPixmap trophy =
            symbolImage(QStringLiteral("trophy.fill"), tone(QColor(0xFF, 0xCC, 0x00)), CardLayout::TrophySize, ratio);
        painter->drawPixmap(parts.trophy.topLeft(), trophy);
    }
    paintTitle(*painter, game->title(), parts.title, tone(palette.color(QPalette::Text)));
    if (!badges.isNull())
        painter->drawPixmap(parts.badges.topLeft(), badges);
    painter->restore();
}

bool GameCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && coverRect(option.rect).contains(event->pos())
        && m_model.cover(index.row()).phase == GameListModel::CoverPhase::Failure) {
        QToolTip::showText(event->globalPos(), tr("Tap to reload image"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
