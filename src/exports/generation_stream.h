#pragma once

#include "exports/poster_statistics.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

#include <array>

// The stacked stream of console eras behind the poster's generation chart: seven bands
// between 1985 and 2026, each swelling towards its peak year, as thick as its share of
// the library's largest generation.

struct GenerationEra
{
    const char* label;
    const char* key; // found in the lower-cased name of a generation
    int start;
    int peak;
    int end;
    QColor color;
};

// In drawing order; each later era stacks on the earlier ones.
const std::array<GenerationEra, 7>& generationEras();

constexpr int kStreamSampleCount = 61;
constexpr int kStreamFirstYear = 1985;
constexpr int kStreamYearSpan = 41; // to 2026

// The games of the first generation in `breakdown` whose lower-cased name holds `key`,
// not counting a place where the key follows a digit ("8-bit" is not found in
// "128-bit"); 10 when no generation holds it.
double eraVolume(const QString& key, const QList<StatCount>& breakdown);

// An era's weight at a year: 1 at its peak year, less by the distance from the peak in
// halves of the era's span, never below 0, and 0 outside the era's years.
double eraWeight(const GenerationEra& era, double year);

struct StreamBand
{
    QColor color;
    double ratio = 0; // its volume against the largest generation, from 0.2 to 1
    // One point per sample, left to right.
    QList<QPointF> top;
    QList<QPointF> bottom;

    // From the first bottom point along the top and back along the bottom.
    QPolygonF outline() const;
};

// The bands in drawing order for a canvas of `size`, stacked upwards from its bottom edge.
QList<StreamBand> generationStreamBands(const QList<StatCount>& breakdown, const QSizeF& size);
