/*
 * Paints one timeline node: a game hanging below the axis, or a console launch standing above it.
 * It also reports where a game's cover card and title fall, so a caller can hit-test them. All
 * geometry comes from the constants below, measured from the node's top-left corner, with x
 * centred at 80. Each shadowed piece is rendered by shadowedDrawing under a key naming whatever
 * changes its look, including the pixel ratio. drawShadowed then places that piece back by its
 * margin. Fonts, palette and ratio are fixed at construction.
 */
#include "insightsview/timeline_node_view.h"

#include "insights/timeline_eras.h"
#include "insights/timeline_strip.h"
#include "model/console_launches.h"
#include "model/game.h"
#include "widgets/cached_drawing.h"
#include "widgets/symbol_image.h"
#include "widgets/console_picture.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/soft_shadow.h"
#include "widgets/wrapped_lines.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal kNodeWidth = 160;
constexpr qreal kNodeCentreX = kNodeWidth / 2;
// 257 = 251 + 12 / 2, so a game dot drawn from 251 is centred on the axis; for launches, 250 + 14
// / 2 gives the same 257.
constexpr qreal kAxisY = 257;
// Games: 251 points above the 12-point dot and 251 below it.
constexpr qreal kGameTopHeight = 251;
constexpr qreal kGameDot = 12;
// Launches: 250 above the 14-point dot.
constexpr qreal kLaunchTopHeight = 250;
constexpr qreal kLaunchDot = 14;
// The stem leaves the dot's far edge; the date follows after kStemGap plus kColumnSpacing.
constexpr qreal kStemLength = 20;
constexpr qreal kStemGap = 4;
constexpr qreal kColumnSpacing = 6;
constexpr qreal kDiscSize = 132;
constexpr qreal kPictureSize = 78;
constexpr qreal kFallbackSymbolSize = 42;
constexpr qreal kTrophySize = 24;
constexpr qreal kTrophyGap = 16;
constexpr qreal kCapsuleLift = 18;
constexpr qreal kPlaceholderCorner = 8;
constexpr qreal kPlaceholderSymbolSize = 20; // the title-2 font's symbol
constexpr int kTitleLines = 2;

// Used for the trophy symbol and, at half opacity, for its shadow.
const QColor kTrophyYellow(255, 204, 0);

// Converts to local time before taking the date, so the month shown is the local one; the format
// is abbreviated month and four-digit year in the default locale.
QString dateText(const QDateTime& date)
{
    return QLocale().toString(date.toLocalTime().date(), QStringLiteral("MMM yyyy"));
}

// A drawing `size` points large with its soft shadow under it (or the shadow alone),
// kept under `key`. The drawing's top-left corner lies `margin` points into the picture.
struct Shadowed
{
    QPixmap pixmap;
    qreal margin = 0;
};
// WithDrawing paints the shape over its shadow; Alone keeps only the shadow, for pictures the
// caller draws on top itself.
enum class ShadowPart { WithDrawing, Alone };
Shadowed shadowedDrawing(const QString& key, const QSizeF& size, qreal ratio, const QColor& shadow, qreal radius,
                         const QPointF& offset, const std::function<void(QPainter&)>& paint,
                         ShadowPart part = ShadowPart::WithDrawing)
{
    // Room for the blur plus the larger offset component, rounded up with one spare point; the
    // trophy's offset (0, 2) adds 2 before rounding.
    const qreal margin = std::ceil(blurSpread(radius) + std::max(std::abs(offset.x()), std::abs(offset.y()))) + 1;
    const QSizeF canvas = size + QSizeF(2 * margin, 2 * margin);
    // The key must carry every input that changes the picture, which is why every caller's key
    // includes the pixel ratio.
    const QPixmap pixmap = cachedDrawing(key, canvas, ratio, [&](QPainter& painter) {
        // The shape on a canvas as large as the whole, so that its shadow has room.
        QImage shape((canvas * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, painting in points lands on the right device pixels.
        shape.setDevicePixelRatio(ratio);
        shape.fill(Qt::transparent);
        {
            QPainter shapePainter(&shape);
            shapePainter.setRenderHint(QPainter::Antialiasing);
            // Moves paint's origin to the drawing's top-left inside the margin.
            shapePainter.translate(margin, margin);
            paint(shapePainter);
        }
        // The shape image is in device pixels, so the blur spread is scaled by ratio too.
        painter.drawImage(offset, softShadow(shape, shadow, blurSpread(radius) * ratio));
        if (part == ShadowPart::WithDrawing)
            painter.drawImage(QPointF(0, 0), shape);
    });
    return {pixmap, margin};
}

// Steps back by the margin, so the drawing itself, not its shadow canvas, starts at topLeft.
void drawShadowed(QPainter& painter, const QPointF& topLeft, const Shadowed& drawing)
{
    painter.drawPixmap(topLeft - QPointF(drawing.margin, drawing.margin), drawing.pixmap);
}

// Each line is drawn in a 1000-point box centred on centreX, so AlignHCenter centres it without
// measuring; lines stack at the font's height.
void drawCentredLines(QPainter& painter, const QStringList& lines, const QFont& font, const QColor& color,
                      qreal centreX, qreal top)
{
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(color);
    for (const QString& line : lines) {
        painter.drawText(QRectF(centreX - 500, top, 1000, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, line);
        top += metrics.height();
    }
}

// Takes the font by value, so the caller's font is unchanged; paintCapsule's font asks for Black
// instead of the default Bold.
QFont bold(QFont font, QFont::Weight weight = QFont::Bold)
{
    font.setWeight(weight);
    return font;
}

} // namespace

TimelineNodeView::TimelineNodeView(const QFont& base, const QPalette& palette, qreal devicePixelRatio)
    : m_caption(SheetStyle::caption(base))
    , m_captionBold(bold(SheetStyle::caption(base)))
    , m_caption2Bold(bold(SheetStyle::caption2(base)))
    , m_capsule(bold(SheetStyle::caption2(base), QFont::Black))
    , m_palette(palette)
    , m_ratio(devicePixelRatio)
{
}

// One line of the date font; both node layouts use it, so a larger font moves the game's cover
// down and the launch's name up.
qreal TimelineNodeView::dateHeight() const
{
    return QFontMetricsF(m_caption2Bold).height();
}

QRectF TimelineNodeView::coverRect() const
{
    // 251 + 12 + 20 + 4 + 6 + date height + 6; with a 13-point date line, the cover starts at 312.
    const qreal top = kGameTopHeight + kGameDot + kStemLength + kStemGap + kColumnSpacing + dateHeight() + kColumnSpacing;
    // Centred on x 80: left edge 80 − 52.5 = 27.5.
    return {kNodeCentreX - CoverSize.width() / 2, top, CoverSize.width(), CoverSize.height()};
}

QRectF TimelineNodeView::titleRect(const QString& title) const
{
    // Wrapped with the same width and two-line limit paintGame uses, so the rectangle matches the
    // drawn text.
    const qsizetype lines = wrappedLines(title, m_caption, TitleWidth, kTitleLines).size();
    // At least one line tall, so an empty title still has a rectangle; two 15-point lines give 30.
    const qreal height = std::max<qsizetype>(lines, 1) * QFontMetricsF(m_caption).height();
    return {kNodeCentreX - TitleWidth / 2, coverRect().bottom() + kColumnSpacing, TitleWidth, height};
}

void TimelineNodeView::paintGame(QPainter& painter, const Game& game, int era, bool showsCapsule,
                                 const QPixmap& cover) const
{
    const QColor eraColor = timelineEraColor(era);
    if (showsTrophy(game)) {
        // The trophy never changes apart from resolution, so the ratio alone keys it.
        const Shadowed trophy = shadowedDrawing(
            QStringLiteral("timeline-trophy:%1").arg(m_ratio), QSizeF(kTrophySize, kTrophySize), m_ratio,
            PaletteStyle::withOpacity(kTrophyYellow, 0.5), 5, QPointF(0, 2), [](QPainter& p) {
                p.drawPixmap(QPointF(0, 0), symbolImage(QStringLiteral("trophy.fill"), kTrophyYellow, kTrophySize,
                                                         p.device()->devicePixelRatioF()));
            });
        // Centred on x 80 and raised 16 points above the game's top: its top is 251 − 16 − 24 =
        // 211, its left 68.
        drawShadowed(painter, QPointF(kNodeCentreX - kTrophySize / 2, kGameTopHeight - kTrophyGap - kTrophySize),
                     trophy);
    }

    // The dot and the capsule use axis-relative coordinates, with y 0 on the axis; save and
    // restore keep the translation out of the later steps.
    painter.save();
    painter.translate(0, kAxisY);
    paintDot(painter, eraColor, kGameDot);
    if (showsCapsule)
        paintCapsule(painter, era);
    painter.restore();

    // The stem runs from the dot's bottom edge at 263 down to 283, 2 points wide and at half the
    // era colour.
    const qreal stemTop = kGameTopHeight + kGameDot;
    painter.fillRect(QRectF(kNodeCentreX - 1, stemTop, 2, kStemLength), PaletteStyle::withOpacity(eraColor, 0.5));
    const qreal dateTop = stemTop + kStemLength + kStemGap + kColumnSpacing;
    // A game with no release date is dated at the current time.
    const QDateTime released = game.releaseDate().value_or(QDateTime::currentDateTime());
    drawCentredLines(painter, {dateText(released)}, m_caption2Bold, PaletteStyle::secondary(m_palette), kNodeCentreX,
                     dateTop);

    const QRectF card = coverRect();
    // A null pixmap gets the placeholder card, with the title inside it.
    if (cover.isNull())
        paintPlaceholder(painter, card, game.title());
    else
        paintCover(painter, card, cover);
    // Uses the same top, width and line limit as titleRect.
    drawCentredLines(painter, wrappedLines(game.title(), m_caption, TitleWidth, kTitleLines), m_caption,
                     PaletteStyle::primary(m_palette), kNodeCentreX, card.bottom() + kColumnSpacing);
}

void TimelineNodeView::paintConsole(QPainter& painter, const ConsoleEvent& launch, int era, bool showsCapsule) const
{
    const qreal nameHeight = QFontMetricsF(m_captionBold).height();
    // The launch stem runs from 230 down to 250, the dot's top edge.
    const qreal stemTop = kLaunchTopHeight - kStemLength;
    painter.fillRect(QRectF(kNodeCentreX - 1, stemTop, 2, kStemLength), PaletteStyle::withOpacity(launch.color, 0.5));
    // Stacks upward from the stem; with a 13-point date, dateTop = 230 − 4 − 6 − 13 = 207.
    const qreal dateTop = stemTop - kStemGap - kColumnSpacing - dateHeight();
    drawCentredLines(painter, {dateText(launch.date)}, m_caption2Bold, PaletteStyle::secondary(m_palette),
                     kNodeCentreX, dateTop);
    // With a 16-point name, nameTop = 207 − 6 − 16 = 185, so the disc spans 47 to 179 at x 14.
    const qreal nameTop = dateTop - kColumnSpacing - nameHeight;
    drawCentredLines(painter, {launch.name}, m_captionBold, PaletteStyle::primary(m_palette), kNodeCentreX, nameTop);
    paintDisc(painter, QPointF(kNodeCentreX - kDiscSize / 2, nameTop - kColumnSpacing - kDiscSize), launch);

    painter.save();
    painter.translate(0, kAxisY);
    paintDot(painter, launch.color, kLaunchDot);
    if (showsCapsule)
        paintCapsule(painter, era);
    painter.restore();
}

// Leaves the painter's pen and brush changed; both callers wrap it in save and restore.
void TimelineNodeView::paintDot(QPainter& painter, const QColor& color, qreal diameter) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(kNodeCentreX - diameter / 2, -diameter / 2, diameter, diameter));
}

void TimelineNodeView::paintCapsule(QPainter& painter, int era) const
{
    // era must be a valid index into timelineEraLabels.
    const QString label = timelineEraLabels[era];
    const QFontMetricsF metrics(m_capsule);
    // Text width rounded up plus 6 points on each side, and height plus 2 above and below:
    // 40.3-wide text gives a 53-point capsule.
    const QSizeF size(std::ceil(metrics.horizontalAdvance(label)) + 12, std::ceil(metrics.height()) + 4);
    const QFont font = m_capsule;
    const QColor color = timelineEraColor(era);
    // The key holds era (which fixes label and colour), the font and the ratio.
    const Shadowed capsule = shadowedDrawing(
        QStringLiteral("timeline-capsule:%1:%2:%3").arg(era).arg(font.key()).arg(m_ratio), size, m_ratio,
        QColor(0, 0, 0, 128), 3, QPointF(0, 0), [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            // A corner radius of half the height makes pill-shaped ends.
            p.drawRoundedRect(QRectF(QPointF(0, 0), size), size.height() / 2, size.height() / 2);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, label);
        });
    // Centred on x 80, its middle 18 points above the axis.
    drawShadowed(painter, QPointF(kNodeCentreX - size.width() / 2, -kCapsuleLift - size.height() / 2), capsule);
}

void TimelineNodeView::paintCover(QPainter& painter, const QRectF& card, const QPixmap& cover) const
{
    // The cover's own size centres a narrower fitted cover in the card: a 100 × 150 cover sits 2.5
    // points in from the 105-point card's left.
    const QSizeF size = cover.deviceIndependentSize();
    const QPointF topLeft(card.center().x() - size.width() / 2, card.center().y() - size.height() / 2);
    // The shadow alone, so that a cover with clear parts shows nothing dark through them.
    drawShadowed(painter, topLeft,
                 shadowedDrawing(
                     QStringLiteral("timeline-cover-shadow:%1x%2:%3").arg(size.width()).arg(size.height()).arg(m_ratio),
                     size, m_ratio, QColor(0, 0, 0, 102), 6, QPointF(0, 3),
                     [&](QPainter& p) { p.fillRect(QRectF(QPointF(0, 0), size), Qt::black); }, ShadowPart::Alone));
    // The cover goes on top of its shadow.
    painter.drawPixmap(topLeft, cover);
}

void TimelineNodeView::paintPlaceholder(QPainter& painter, const QRectF& card, const QString& title) const
{
    const QColor secondary = PaletteStyle::secondary(m_palette);
    const QFont font = m_caption2Bold;
    // The key holds the secondary colour, font, ratio and title; the card size always comes from
    // coverRect here.
    const QString key = QStringLiteral("timeline-placeholder:%1:%2:%3:%4")
                            .arg(secondary.name(QColor::HexArgb), font.key())
                            .arg(m_ratio)
                            .arg(title);
    const QPixmap drawing = cachedDrawing(key, card.size(), m_ratio, [&](QPainter& p) {
        const QRectF box(QPointF(0, 0), card.size());
        // Shades top to bottom, from faint white to dark.
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(255, 255, 255, 31));
        fill.setColorAt(1, QColor(0, 0, 0, 102));
        QPainterPath shape;
        // Inset half a point, so the 1-point outline lies inside the card.
        shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kPlaceholderCorner, kPlaceholderCorner);
        p.fillPath(shape, fill);
        p.setPen(QPen(QColor(255, 255, 255, 38), 1));
        p.drawPath(shape);

        // Wraps with 6 points of room on each side, at most two lines.
        const QStringList lines = wrappedLines(title, font, box.width() - 12, kTitleLines);
        const qreal textHeight = lines.size() * QFontMetricsF(font).height();
        const qreal spacing = lines.isEmpty() ? 0 : 8;
        // Centres the symbol and text together: for a 150-point card, a 20-point symbol, 8 spacing
        // and two 13-point lines, top = (150 − 20 − 8 − 26) / 2 = 48; with no lines, the symbol
        // alone sits at 65.
        const qreal top = (box.height() - kPlaceholderSymbolSize - spacing - textHeight) / 2;
        p.drawPixmap(QPointF((box.width() - kPlaceholderSymbolSize) / 2, top),
                     symbolImage(QStringLiteral("gamecontroller.fill"), secondary, kPlaceholderSymbolSize,
                                  p.device()->devicePixelRatioF()));
        drawCentredLines(p, lines, font, Qt::white, box.width() / 2, top + kPlaceholderSymbolSize + spacing);
    });
    painter.drawPixmap(card.topLeft(), drawing);
}

void TimelineNodeView::paintDisc(QPainter& painter, const QPointF& topLeft, const ConsoleEvent& launch) const
{
    const qreal ratio = m_ratio;
    // The key holds the picture name, the colour and the ratio, the inputs the disc's look depends
    // on.
    const QString key = QStringLiteral("timeline-disc:%1:%2:%3")
                            .arg(launch.imageName, launch.color.name(QColor::HexArgb))
                            .arg(ratio);
    const auto paint = [&launch, &key, ratio](QPainter& p) {
        // The colour's own gradient: a touch lighter at the top.
        QLinearGradient fill(0, 0, 0, kDiscSize);
        // The top stop is 18% of the way toward white.
        fill.setColorAt(0, PaletteStyle::mix(launch.color, Qt::white, 0.18));
        fill.setColorAt(1, launch.color);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(0, 0, kDiscSize, kDiscSize));

        // Our drawings glow white; the stand-in symbol casts a dark shadow.
        const ConsolePicture picture =
            consolePicture(launch.imageName, kPictureSize, ratio, Qt::white, kFallbackSymbolSize);
        const QSizeF size = picture.pixmap.deviceIndependentSize();
        // Its own cache entry, keyed ':picture' under the disc's key; shadow colour and radius
        // follow isFallback.
        const Shadowed glowing = shadowedDrawing(
            key + QStringLiteral(":picture"), size, ratio,
            picture.isFallback ? QColor(0, 0, 0, 77) : QColor(255, 255, 255, 77), picture.isFallback ? 2 : 1,
            QPointF(0, 0), [&picture](QPainter& pictureCanvas) { pictureCanvas.drawPixmap(0, 0, picture.pixmap); });
        // Centres the picture in the disc.
        drawShadowed(p, QPointF((kDiscSize - size.width()) / 2, (kDiscSize - size.height()) / 2), glowing);
    };
    drawShadowed(painter, topLeft,
                 shadowedDrawing(key, QSizeF(kDiscSize, kDiscSize), ratio, QColor(0, 0, 0, 84), 2, QPointF(0, 0), paint));
}
