#pragma once

#include "mainwindow/metadata_merge.h"
#include "services/request_trace.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class Game;
class NetworkManager;

// Asks the services about one game: its details, HowLongToBeat's hours and IGDB's
// vertical cover, all three at once; then, when the details are absent, searches the
// title and fetches the details of the first hit. Only this call's own search counts:
// hits an earlier search left in the facade are dropped first. The facade must stay
// alive until the call ends.
QCoro::Task<MetadataAnswers> fetchMetadata(NetworkManager& facade, QString title, std::optional<qint64> rawgID);

// What the refresh of one game came to.
struct RefreshOutcome
{
    // No service had anything for the game: no details, hours, vertical cover or hit.
    bool gotNothing = false;
    // Why, when the requests tell (no key, no network, a refusal, a rate limit).
    std::optional<LookupProblem> problem;
    // A server answered one of the requests.
    bool reachedService = false;
};

// Refreshes one game: fetches its answers, merges them and writes the changes in one
// turn as one undo step with the given name. A game deleted before the answers are in
// is passed over, and got something as far as the caller is concerned (its requests
// still count as reaching a service or not).
QCoro::Task<RefreshOutcome> refreshGame(NetworkManager& facade, QPointer<Game> game, QString undoName,
                                        HitGenresWithoutDetails hitGenres);
