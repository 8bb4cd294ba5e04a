/*
 * Renders the poster's cards onto sheets and checks their layout by pixel and by measurement: stat
 * cards, highlight cards with and without covers, fact tiles, generation charts and symbols. Each
 * card is wrapped as a CardUnderTest, a pair of callables for its height at a width and for
 * painting it into a frame, so renderSheet can stack cards of different types. renderSheet
 * measures every card, sizes an image at device pixel ratio 2, paints the cards one under another
 * and may save the result. Checks then read its pixels at twice the point coordinates.
 */
#include "exports/export_snapshot.h"
#include "exports/export_style.h"
#include "exports/generations_chart_card.h"
#include "exports/poster_cards.h"
#include "exports/poster_statistics.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"
#include "widgets/symbol_image.h"

#include "snapshot_fixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace {

using namespace ExportStyle;

const QColor kPosterBackground(0x0F, 0x0F, 0x12);
constexpr qreal kMargin = 16;
constexpr qreal kGap = 12;

// A card as the tests draw it: its height at a width, and its painting.
struct CardUnderTest
{
    // Height in points for a given width, measured against the paint device passed in.
    std::function<qreal(const QPaintDevice*, qreal)> height;
    std::function<void(QPainter&, const QRectF&)> paint;
};

// Copies the card into both lambdas, so the CardUnderTest stays usable after the card passed in is
// gone.
template <class Card>
CardUnderTest underTest(const Card& card)
{
    return {[card](const QPaintDevice* device, qreal width) { return card.height(device, width); },
            [card](QPainter& painter, const QRectF& frame) { card.paint(painter, frame); }};
}

// The cards one under another on the poster's background, at ratio 2 as the poster is
// rendered; written to $BRINDLEMOOR_SCREENSHOTS/<name>.png when that is set.
QImage renderSheet(const QString& name, const QList<CardUnderTest>& cards, qreal width)
{
    // Heights are first taken on a 1-by-1 image at the same ratio 2, because the sheet's size must
    // be known before the sheet can be made.
    QImage measure(1, 1, QImage::Format_ARGB32_Premultiplied);
    measure.setDevicePixelRatio(2);
    qreal height = kMargin;
    for (const CardUnderTest& card : cards)
        height += card.height(&measure, width) + kGap;
    // The loop added a gap after the last card, and this swaps it for the bottom margin. For two
    // cards of height 100: 16 + 112 + 112 + 4 = 244, that is margin, card, gap, card, margin.
    height += kMargin - kGap;

    // Points are doubled into pixels: at width 219 the sheet is int(219 + 32) × 2 = 502 pixels
    // wide.
    QImage sheet(QSize(int(width + 2 * kMargin) * 2, int(height) * 2), QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(2);
    sheet.fill(kPosterBackground);
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    qreal top = kMargin;
    for (const CardUnderTest& card : cards) {
        // Heights are taken again on the sheet itself and must be positive. These are the heights
        // that place each card's frame.
        const qreal cardHeight = card.height(&sheet, width);
        EXPECT_GT(cardHeight, 0) << name.toStdString();
        card.paint(painter, QRectF(kMargin, top, width, cardHeight));
        top += cardHeight + kGap;
    }
    painter.end();
    // The sheet is written only when the environment variable is set and not empty. The folder is
    // created first, and a failed save fails the test.
    if (const QByteArray folder = qgetenv("BRINDLEMOOR_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        EXPECT_TRUE(sheet.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png"))));
    }
    return sheet;
}

// A plain cover in one colour with a white band across rows 160 to 259, so pixels of a painted
// cover can be compared with a known colour.
QImage sampleCover(QColor color)
{
    QImage image(300, 420, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 160, 300, 100), Qt::white);
    return image;
}

// Whether a pixel of the column at `x` points is mostly green: the 128-bit band.
bool greenBandCrosses(const QImage& image, qreal x)
{
    // Scans every row of the pixel column at x × 2, since the sheet is at ratio 2 and x is given
    // in points.
    for (int y = 0; y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(int(x * 2), y);
        // Mostly green means green above twice the red and more than 30 above the blue.
        if (pixel.green() > 2 * pixel.red() && pixel.green() > pixel.blue() + 30)
            return true;
    }
    return false;
}

} // namespace

TEST(PosterCards, StatCards)
{
    renderSheet(QStringLiteral("poster-stat-cards"),
                {underTest(PosterStatCard{QStringLiteral("TOTAL TITLES"), QStringLiteral("128"),
                                          QStringLiteral("gamecontroller.fill"), blue}),
                 underTest(PosterStatCard{QStringLiteral("HOURS LOGGED"), QStringLiteral("1234h"),
                                          QStringLiteral("clock.fill"), orange}),
                 underTest(PosterStatCard{QStringLiteral("MY SCORE"), QStringLiteral("87.5"), QStringLiteral("star.fill"),
                                          yellow}),
                 underTest(PosterStatCard{QStringLiteral("METASCORE"), QStringLiteral("N/A"), QStringLiteral("sparkles"),
                                          green}),
                 underTest(PosterStatCard{QStringLiteral("HOURS LOGGED"), QStringLiteral("1234567890123h"),
                                          QStringLiteral("clock.fill"), orange})},
                219);
}

TEST(PosterCards, HighlightCardsAndCovers)
{
    // The sheet is kept so its pixels can be read. The point 12 + 21 across and 12 + 5 down from
    // the margin, doubled into pixels, must show the first cover's fill colour. std::nullopt
    // passes no game title, and QImage() passes no cover.
    const QImage sheet = renderSheet(
        QStringLiteral("poster-highlight-cards"),
        {underTest(PosterHighlightCard{QStringLiteral("BIGGEST TIME SINK"),
                                       QStringLiteral("The Witcher 3: Wild Hunt – Game of the Year Edition"),
                                       sampleCover(QColor(0x5E, 0x5C, 0xE6)), QStringLiteral("hourglass.bottomhalf.fill"),
                                       purple}),
         underTest(PosterHighlightCard{QStringLiteral("SMALLEST GAME"), QStringLiteral("Celeste"), QImage(),
                                       QStringLiteral("bolt.fill"), cyan}),
         underTest(PosterHighlightCard{QStringLiteral("TOP MASTERPIECE"), std::nullopt, QImage(),
                                       QStringLiteral("trophy.fill"), yellow}),
         underTest(PosterHighlightCard{QStringLiteral("BIGGEST TIME SINK OF THE WHOLE LONG LIBRARY"),
                                       QStringLiteral("Final Fantasy XIV Online: The Complete Collector's Edition with "
                                                      "Every Expansion"),
                                       sampleCover(Qt::darkGreen), QStringLiteral("hourglass.bottomhalf.fill"), purple})},
        293);
    // The first card's cover sits at its leading edge, inside 12 points of padding.
    EXPECT_EQ(QColor(sheet.pixel(int((kMargin + 12 + 21) * 2), int((kMargin + 12 + 5) * 2))), QColor(0x5E, 0x5C, 0xE6));

    // A card of fixed height 65 that paints one sample cover and, 60 points to its right, the same
    // 45-by-65 frame with an empty image.
    CardUnderTest covers{[](const QPaintDevice*, qreal) { return 65.0; },
                         [](QPainter& painter, const QRectF& frame) {
                             paintPosterCoverArt(painter, QRectF(frame.topLeft(), QSizeF(45, 65)), sampleCover(Qt::darkRed));
                             paintPosterCoverArt(painter, QRectF(frame.topLeft() + QPointF(60, 0), QSizeF(45, 65)), QImage());
                         }};
    renderSheet(QStringLiteral("poster-cover-art"), {covers}, 120);
}

TEST(PosterCards, FactTiles)
{
    const QList<BrindleFactTile> tiles{
        {QStringLiteral("bed.double.fill"), purple, QStringLiteral("NO-SLEEP MARATHON"), QStringLiteral("51.4 Days"),
         QStringLiteral("1234 hrs continuous")},
        {QStringLiteral("bird.fill"), yellow, QStringLiteral("GEESE HEIGHT METRIC"), QStringLiteral("32 Geese"),
         QStringLiteral("Stacked vertically")},
        {QStringLiteral("eyeglasses"), blue, QStringLiteral("CRITICAL BIAS INDEX"), QStringLiteral("Generous (+4.2)"),
         QStringLiteral("vs Metacritic rating")},
        {QStringLiteral("cup.and.saucer.fill"), orange, QStringLiteral("CAFFEINE FUEL"), QStringLiteral("308 Shots"),
         QStringLiteral("1 shot per 4h gaming")},
        {QStringLiteral("clock.arrow.circlepath"), green, QStringLiteral("OLDEST DUST-GATHERER"), QStringLiteral("1986"),
         QStringLiteral("'The Legend of Zelda: A Link to the Past and Four Swords' is your oldest game!")},
        {QStringLiteral("hourglass"), pink, QStringLiteral("LIFETIME HORIZON"), QStringLiteral("3.0 Years"),
         QStringLiteral("At 8 hours/week pace")},
    };
    QList<CardUnderTest> cards;
    for (const BrindleFactTile& tile : tiles)
        cards << underTest(tile);
    renderSheet(QStringLiteral("poster-fact-tiles"), cards, 280);
}

TEST(PosterCards, GenerationCharts)
{
    TempDir dir;
    const std::unique_ptr<ModelContext> library = openSampleLibrary(dir.filePath(QStringLiteral("default.store")), 400);
    ASSERT_TRUE(library);
    // Statistics from a sample library give the third chart a breakdown of generations taken from
    // real data. The assertion checks that this breakdown isn't empty.
    const PosterStatistics fixture = computePosterStatistics(takeExportSnapshot(library->columns()));
    ASSERT_FALSE(fixture.generationBreakdown.isEmpty());

    const struct
    {
        const char* name;
        QList<StatCount> breakdown;
    } charts[] = {
        {"poster-chart-empty", {}},
        {"poster-chart-sixth-generation", breakdownOf({{QStringLiteral("6th Gen / 128-Bit (1998-2013)"), 12}})},
        {"poster-chart-sample-library", fixture.generationBreakdown},
    };
    for (const auto& chart : charts) {
        const GenerationsChartCard card{chart.breakdown};
        const QImage sheet = renderSheet(QString::fromLatin1(chart.name), {underTest(card)}, 912);
        // The sixth generation's era swells around 2005, whatever the breakdown.
        const qreal canvasWidth = 912 - 40;
        // 20/41 of the way across the canvas is read as about 2005, where the sixth generation's
        // band is present. Even the empty breakdown shows it, because every era keeps at least the
        // 0.2 ratio seen in the generation stream tests.
        EXPECT_TRUE(greenBandCrosses(sheet, kMargin + 20 + canvasWidth * 20 / 41)) << chart.name;
        // At 5/41 across, earlier than the sixth generation's years, no green band may cross.
        EXPECT_FALSE(greenBandCrosses(sheet, kMargin + 20 + canvasWidth * 5 / 41)) << chart.name;
    }
}

TEST(PosterCards, CardsMeasureTheSameOnAnImageAndAPdfPage)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    // At 72 dots per inch one PDF unit is one point, so both devices measure in points.
    pdf.setResolution(72);

    const PosterHighlightCard card{QStringLiteral("TOP MASTERPIECE"), QStringLiteral("Chrono Trigger"), QImage(),
                                   QStringLiteral("trophy.fill"), yellow};
    const GenerationsChartCard chart{};
    // Heights on the image at ratio 2 and on the 72-dpi PDF page may differ by at most half a
    // point.
    EXPECT_NEAR(card.height(&image, 293), card.height(&pdf, 293), 0.5);
    EXPECT_NEAR(chart.height(&image, 912), chart.height(&pdf, 912), 0.5);
    // Padding, the 60-point cover: the cover decides the height.
    EXPECT_EQ(card.height(&image, 293), 12 + PosterHighlightCard::coverSize.height() + 12);
}

TEST(PosterCards, EverySymbolOfThePosterIsOneOfOurs)
{
    const QStringList names{
        "gamecontroller.fill", "clock.fill", "star.fill", "sparkles", "hourglass.bottomhalf.fill", "bolt.fill",
        "trophy.fill", "gamecontroller", "waveform.path.ecg", "bed.double.fill", "bird.fill", "eyeglasses",
        "cup.and.saucer.fill", "clock.arrow.circlepath", "hourglass"};
    CardUnderTest symbols{[&](const QPaintDevice*, qreal) { return 48.0; },
                          [&](QPainter& painter, const QRectF& frame) {
                              // Each symbol gets a 48-point square, 56 points after the one
                              // before, and paintSymbol must return true for every name.
                              for (qsizetype i = 0; i < names.size(); ++i)
                                  EXPECT_TRUE(paintSymbol(painter, names[i],
                                                          QRectF(frame.left() + 56 * qreal(i), frame.top(), 48, 48), white))
                                      << names[i].toStdString();
                          }};
    // The sheet is 56 points wide per symbol, so 15 names make 840.
    renderSheet(QStringLiteral("poster-symbols"), {symbols}, 56 * qreal(names.size()));
}
