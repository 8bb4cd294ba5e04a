/*
 * Maps years and timeline items to era indices, and era indices to colours, held within the six
 * eras.
 */
#include "insights/timeline_eras.h"

#include "model/color_hex.h"
#include "model/timeline_item.h"

#include <algorithm>

int decadeIndex(int year)
{
    if (year < 1980)
        return 0;
    // 1985 gives 1; 2031 gives 6, which is cut to 5.
    return std::min((year - 1970) / 10, TimelineEraCount - 1);
}

QColor timelineEraColor(int eraIndex)
{
    return colorFromHex(timelineEraColors[std::clamp(eraIndex, 0, TimelineEraCount - 1)]);
}

int timelineEraIndex(const TimelineItem& item)
{
    return decadeIndex(item.date().toLocalTime().date().year());
}
