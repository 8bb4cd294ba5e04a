#pragma once

#include "services/service_environment.h"
#include "services/service_records.h"

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// What a chosen search result puts into a game, whether the game is new (adding a
// result) or an existing one is pointed at another entry (applying a match). The
// details, when the lookup found them, win field by field; the result fills in only
// where the rules allow it.
struct MatchedGameValues
{
    QString title;
    qint64 rawgID = 0;
    // Only from the details when there are details, even when they have no picture.
    QString coverURL;
    std::optional<qint64> metascore;
    // From the details when there are details, even when they list no platforms.
    QString platforms;
    // The details' description, empty when they have none; absent when there are no
    // details at all, so a failed lookup never erases the description a game has.
    std::optional<QString> aboutGame;
    std::optional<QDateTime> releaseDate;
    // HowLongToBeat's hours when found, else the service playtime when it is 1 or more.
    std::optional<double> timeToBeat;
};

MatchedGameValues matchedGameValues(const RAWGGameItem& result, const std::optional<RAWGGameDetails>& details,
                                    std::optional<double> howLongToBeatHours);

// The lookups of a chosen result, as adding it and applying it as a match make them: its
// details first, then, once they are in, HowLongToBeat by the result's name, each on a
// facade of its own so no sheet's search results are touched.
QCoro::Task<MatchedGameValues> lookUpMatchedGameValues(ServiceEnvironment services, RAWGGameItem result);
