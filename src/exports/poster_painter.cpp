/*
 * Paints the collection poster from the rectangles that layoutPoster works out. paintPoster loads
 * the application icon at the device's pixel ratio, lays the poster out with or without an icon
 * slot, and passes both to paintPosterWith. That function fills the background in poster points,
 * then applies the layout's toPoster transform, so each section helper draws in layout points:
 * header, middle row, "THE GREAT EIGHT", character and value row, footer. The helpers read the
 * content's lists at the layout's indices, so each content list must hold at least as many entries
 * as its layout counterpart.
 */
#include "exports/poster_painter.h"

#include "exports/catalog_cover_page.h"
#include "exports/export_style.h"
#include "exports/generations_chart_card.h"
#include "exports/poster_content.h"
#include "exports/poster_layout.h"
#include "insights/archetype_radar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace ExportStyle;

namespace {

const QColor kPosterBackground(0x0F, 0x0F, 0x12);
constexpr qreal kPosterCardRadius = 16;
// This is also the image's device pixel ratio, so paintPoster still draws in points and loads the
// icon at 96 pixels (48 × 2).
constexpr qreal kPosterScale = 2;

// The panels of the poster's own sections.
void fillCard(QPainter& painter, const QRectF& frame)
{
    fillRoundedRect(painter, frame, kPosterCardRadius, withOpacity(white, 0.04));
}

// The clip and render hints stay between save and restore, so they do not reach the sections
// painted after the icon.
void paintAppIcon(QPainter& painter, const QImage& icon, const QRectF& frame)
{
    QPainterPath clip;
    clip.addRoundedRect(frame, 12, 12);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.drawImage(frame, icon);
    painter.restore();
}

void paintHeader(QPainter& painter, const PosterContent& content, const PosterLayout::Header& header, const QImage& icon)
{
    // The layout reserves an icon frame only when the icon loaded, so an empty image is never
    // drawn.
    if (header.icon)
        paintAppIcon(painter, icon, *header.icon);
    header.title.paint(painter);
    header.subtitle.paint(painter);
    for (size_t i = 0; i < header.pills.size(); ++i) {
        const QRectF& pill = header.pills[i];
        // The radius is capped at half the pill's height, so a pill 30 high gets radius 15 and
        // fully round ends. The tint is the matching content pill's colour at 15% opacity.
        fillRoundedRect(painter, pill, std::min<qreal>(20, pill.height() / 2), withOpacity(content.pills[i].color, 0.15));
        header.pillTexts[i].paint(painter);
    }
}

void paintRankingCard(QPainter& painter, const PosterLayout::RankingCard& card, bool gradientBars)
{
    fillCard(painter, card.card);
    card.heading.paint(painter);
    for (const PosterLayout::RankingRow& row : card.rows) {
        if (row.position)
            row.position->paint(painter);
        row.name.paint(painter);
        QPainterPath bar;
        bar.addRoundedRect(row.bar, 3, 3);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient runs across each bar's own rectangle, so a short bar still shows the whole
        // blue-to-cyan range.
        if (gradientBars) {
            QLinearGradient fill(row.bar.topLeft(), row.bar.topRight());
            fill.setColorAt(0, blue);
            fill.setColorAt(1, cyan);
            painter.fillPath(bar, fill);
        } else {
            painter.fillPath(bar, withOpacity(accent, 0.8));
        }
        painter.restore();
        row.count.paint(painter);
    }
}

void paintMiddleRow(QPainter& painter, const PosterContent& content, const PosterLayout& layout)
{
    for (size_t i = 0; i < layout.statCards.size(); ++i)
        content.statCards[i].paint(painter, layout.statCards[i]);
    for (size_t i = 0; i < layout.highlightCards.size(); ++i)
        content.highlightCards[i].paint(painter, layout.highlightCards[i]);
    // The genres card gets flat accent bars; the platforms card gets gradient bars.
    paintRankingCard(painter, layout.rankingCards[0], false);
    paintRankingCard(painter, layout.rankingCards[1], true);
    GenerationsChartCard{content.generationBreakdown}.paint(painter, layout.chartCard);

    const PosterLayout::StatusCard& status = layout.status;
    fillCard(painter, status.card);
    status.heading.paint(painter);
    for (qsizetype i = 0; i < status.bars.size(); ++i) {
        const PosterLayout::StatusBar& bar = status.bars[i];
        bar.count.paint(painter);
        // The radius never exceeds half of either side, so a bar 10 wide gets radius 5 rather than
        // 8. Each bar takes the colour of the content column at its index.
        fillRoundedRect(painter, bar.bar, std::min({8.0, bar.bar.width() / 2, bar.bar.height() / 2}), content.columns[i].color);
        bar.name.paint(painter);
    }

    const PosterLayout::FactsCard& facts = layout.facts;
    fillCard(painter, facts.card);
    paintSymbolCentred(painter, QStringLiteral("sparkles"), facts.icon, facts.icon.width(), pink);
    facts.heading.paint(painter);
    for (size_t i = 0; i < facts.tiles.size(); ++i)
        content.factTiles[i].paint(painter, facts.tiles[i]);
}

void paintGreatEight(QPainter& painter, const PosterContent& content, const PosterLayout::GreatEight& section)
{
    fillCard(painter, section.panel);
    section.heading.paint(painter);
    for (qsizetype i = 0; i < section.cards.size(); ++i) {
        const PosterLayout::GreatEightCard& card = section.cards[i];
        fillRoundedRect(painter, card.card, 12, withOpacity(white, 0.03));
        paintPosterCoverArt(painter, card.cover, content.greatEight[i].cover);
        card.title.paint(painter);
        paintSymbolCentred(painter, QStringLiteral("star.fill"), card.star, card.star.width(), yellow);
        card.rating.paint(painter);
        // The clock and the hours are drawn only as a pair.
        if (card.clock && card.hours) {
            paintSymbolCentred(painter, QStringLiteral("clock.fill"), *card.clock, card.clock->width(), gray);
            card.hours->paint(painter);
        }
    }
}

void paintCharacterAndValues(QPainter& painter, const PosterContent& content, const PosterLayout& layout)
{
    // The card is drawn only when the layout made room for it and the content has a profile to
    // plot.
    if (layout.character && content.profile) {
        const PosterLayout::CharacterCard& card = *layout.character;
        fillCard(painter, card.card);
        ArchetypeRadarStyle style;
        style.accent = accent;
        style.grey = gray;
        style.labelFont = font({12, QFont::Black}, painter.device());
        painter.save();
        // The radar draws from its own origin at the given size, so the painter is moved to the
        // radar frame's corner and restored afterwards.
        painter.translate(card.radar.topLeft());
        paintArchetypeRadar(painter, card.radar.size(), *content.profile, style);
        painter.restore();
        card.level.paint(painter);
        card.classTitle.paint(painter);
        card.description.paint(painter);
    }
    for (const PosterLayout::ValueCard& card : layout.valueCards) {
        fillCard(painter, card.card);
        card.title.paint(painter);
        card.amount.paint(painter);
    }
    layout.footnote.paint(painter);
}

void paintPosterWith(QPainter& painter, const PosterContent& content, const PosterLayout& layout, const QImage& icon)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The background is filled before the layout transform, so it covers the whole 1920 × 1080
    // even when the rows are scaled down.
    painter.fillRect(QRectF(QPointF(0, 0), PosterLayout::posterSize), kPosterBackground);
    // Combining keeps any transform the caller already set on the painter beneath the poster's
    // own.
    painter.setTransform(layout.toPoster(), true);
    paintHeader(painter, content, layout.header, icon);
    paintMiddleRow(painter, content, layout);
    paintGreatEight(painter, content, layout.greatEight);
    paintCharacterAndValues(painter, content, layout);
    layout.footer.credit.paint(painter);
    layout.footer.date.paint(painter);
    painter.restore();
}

} // namespace

void paintPoster(QPainter& painter, const PosterContent& content)
{
    // Drawn from pixels as sharp as the device shows the icon's 48 points.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // The icon is loaded at the rounded-up pixel size: a ratio of 2 gives 96 pixels, and 1.5 gives
    // 72.
    const QImage icon = loadAppIcon(int(std::ceil(PosterLayout::iconSize * ratio)));
    // When the icon fails to load, the layout leaves out its slot. The same device supplies the
    // font metrics for the layout.
    paintPosterWith(painter, content, layoutPoster(content, painter.device(), !icon.isNull()), icon);
}

QImage renderPoster(const PosterContent& content)
{
    const QSize pixels = (PosterLayout::posterSize * kPosterScale).toSize();
    // RGB32 has no alpha, and the background fill covers every pixel before anything else is
    // drawn.
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(kPosterScale);
    QPainter painter(&image);
    paintPoster(painter, content);
    // Painting is ended before the image is returned.
    painter.end();
    return image;
}
