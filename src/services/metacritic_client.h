#pragma once

#include "services/service_environment.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// Metacritic: the critic score of a game, read out of the embedded data of the game's
// public page. The page is untrusted: only the digits of the score are taken from it,
// nothing in it is followed (redirects included), and a page beyond a size cap is not
// read. No credential is needed.
//
// A client is built from the environment for one call and must live until the call
// has finished (await it in the expression that builds it).
class MetacriticClient
{
public:
    // More than any game page weighs; a larger answer is not a game page.
    static constexpr qint64 MaxPageBytes = 8 * 1024 * 1024;

    explicit MetacriticClient(ServiceEnvironment environment);

    // The score the page states (no range check), or nothing. Found scores are kept in
    // the response cache under the title's normalised key; a miss is not remembered.
    QCoro::Task<std::optional<qint64>> score(QString title);

private:
    QCoro::Task<std::optional<qint64>> scoreOnPage(QString slug);

    ServiceEnvironment m_environment;
};

// The page names to try for a normalised title (APICache::metacriticKey), without
// duplicates or empty names: one with " & ", " - " and ": " made single hyphens, one
// with colons dropped and double spaces halved; in both, spaces become hyphens and
// everything but letters, marks, digits and hyphens goes.
QStringList metacriticSlugs(const QString& key);

// The score in a page's text: the critic-score summary's score, else the rating value.
std::optional<qint64> metacriticScoreInPage(const QString& page);
