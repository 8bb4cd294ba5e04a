/*
 * Builds the card that announces the result as one picture drawn in advance, together with its hit
 * rectangles. forGame and forEmptySlot make the middle rows and pass them to assemble. assemble
 * puts the heading above those rows and the two buttons below, and sizes the column to its widest
 * piece. It paints every piece into one image, centred across it. It records the cover and button
 * rectangles in window points, and shrinks them about the window's centre by the factor that fits
 * the card. paint and buttonAt then only read these stored results. A card therefore holds for the
 * window size and pixel ratio it was built with.
 */
#include "gameshow/winner_card.h"

#include "gameshow/neon_palette.h"
#include "gameshow/show_style.h"
#include "gameshow/stage_fit.h"
#include "model/game.h"
#include "widgets/fitted_text.h"
#include "widgets/goose_image.h"
#include "widgets/palette_style.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr qreal HeadingSize = 24;
constexpr qreal TitleSize = 48;
constexpr qreal TitlePadding = 40;
constexpr qreal CoverPadding = 10;
constexpr qreal CoverCornerRadius = 12;
constexpr qreal GooseHeight = 120;
constexpr qreal HonkSize = 64;
constexpr qreal HonkSpacing = 16;
constexpr qreal HonkPadding = 40;
constexpr qreal ButtonSpacing = 16;
// The platform's title-2 and title-3 text styles.
constexpr qreal PrimaryTextSize = 17;
constexpr qreal RejectTextSize = 15;
constexpr qreal PrimaryPadding = 20;
constexpr qreal RejectPadding = 16;
constexpr qreal ButtonCornerRadius = 12;

QString cardText(const char* text)
{
    // Every text on the card is translated in the "WheelOfDestiny" context.
    return QCoreApplication::translate("WheelOfDestiny", text);
}

using CardRow = WinnerCard::Row;

// The font of `pixels` points for pictures at `devicePixelRatio`.
struct CardFonts
{
    // This 1 × 1 image carries the pixel ratio. Fonts and metrics resolved against it measure text
    // as it will be drawn at that ratio.
    QImage probe;

    explicit CardFonts(qreal devicePixelRatio) : probe(1, 1, QImage::Format_ARGB32_Premultiplied)
    {
        probe.setDevicePixelRatio(devicePixelRatio);
    }

    QFont font(qreal pixels, QFont::Weight weight, ShowStyle::Design design) const
    {
        return ShowStyle::font(pixels, weight, design, &probe);
    }
};

// A single line of text with a glow.
NeonPicture glowingLine(const QString& text, const QFont& font, const QColor& color, const NeonGlow& glow,
                        const CardFonts& fonts, qreal devicePixelRatio)
{
    const QFontMetricsF metrics(font, &fonts.probe);
    // The size is rounded up to whole points, so the picture is never narrower or shorter than the
    // text it holds.
    const QSizeF size(std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height()));
    return neonPicture(
        size, devicePixelRatio,
        [&](QPainter& painter) {
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
        },
        {glow});
}

CardRow heading(const CardFonts& fonts, qreal devicePixelRatio)
{
    return {glowingLine(cardText("YOUR FATE IS SEALED"),
                        fonts.font(HeadingSize, QFont::Bold, ShowStyle::Design::Monospaced), Neon::cyan(),
                        {Neon::cyan(), 10}, fonts, devicePixelRatio)};
}

CardRow titleRow(const QString& title, const QSizeF& window, const CardFonts& fonts, qreal devicePixelRatio)
{
    // The capitalised title is fitted to the window's width less 40 points on each side. fitText
    // receives a font maker that scales the 48-point Black rounded font.
    const FittedText lines = fitText(
        title.toUpper(),
        [&](qreal scale) { return fonts.font(TitleSize * scale, QFont::Black, ShowStyle::Design::Rounded); },
        Qt::white, window.width() - 2 * TitlePadding, &fonts.probe, 0);
    // The fitted lines' size is rounded up, so the picture is never smaller than the lines painted
    // into it.
    const QSizeF size(std::ceil(lines.size.width()), std::ceil(lines.size.height()));
    return {neonPicture(
        size, devicePixelRatio,
        [&](QPainter& painter) { lines.paint(painter, QRectF(QPointF(0, 0), size), Qt::AlignHCenter); },
        {{Neon::pink(), 25}})};
}

CardRow coverRow(const QImage& cover, const QSizeF& window, qreal devicePixelRatio)
{
    QPainterPath corner;
    // Without a cover, a fixed 200 × 280 box is drawn instead: half-black, with a cyan outline and
    // glow. This keeps the card's layout the same while the picture is missing.
    if (cover.isNull()) {
        const QRectF box(QPointF(0, 0), WinnerCard::PlaceholderSize);
        corner.addRoundedRect(box, CoverCornerRadius, CoverCornerRadius);
        return {neonPicture(
                    WinnerCard::PlaceholderSize, devicePixelRatio,
                    [&](QPainter& painter) {
                        painter.fillPath(corner, PaletteStyle::withOpacity(Qt::black, 0.5));
                        painter.strokePath(corner, QPen(Neon::cyan(), 2));
                    },
                    {{Neon::cyan(), 30}}),
                CoverPadding};
    }
    // As tall as the cover's place, keeping its proportions, and never wider than the window.
    QSizeF size = QSizeF(cover.size()).scaled(QSizeF(window.width(), WinnerCard::CoverHeight), Qt::KeepAspectRatio);
    size = QSizeF(std::round(size.width()), std::round(size.height()));
    corner.addRoundedRect(QRectF(QPointF(0, 0), size), CoverCornerRadius, CoverCornerRadius);
    return {neonPicture(
                size, devicePixelRatio,
                [&](QPainter& painter) {
                    // Clipping to the rounded rectangle rounds the cover's corners. The glow is
                    // added around the same size.
                    painter.setClipPath(corner);
                    painter.drawImage(QRectF(QPointF(0, 0), size), cover);
                },
                {{Neon::cyan(), 35}}),
            CoverPadding};
}

CardRow honkRow(const CardFonts& fonts, qreal devicePixelRatio)
{
    // The goose is requested in pixels, in a box four times as wide as it is tall. Its own
    // returned size, divided by the ratio, then decides the row's width.
    QImage goose = gooseImage(gooseImageName(1), QSize(int(std::ceil(GooseHeight * 4 * devicePixelRatio)),
                                                      int(std::ceil(GooseHeight * devicePixelRatio))));
    // With no goose, a zero width still keeps the 120-point height, so "HONK!" stays in the same
    // place.
    const QSizeF gooseSize = goose.isNull()
                                 ? QSizeF(0, GooseHeight)
                                 : QSizeF(goose.width() / devicePixelRatio, goose.height() / devicePixelRatio);
    const QFont font = fonts.font(HonkSize, QFont::Black, ShowStyle::Design::Rounded);
    const QFontMetricsF metrics(font, &fonts.probe);
    const QString honk = cardText("HONK!");
    const QSizeF honkSize(std::ceil(metrics.horizontalAdvance(honk)), std::ceil(metrics.height()));
    // For example, a goose 240 × 120 and text 200 × 76 give a row of 240 × (120 + 16 + 76) = 240 ×
    // 212.
    const QSizeF size(std::max(gooseSize.width(), honkSize.width()), gooseSize.height() + HonkSpacing + honkSize.height());
    return {neonPicture(
                size, devicePixelRatio,
                [&](QPainter& painter) {
                    if (!goose.isNull())
                        painter.drawImage(QRectF(QPointF((size.width() - gooseSize.width()) / 2, 0), gooseSize), goose);
                    painter.setFont(font);
                    painter.setPen(Qt::white);
                    painter.drawText(QRectF(QPointF(0, gooseSize.height() + HonkSpacing), QSizeF(size.width(), honkSize.height())),
                                     Qt::AlignCenter, honk);
                },
                {{Neon::pink(), 20}}),
            HonkPadding};
}

NeonPicture primaryButton(const QString& title, const CardFonts& fonts, qreal devicePixelRatio)
{
    const QFont font = fonts.font(PrimaryTextSize, QFont::Bold, ShowStyle::Design::Rounded);
    // Both buttons are 320 wide. The primary button's height is its text height plus 20 points
    // above and below.
    const QSizeF size(WinnerCard::ButtonWidth, std::ceil(QFontMetricsF(font, &fonts.probe).height()) + 2 * PrimaryPadding);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(QPointF(0, 0), size), ButtonCornerRadius, ButtonCornerRadius);
    return neonPicture(
        size, devicePixelRatio,
        [&](QPainter& painter) {
            painter.fillPath(plate, Neon::cyan());
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, title);
        },
        {{Neon::cyan(), 20}});
}

NeonPicture rejectButton(const CardFonts& fonts, qreal devicePixelRatio)
{
    const QFont font = fonts.font(RejectTextSize, QFont::Bold, ShowStyle::Design::Rounded);
    // The reject button uses smaller text and 16 points of padding, so it is shorter than the
    // primary button.
    const QSizeF size(WinnerCard::ButtonWidth, std::ceil(QFontMetricsF(font, &fonts.probe).height()) + 2 * RejectPadding);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), size), ButtonCornerRadius, ButtonCornerRadius);
    return neonPicture(
        size, devicePixelRatio,
        [&](QPainter& painter) {
            painter.fillRect(QRectF(QPointF(0, 0), size), PaletteStyle::withOpacity(Qt::black, 0.6));
            painter.setFont(font);
            painter.setPen(Neon::pink());
            painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, cardText("I MAKE MY OWN FATE"));
            painter.strokePath(outline, QPen(Neon::pink(), 2));
        },
        {{Neon::pink(), 15}});
}

} // namespace

QString winnerCoverText(const Game& game)
{
    // The vertical cover is used only when it is present and non-empty. Otherwise the main cover
    // text is returned as it is.
    const std::optional<QString> vertical = game.verticalCoverURL();
    return vertical && !vertical->isEmpty() ? *vertical : game.coverURL();
}

WinnerCard WinnerCard::forGame(const QString& title, const QImage& cover, const QSizeF& window, qreal devicePixelRatio)
{
    const CardFonts fonts(devicePixelRatio);
    // The cover row must be the last middle row. assemble takes the last row of a game card as the
    // cover's place.
    return assemble(true, {titleRow(title, window, fonts, devicePixelRatio), coverRow(cover, window, devicePixelRatio)},
                    window, devicePixelRatio);
}

WinnerCard WinnerCard::forEmptySlot(const QSizeF& window, qreal devicePixelRatio)
{
    const CardFonts fonts(devicePixelRatio);
    return assemble(false, {honkRow(fonts, devicePixelRatio)}, window, devicePixelRatio);
}

WinnerCard WinnerCard::assemble(bool isGame, const std::vector<Row>& middle, const QSizeF& window,
                                qreal devicePixelRatio)
{
    WinnerCard card;
    card.m_isGame = isGame;
    card.m_window = window;
    const CardFonts fonts(devicePixelRatio);
    std::vector<Row> rows{heading(fonts, devicePixelRatio)};
    rows.insert(rows.end(), middle.begin(), middle.end());
    const NeonPicture primary = primaryButton(card.primaryTitle(), fonts, devicePixelRatio);
    const NeonPicture reject = rejectButton(fonts, devicePixelRatio);

    // Starting from the button width means the card is never narrower than its buttons.
    qreal width = ButtonWidth;
    // Each row adds its height, padding twice, and Spacing. For example, buttons of 57 and 51
    // start at 57 + 16 + 51 = 124, and a 30-high unpadded heading adds 54.
    qreal height = primary.size.height() + ButtonSpacing + reject.size.height();
    // The largest glow margin among the pieces becomes the card's margin, so no piece's glow is
    // cut at the image's edge.
    qreal margin = std::max(primary.margin, reject.margin);
    for (const CardRow& row : rows) {
        width = std::max(width, row.picture.size.width());
        height += row.picture.size.height() + 2 * row.padding + Spacing;
        margin = std::max(margin, row.picture.margin);
    }
    // The top left corner is rounded to whole points, so the pre-drawn picture lands on whole
    // points.
    card.m_topLeft = QPointF(std::round((window.width() - width) / 2), std::round((window.height() - height) / 2));

    card.m_picture.margin = margin;
    card.m_picture.size = QSizeF(width, height);
    // The image is larger than the card by the margin on every side. The translation makes (0, 0)
    // the card's own top left corner.
    card.m_picture.image = transparentPicture(QSizeF(width + 2 * margin, height + 2 * margin), devicePixelRatio);
    QPainter painter(&card.m_picture.image);
    painter.translate(margin, margin);
    // Each piece centred across the card, from the top down.
    qreal top = 0;
    const auto place = [&](const NeonPicture& picture, qreal padding) {
        // Each piece is centred across the card's width, with its padding above it. The padding
        // below is counted when top advances.
        const QRectF box(QPointF((width - picture.size.width()) / 2, top + padding), picture.size);
        picture.draw(painter, box.topLeft());
        top += picture.size.height() + 2 * padding;
        // The box is returned in window points, before any shrinking.
        return box.translated(card.m_topLeft);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const QRectF box = place(rows[i].picture, rows[i].padding);
        // Only a game card records its last row, which is the cover or placeholder. An empty
        // slot's card leaves coverRect null.
        if (isGame && i + 1 == rows.size())
            card.m_coverRect = box;
        // Spacing follows every row, including the last, so that row is 24 points clear of the
        // primary button. The height sum above counts the same gaps.
        top += Spacing;
    }
    card.m_primary = place(primary, 0);
    top += ButtonSpacing;
    card.m_reject = place(reject, 0);

    // StageFit receives the card's size and the window less 24 points on each side, and gives the
    // factor the card is drawn and hit-tested at.
    card.m_scale = StageFit(window - 2 * QSizeF(WindowMargin, WindowMargin), QSizeF(width, height)).scale;
    const QPointF centre(window.width() / 2, window.height() / 2);
    // A point p moves to c + (p − c) × s. For example, with c = (500, 400), s = 0.8 and a top left
    // corner of (300, 100), the result is (340, 160), and the size is multiplied by 0.8. A null
    // rectangle stays null.
    const auto shrunk = [&](const QRectF& rect) {
        return rect.isNull() ? rect
                             : QRectF(centre + (rect.topLeft() - centre) * card.m_scale, rect.size() * card.m_scale);
    };
    card.m_coverRect = shrunk(card.m_coverRect);
    card.m_primary = shrunk(card.m_primary);
    card.m_reject = shrunk(card.m_reject);
    return card;
}

QString WinnerCard::primaryTitle() const
{
    return m_isGame ? cardText("ACCEPT DESTINY") : cardText("SPIN AGAIN");
}

QRectF WinnerCard::bounds() const
{
    const QPointF centre(m_window.width() / 2, m_window.height() / 2);
    // The stored corner and size are mapped through the same shrink about the centre. The margins
    // and glows are left out.
    return QRectF(centre + (m_topLeft - centre) * m_scale, m_picture.size * m_scale);
}

QRectF WinnerCard::buttonRect(Button button) const
{
    // The stored rectangles are the ones already shrunk, as drawn at presence 1.
    return button == Button::Primary ? m_primary : m_reject;
}

std::optional<WinnerCard::Button> WinnerCard::buttonAt(const QPointF& point) const
{
    // The rectangles are those at presence 1. A card still growing in is hit-tested as if it were
    // in place.
    if (m_primary.contains(point))
        return Button::Primary;
    if (m_reject.contains(point))
        return Button::Reject;
    return std::nullopt;
}

void WinnerCard::paint(QPainter& painter, double presence) const
{
    // Zero or negative presence draws nothing.
    if (presence <= 0)
        return;
    painter.save();
    const QPointF centre(m_window.width() / 2, m_window.height() / 2);
    // Translate, scale and translate back scale about the window's centre by presence × m_scale.
    // At presence 1 this matches the shrunk rectangles.
    painter.translate(centre);
    painter.scale(presence * m_scale, presence * m_scale);
    painter.translate(-centre);
    // Opacity stops at 1, so a presence above 1 only makes the card larger. For example, a
    // presence of 0.5 draws it half-size at half opacity.
    painter.setOpacity(std::min(presence, 1.0));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is drawn at its unscaled top left corner. The transform above moves it to where
    // bounds() reports.
    m_picture.draw(painter, m_topLeft);
    painter.restore();
}
