/*
 * Matches console launches against the library's platforms and picks which timeline items each
 * filter keeps. Platforms are lower-cased once per call. Each launch name is then compared with
 * that list either by a substring in either direction or by one of four alias pairs.
 */
#include "insights/timeline_filter.h"

namespace {

bool isOwnedByLowerCase(const QString& name, const QStringList& lowerPlatforms)
{
    for (const QString& platform : lowerPlatforms) {
        // The test runs both ways round: a platform "xbox" matches a launch named "Xbox 360",
        // since both sides are lower-cased.
        if (platform.contains(name) || name.contains(platform))
            return true;
        if ((name == u"snes" && platform.contains(u"super nintendo"))
            || (name == u"nes" && platform.contains(u"nintendo entertainment system"))
            || (name == u"genesis" && platform.contains(u"mega drive"))
            || (name == u"series x/s" && platform.contains(u"xbox series")))
            return true;
    }
    return false;
}

QStringList lowerCased(const QStringList& texts)
{
    QStringList lower;
    lower.reserve(texts.size());
    for (const QString& text : texts)
        lower.append(text.toLower());
    return lower;
}

} // namespace

QString rawValue(TimelineFilter filter)
{
    switch (filter) {
    case TimelineFilter::All: return QStringLiteral("All Consoles");
    case TimelineFilter::Owned: return QStringLiteral("My Consoles");
    case TimelineFilter::None: return QStringLiteral("Games Only");
    }
    return {};
}

bool isOwnedConsole(const QString& consoleName, const QStringList& platforms)
{
    return isOwnedByLowerCase(consoleName.toLower(), lowerCased(platforms));
}

QList<TimelineItem> timelineItemsShown(const QList<TimelineItem>& items, TimelineFilter filter,
                                       const QStringList& platforms)
{
    // All returns the list unchanged and skips the lower-casing.
    if (filter == TimelineFilter::All)
        return items;
    const QStringList lowerPlatforms = lowerCased(platforms);
    QList<TimelineItem> shown;
    shown.reserve(items.size());
    for (const TimelineItem& item : items) {
        const ConsoleEvent* launch = item.console();
        // An item without a console launch is a game and is kept under every filter.
        if (!launch) {
            shown.append(item);
            continue;
        }
        // None drops every launch; Owned keeps only the launches that match a platform.
        if (filter == TimelineFilter::Owned && isOwnedByLowerCase(launch->name.toLower(), lowerPlatforms))
            shown.append(item);
    }
    return shown;
}
