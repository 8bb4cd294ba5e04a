#pragma once

#include "services/lookup_pacing.h"
#include "services/request_trace.h"
#include "services/service_environment.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <qcoro/qcorotask.h>

class ContentViewState;
class Game;

// The main window's metadata refresh: of the games chosen in select mode, one after
// another, or of one game from its card. Every game's changes are one undo step. A game
// is refreshed by one run at a time, and one bulk run at a time; a request for more is
// refused. Main thread only; must not outlive the state it works on.
class MetadataRefresher : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* BulkUndoName = "Refresh Selected Games";
    static constexpr const char* SingleUndoName = "Refresh Game Metadata";

    // Tests hand in a pause that doesn't wait (see LookupPacing).
    MetadataRefresher(ContentViewState& state, ServiceEnvironment environment, LookupPacing::Pause pause = {},
                      QObject* parent = nullptr);

    // Refreshes the selected games that still exist, in library order, on one facade
    // that reads the credentials once for the run. A game whose lookups reached a service
    // is followed by the lookup rest. Ends select mode, sets the bulk counters and returns
    // before any request is sent; `isBulkRefreshing` falls back after the last game (and
    // its rest). While a bulk run is under way it changes nothing and returns false.
    bool refreshSelectedGames();

    // Refreshes one game on a facade of its own; ends when the game is merged, given up
    // or refused because it is already being refreshed.
    QCoro::Task<> refreshGameMetadata(Game* game);
    // Starts refreshGameMetadata and returns at once: the card menu's action.
    void refreshSingleGame(Game* game);

    bool isRefreshing(const Game* game) const { return m_gamesInRefresh.contains(game); }

    // What the window says when a refresh got nothing, for one game by its title or for
    // `count` of the `total` games of a bulk run; the reason follows when the requests
    // tell one.
    static QString gotNothingText(const QString& title, std::optional<LookupProblem> problem);
    static QString gotNothingText(qsizetype count, qsizetype total, std::optional<LookupProblem> problem);

Q_SIGNALS:
    // A refresh ended without anything from any service, for its game or for some games
    // of its run; `message` says so and why.
    void gotNothing(const QString& message);

private:
    QCoro::Task<> runBulkRefresh(QList<QPointer<Game>> games);

    ContentViewState& m_state;
    ServiceEnvironment m_environment;
    LookupPacing m_pacing;
    QSet<const Game*> m_gamesInRefresh;
};
