/*
 * Turns a generation breakdown into the poster's stream bands. Each era's volume is found by its
 * key in the breakdown's names and divided by the largest count. Its band's thickness follows the
 * era's triangular weight over 61 sampled years. The bands stack on one baseline that rises from
 * the canvas's bottom edge.
 */
#include "exports/generation_stream.h"

#include "exports/export_style.h"

#include <algorithm>
#include <cmath>

const std::array<GenerationEra, 7>& generationEras()
{
    static const std::array<GenerationEra, 7> eras{{
        {"8-Bit", "8-bit", 1983, 1988, 1995, ExportStyle::red},
        {"16-Bit", "16-bit", 1988, 1993, 1998, ExportStyle::orange},
        {"32/64-Bit", "32-64", 1993, 1998, 2003, ExportStyle::yellow},
        {"128-Bit", "128-bit", 1998, 2003, 2008, ExportStyle::green},
        {"HD Era", "hd era", 2005, 2010, 2016, ExportStyle::cyan},
        {"Modern / 4K", "4k", 2013, 2020, 2026, ExportStyle::purple},
        {"PC / Digital", "pc", 1995, 2015, 2026, ExportStyle::blue},
    }};
    return eras;
}

namespace {

// Whether `name` holds `key` at a place not right after a digit.
bool holdsEraKey(const QString& name, QStringView key)
{
    // Every occurrence is tried, so a name holding both "128-bit" and a separate "8-bit" still
    // matches "8-bit" at its second place.
    for (qsizetype at = name.indexOf(key); at >= 0; at = name.indexOf(key, at + 1))
        if (at == 0 || !name.at(at - 1).isDigit())
            return true;
    return false;
}

constexpr double kMissingEraVolume = 10;
constexpr double kEmptyBreakdownScale = 100;
constexpr double kMinimumRatio = 0.2;
constexpr double kThicknessShare = 0.45;

} // namespace

double eraVolume(const QString& key, const QList<StatCount>& breakdown)
{
    const QString lowerKey = key.toLower();
    for (const StatCount& entry : breakdown)
        if (holdsEraKey(entry.name.toLower(), lowerKey))
            return double(entry.count);
    return kMissingEraVolume;
}

double eraWeight(const GenerationEra& era, double year)
{
    if (year < era.start || year > era.end)
        return 0;
    const double half = (era.end - era.start) * 0.5;
    // Example: 16-Bit (1988 to 1998, peak 1993) has half 5, so 1990 weighs 1 − 3/5 = 0.4. With a
    // peak off centre, as in 2013/2020/2026, the early years fall below 0, hence the max.
    return std::max(0.0, 1.0 - std::abs(year - era.peak) / half);
}

QPolygonF StreamBand::outline() const
{
    QPolygonF polygon;
    if (bottom.isEmpty())
        return polygon;
    polygon << bottom.first();
    for (const QPointF& point : top)
        polygon << point;
    for (auto point = bottom.crbegin(); point != bottom.crend(); ++point)
        polygon << *point;
    return polygon;
}

QList<StreamBand> generationStreamBands(const QList<StatCount>& breakdown, const QSizeF& size)
{
    // With no breakdown, each era's missing volume of 10 against 100 gives 0.1, clamped up to 0.2.
    // With entries, the floor of 1 keeps all-zero counts from dividing by zero.
    double maxVolume = kEmptyBreakdownScale;
    if (!breakdown.isEmpty()) {
        maxVolume = 1;
        for (const StatCount& entry : breakdown)
            maxVolume = std::max(maxVolume, double(entry.count));
    }

    std::array<double, kStreamSampleCount> baseline;
    baseline.fill(size.height());
    QList<StreamBand> bands;
    for (const GenerationEra& era : generationEras()) {
        StreamBand& band = bands.emplace_back();
        band.color = era.color;
        band.ratio = std::clamp(eraVolume(QString::fromLatin1(era.key), breakdown) / maxVolume, kMinimumRatio, 1.0);
        for (int i = 0; i < kStreamSampleCount; ++i) {
            // Samples spread evenly over 1985 to 2026: 61 samples give steps of 41/60 years, and x
            // is the same fraction of the width.
            const double year = double(i) / (kStreamSampleCount - 1) * kStreamYearSpan + kStreamFirstYear;
            const double x = size.width() * (year - kStreamFirstYear) / kStreamYearSpan;
            const double thickness = band.ratio * size.height() * kThicknessShare * eraWeight(era, year);
            band.bottom << QPointF(x, baseline[size_t(i)]);
            // The baseline is shared by the eras, so each band's bottom is the top of the one
            // before it. Y falls as bands stack upwards.
            baseline[size_t(i)] -= thickness;
            band.top << QPointF(x, baseline[size_t(i)]);
        }
    }
    return bands;
}
