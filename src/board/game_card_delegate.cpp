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
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <QtMath>

#include <algorithm>
#include <functional>

namespace {

constexpr qreal kCornerRadius = 8;
constexpr qreal kCoverRadius = 4;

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

// Each badge's size, in the badges' order. There are only a few labels, each measured
// once: a board measures the badges of every platform text in its columns.
QList<QSizeF> measureBadges(const QList<PlatformBadge>& badges)
{
    static QHash<QString, QSizeF> labelSizes;
    QList<QSizeF> sizes;
    for (const PlatformBadge& badge : badges) {
        auto size = labelSizes.constFind(badge.label);
        if (size == labelSizes.cend()) {
            const QFontMetricsF metrics(badgeFont());
            size = labelSizes.insert(
                badge.label, QSizeF(std::max<qreal>(16, metrics.horizontalAdvance(badge.label)) + 8, metrics.height() + 4));
        }
        sizes << *size;
    }
    return sizes;
}

// The badges of a platform text in `rows` rows, measured and drawn once per text, rows,
// tone and pixel ratio; none for a text of no badges.
QPixmap badgeBlock(const QString& platforms, int rows, bool greyscale, qreal ratio)
{
    const QString key = QStringLiteral("card-badges:%1:%2:%3:").arg(rows).arg(greyscale).arg(ratio) + platforms;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QList<PlatformBadge> badges = platformBadges(platforms);
    if (badges.isEmpty())
        return {};
    const BadgeRows block = badgeRows(measureBadges(badges), rows);
    const Tone tone = [greyscale](const QColor& color) { return greyscale ? BoardStyle::greyed(color) : color; };
    return cachedDrawing(key, block.size, ratio, [&](QPainter& painter) {
        painter.setFont(badgeFont());
        for (qsizetype i = 0; i < badges.size(); ++i) {
            const QRectF& chip = block.badges[i];
            painter.setPen(Qt::NoPen);
            painter.setBrush(tone(BoardStyle::withAlpha(badges[i].color, 0.85)));
            painter.drawRoundedRect(chip, kCoverRadius, kCoverRadius);
            painter.setPen(tone(badges[i].label == QLatin1String("R") ? QColor(Qt::black) : QColor(Qt::white)));
            painter.drawText(chip, Qt::AlignCenter, badges[i].label);
        }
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

// Whether the title's first line, as wrapping made it, ends inside a word: a word longer
// than the line, cut between two of its characters.
bool endsInsideAWord(const QString& title, const QString& firstLine)
{
    qsizetype start = 0;
    while (start < title.size() && title[start].isSpace())
        ++start;
    const qsizetype end = start + firstLine.size();
    if (end >= title.size() || title[end].isSpace())
        return false;
    // Where a line may break depends on the characters either side, no further than this.
    constexpr qsizetype kContext = 32;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, title.constData() + start,
                               std::min(title.size() - start, end - start + kContext));
    breaks.setPosition(end - start);
    return !breaks.isAtBoundary();
}

// At most `maxLines` lines, the last cut short with an ellipsis, centred down `area` and
// kept inside it: a word cut to one character may still be wider than a very narrow room.
// A first line that would end inside a word ends in an ellipsis instead, on the title's
// only line. A room too narrow for the ellipsis alone shows no title, not slivers of
// letters.
void paintTitle(QPainter& painter, const QString& title, const QRectF& area, int maxLines, const QColor& color)
{
    const QFont font = BoardStyle::bodyFont();
    if (area.isEmpty() || area.width() < QFontMetricsF(font).horizontalAdvance(QChar(0x2026)))
        return;
    LaidOutText lines = laidOutText(title, font, area.width(), maxLines);
    if (lines.lines.size() > 1 && endsInsideAWord(title, lines.lines.front().text()))
        lines = laidOutText(title, font, area.width(), 1);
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
    : QStyledItemDelegate(parent)
    , m_state(state)
    , m_model(model)
    , m_column(column)
    , m_titleLineHeight(QFontMetricsF(BoardStyle::bodyFont()).height())
    , m_titleMinimumWidths(BoardStyle::bodyFont())
{
    columnRenamed();
}

QRectF GameCardDelegate::cardRect(const QRect& row)
{
    // The list's inset, at the sides of the row.
    constexpr qreal side = 8;
    return QRectF(row).adjusted(side, CardGap / 2.0, -side, -CardGap / 2.0);
}

CardParts GameCardDelegate::partsOf(const QRect& row, int modelRow) const
{
    const Game* game = m_model.gameAt(modelRow);
    return game ? cardParts(cardRect(row), m_selectModeProgress, content(*game)) : CardParts();
}

GameCardDelegate::Measured& GameCardDelegate::measured(const Game& game) const
{
    // What a card holds is measured once, and again only once the game is forgotten.
    // The measures of games no longer in the column are let go now and then.
    if (m_measured.size() > 2 * m_model.rowCount() + 1000) {
        m_measured.clear();
        if (!m_heights.isEmpty())
            m_isLayoutStale = true;
        m_heights.clear();
    }
    if (m_measured.isEmpty())
        m_measured.reserve(m_model.rowCount());
    auto found = m_measured.find(&game);
    if (found == m_measured.end()) {
        const QString platforms = game.platforms();
        auto badges = m_badgeSizes.constFind(platforms);
        if (badges == m_badgeSizes.cend())
            badges = m_badgeSizes.insert(platforms, measureBadges(platformBadges(platforms)));
        found = m_measured.insert(&game, Measured{m_titleMinimumWidths(game.title()), *badges});
    }
    return *found;
}

void GameCardDelegate::forget(const Game* game)
{
    m_measured.remove(game);
    // The layout keeps the old height until the card is measured again.
    if (m_heights.contains(game))
        m_toMeasureAgain.insert(game);
}

void GameCardDelegate::setLayout(const Layout& layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    m_heights.clear();
    m_toMeasureAgain.clear();
    m_isEstimateSet = false;
    m_isLayoutStale = true;
}

void GameCardDelegate::setRowWidth(int width)
{
    setLayout({width, m_layout.selectMode, m_layout.trophy});
}

void GameCardDelegate::setSelectModeProgress(qreal progress)
{
    m_selectModeProgress = progress;
    setLayout({m_layout.rowWidth, progress > 0, m_layout.trophy});
}

void GameCardDelegate::columnRenamed()
{
    m_isNamedCompleted = isNamedCompleted(&m_column);
    setLayout({m_layout.rowWidth, m_layout.selectMode, m_isNamedCompleted});
}

bool GameCardDelegate::isMeasured(int row) const
{
    const Game* game = m_model.gameAt(row);
    return game && m_heights.contains(game) && !m_toMeasureAgain.contains(game);
}

bool GameCardDelegate::measureRows(int first, int last)
{
    const qreal width = cardRect(QRect(0, 0, m_layout.rowWidth, RowHeight)).width();
    QHash<int, int> found; // how many cards of each height
    for (int row = std::max(first, 0); row <= last; ++row) {
        const Game* game = m_model.gameAt(row);
        if (!game)
            break;
        if (m_heights.contains(game) && !m_toMeasureAgain.remove(game))
            continue;
        const int height = qCeil(cardHeight(width, m_layout.selectMode, content(*game))) + CardGap;
        m_heights.insert(game, height);
        ++found[height];
    }
    bool estimateChanged = false;
    if (!m_isEstimateSet && !found.isEmpty()) {
        m_isEstimateSet = true;
        int common = m_estimatedHeight;
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            if (it.value() > found.value(common) || (it.value() == found.value(common) && it.key() < common))
                common = it.key();
        }
        estimateChanged = common != std::exchange(m_estimatedHeight, common);
    }
    return std::exchange(m_isLayoutStale, false) || estimateChanged;
}

int GameCardDelegate::rowHeight(int row) const
{
    if (m_heights.isEmpty())
        return m_estimatedHeight;
    const auto height = m_heights.constFind(m_model.gameAt(row));
    return height == m_heights.cend() ? m_estimatedHeight : *height;
}

CardContent GameCardDelegate::content(const Game& game) const
{
    const Measured& card = measured(game);
    return CardContent{m_isNamedCompleted, card.titleMinimumWidth, m_titleLineHeight, card.badges};
}

QSize GameCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return QSize(1, rowHeight(index.row()));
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
    const bool completed = m_isNamedCompleted;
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

    const CardParts parts = cardParts(card, m_selectModeProgress, content(*game));
    // Only a column springing open from its strip is narrower than a card's parts.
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
    paintTitle(*painter, game->title(), parts.title, parts.titleLines, tone(palette.color(QPalette::Text)));
    if (parts.badgeRows > 0)
        painter->drawPixmap(parts.badges.topLeft(), badgeBlock(game->platforms(), parts.badgeRows, look.greyscale, ratio));
    painter->restore();
}

bool GameCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && partsOf(option.rect, index.row()).cover.contains(event->pos())
        && m_model.cover(index.row()).phase == GameListModel::CoverPhase::Failure) {
        QToolTip::showText(event->globalPos(), tr("Tap to reload image"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
