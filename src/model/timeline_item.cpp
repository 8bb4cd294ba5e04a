#include "model/timeline_item.h"

#include "model/game.h"

#include <QTimeZone>

#include <limits>

namespace {

QString uuidText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// The start of year 1: earlier than any release date, and unlike the smallest
// millisecond count it stays valid when converted to any local time zone.
QDateTime distantPast() { return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()); }

} // namespace

Game* TimelineItem::game() const
{
    Game* const* game = std::get_if<Game*>(&m_item);
    return game ? *game : nullptr;
}

const ConsoleEvent* TimelineItem::console() const { return std::get_if<ConsoleEvent>(&m_item); }

QString TimelineItem::id() const
{
    if (const ConsoleEvent* event = console())
        return uuidText(event->id);
    return uuidText(game()->id());
}

QDateTime TimelineItem::date() const
{
    if (const ConsoleEvent* event = console())
        return event->date;
    return game()->releaseDate().value_or(distantPast());
}

qint64 TimelineItem::dateKey() const
{
    if (const ConsoleEvent* event = console())
        return event->date.toMSecsSinceEpoch();
    const std::optional<QDateTime> released = game()->releaseDate();
    return released ? released->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}
