/*
 * Tests the generation stream chart's data: how eraVolume matches an era key to a generation label
 * in a breakdown, how each band's ratio is set against the largest generation, and how the bands
 * are sampled and stacked over the timeline. bandOf finds a band by era label and relies on the
 * bands coming back in the same order as generationEras().
 */
#include "exports/generation_stream.h"
#include "exports/generations_chart_card.h"

#include "snapshot_fixture.h"

#include <gtest/gtest.h>

namespace {

const QString kGen3 = QStringLiteral("3rd Gen / 8-Bit (1983-2003)");
const QString kGen6 = QStringLiteral("6th Gen / 128-Bit (1998-2013)");
const QString kGen8 = QStringLiteral("8th Gen / 4K & Hybrid (2012-Pres.)");
const QString kGen9 = QStringLiteral("9th Gen / Modern (2020-Pres.)");

// Returns the band at the same index as the era whose label matches. It throws when no era has
// that label, and the calling test then fails.
const StreamBand& bandOf(const QList<StreamBand>& bands, const char* label)
{
    for (size_t i = 0; i < generationEras().size(); ++i)
        if (QLatin1String(generationEras()[i].label) == QLatin1String(label))
            return bands[qsizetype(i)];
    throw std::logic_error("no such era");
}

} // namespace

TEST(GenerationStream, EachKeyFindsOneGenerationWhateverTheOrder)
{
    const QList<StatCount> sixthOnly = breakdownOf({{kGen6, 7}});
    EXPECT_EQ(eraVolume(QStringLiteral("128-bit"), sixthOnly), 7);
    // With no 8-bit generation present the volume falls back to 10. This shows that the "8-bit"
    // key doesn't match the "128-Bit" label, even though that label contains it as text.
    EXPECT_EQ(eraVolume(QStringLiteral("8-bit"), sixthOnly), 10); // not inside "128-bit"
    for (const auto& breakdown : {breakdownOf({{kGen6, 7}, {kGen3, 2}}), breakdownOf({{kGen3, 2}, {kGen6, 7}})}) {
        EXPECT_EQ(eraVolume(QStringLiteral("8-bit"), breakdown), 2);
        EXPECT_EQ(eraVolume(QStringLiteral("128-bit"), breakdown), 7);
    }
    // "4k" picks the 8th generation's 4 rather than the 9th's 3, although the 9th is listed first.
    EXPECT_EQ(eraVolume(QStringLiteral("4k"), breakdownOf({{kGen9, 3}, {kGen8, 4}})), 4);
    EXPECT_EQ(eraVolume(QStringLiteral("pc"), breakdownOf({{QStringLiteral("PC / Computer Systems"), 9}})), 9);
}

TEST(GenerationStream, RatiosAgainstTheLargestGeneration)
{
    // A sixth generation of 100 games: the missing eras' volume of 10 is the least ratio.
    QList<StreamBand> bands = generationStreamBands(breakdownOf({{kGen6, 100}}), QSizeF(410, 146));
    EXPECT_EQ(bandOf(bands, "128-Bit").ratio, 1.0);
    // 10 against the largest count of 100 would give a ratio of 0.1, but the ratio is raised to
    // 0.2.
    EXPECT_EQ(bandOf(bands, "8-Bit").ratio, 0.2);
    // Of 5 games: a missing era's 10 is more than the largest and is held at 1.
    bands = generationStreamBands(breakdownOf({{kGen6, 5}, {kGen9, 2}}), QSizeF(410, 146));
    EXPECT_EQ(bandOf(bands, "8-Bit").ratio, 1.0);
    EXPECT_EQ(bandOf(bands, "128-Bit").ratio, 1.0);
    // No games at all: every era at the least ratio.
    for (const StreamBand& band : generationStreamBands({}, QSizeF(410, 146)))
        EXPECT_EQ(band.ratio, 0.2);
}

TEST(GenerationStream, BandsStackOnEachOtherFromTheBottom)
{
    const QSizeF canvas(410, 146);
    const QList<StreamBand> bands = generationStreamBands({}, canvas);
    ASSERT_EQ(bands.size(), 7);
    for (const StreamBand& band : bands) {
        ASSERT_EQ(band.top.size(), kStreamSampleCount);
        EXPECT_EQ(band.top.first().x(), 0);
        EXPECT_DOUBLE_EQ(band.top.last().x(), canvas.width());
        EXPECT_EQ(band.outline().size(), 1 + 2 * kStreamSampleCount);
    }
    // Sample 30 of the lowest band's bottom edge lies on the canvas's bottom, where y equals the
    // height.
    EXPECT_EQ(bands[0].bottom[30].y(), canvas.height());
    for (qsizetype b = 1; b < bands.size(); ++b)
        EXPECT_EQ(bands[b].bottom, bands[b - 1].top);

    // At the first sample (1985) only the 8-bit era has begun, at half its weight.
    EXPECT_DOUBLE_EQ(bands[0].top[0].y(), canvas.height() - 0.2 * canvas.height() * 0.45 * 0.5);
    for (qsizetype b = 1; b < bands.size(); ++b)
        EXPECT_EQ(bands[b].top[0], bands[b].bottom[0]) << generationEras()[size_t(b)].label;
    EXPECT_EQ(eraWeight(generationEras()[0], 1988), 1.0);
    EXPECT_EQ(eraWeight(generationEras()[0], 1982), 0.0);
}

TEST(GenerationStream, TheLegendAndTheYears)
{
    // The labels come in text order, so "128-Bit" comes before "8-Bit".
    EXPECT_EQ(generationLegendLabels(), (QStringList{"128-Bit", "16-Bit", "32/64-Bit", "8-Bit", "HD Era", "Modern / 4K",
                                                     "PC / Digital"}));
    EXPECT_EQ(generationTimelineYears().first(), 1985);
    EXPECT_EQ(generationTimelineYears().last(), 2025);
}
