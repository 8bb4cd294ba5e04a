#pragma once

#include <QColor>
#include <QLatin1String>

#include <array>

class TimelineItem;

// The six eras of the release timeline: every year before 1980 falls into the first.
inline constexpr int TimelineEraCount = 6;

// 0 before 1980, 1 for the 1980s, 2 for the 1990s, 3 for the 2000s, 4 for the 2010s and
// 5 from 2020 on.
int decadeIndex(int year);

// The decade names and colours ("#RRGGBB") by era index.
inline constexpr std::array<QLatin1String, TimelineEraCount> timelineEraLabels{
    QLatin1String("1970s"), QLatin1String("1980s"), QLatin1String("1990s"),
    QLatin1String("2000s"), QLatin1String("2010s"), QLatin1String("2020s")};
inline constexpr std::array<QLatin1String, TimelineEraCount> timelineEraColors{
    QLatin1String("#D96B27"), QLatin1String("#E52E71"), QLatin1String("#00A896"),
    QLatin1String("#028090"), QLatin1String("#3A86EF"), QLatin1String("#7209B7")};

QColor timelineEraColor(int eraIndex);

// The era of the item's date in the local calendar (a launch's date, a game's release
// date, the distant past for a game without one).
int timelineEraIndex(const TimelineItem& item);
