#pragma once

#include "services/service_environment.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// One hit of the HowLongToBeat search: its title and main-story time in seconds.
struct HLTBGame
{
    QString game_name;
    qint64 comp_main = 0;
};

// HowLongToBeat: how many hours the main story of a game takes, from the site's search.
// The answer is untrusted: only the hit's name and whole-number time are read from it,
// nothing in it is followed (redirects included), and an answer beyond a size cap is
// not read. No credential is needed.
//
// A client is built from the environment for one call and must live until the call
// has finished (await it in the expression that builds it).
class HowLongToBeatClient
{
public:
    // Twenty search hits weigh a few kilobytes each.
    static constexpr qint64 MaxAnswerBytes = 2 * 1024 * 1024;

    explicit HowLongToBeatClient(ServiceEnvironment environment);

    // The hours of the best hit, or nothing. Found hours are kept in the response cache
    // under the lower-cased, trimmed title; a miss is not remembered.
    QCoro::Task<std::optional<double>> hours(QString title);

private:
    ServiceEnvironment m_environment;
};

// The search request's JSON body; the search terms are the title split at every space,
// empty terms kept.
QByteArray howLongToBeatSearchBody(const QString& title);

// The hits of an answer, or nothing when it breaks a rule anywhere.
std::optional<QList<HLTBGame>> decodeHowLongToBeatAnswer(const QByteArray& body);

// The hit to take for a lookup key, among those with a positive time: the first whose
// lower-cased name is the key, else the first whose name contains it, else the first.
std::optional<HLTBGame> bestHowLongToBeatHit(const QList<HLTBGame>& hits, const QString& key);
