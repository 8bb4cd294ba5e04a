#pragma once

#include "model/timeline_item.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// Which console launches the release timeline shows; games are shown under every filter.
enum class TimelineFilter { All, Owned, None };

// The filters in the order the picker offers them.
inline constexpr std::array<TimelineFilter, 3> allTimelineFilters{TimelineFilter::All, TimelineFilter::Owned,
                                                                  TimelineFilter::None};

// "All Consoles", "My Consoles", "Games Only": the picker's labels.
QString rawValue(TimelineFilter filter);

// Whether the library has a platform of that console launch: a lower-cased platform name
// contains the lower-cased launch name or is contained in it, or one of four other names
// of the same console matches ("super nintendo" for SNES, "nintendo entertainment system"
// for NES, "mega drive" for Genesis, "xbox series" for Series X/S). False with no platforms.
bool isOwnedConsole(const QString& consoleName, const QStringList& platforms);

// The items the timeline shows under the filter, in their order: every game, and the
// launches that the filter keeps (`platforms` decides which are owned).
QList<TimelineItem> timelineItemsShown(const QList<TimelineItem>& items, TimelineFilter filter,
                                       const QStringList& platforms);
