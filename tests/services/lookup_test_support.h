#pragma once

#include "service_test_support.h"

#include "services/credential_store.h"
#include "services/network_manager.h"

#include <QStringList>

// A facade on the fake server with IGDB ready to answer: client id, secret and a
// stored token valid for an hour, so an IGDB lookup sends exactly its one query. RAWG
// and Steam have no key until a test gives one.
class LookupTest : public ServiceTest
{
protected:
    LookupTest()
    {
        credentials.set(CredentialStore::IGDBClientID, "client-1");
        credentials.set(CredentialStore::IGDBClientSecret, "secret");
        credentials.set(CredentialStore::IGDBAccessToken, "stored");
        QSettings().setValue(TwitchTokenClient::ExpiryKey, QDateTime::currentDateTimeUtc().addSecs(3600));
        server.route("/oauth2/token", FakeResponse::json(R"({"access_token": "fresh", "expires_in": 5000})"));
    }

    void withoutIGDB()
    {
        credentials.set(CredentialStore::IGDBClientID, "");
        credentials.set(CredentialStore::IGDBClientSecret, "");
        credentials.set(CredentialStore::IGDBAccessToken, "");
    }

    // The query texts IGDB received, in order.
    QStringList igdbQueries() const
    {
        QStringList queries;
        for (const RecordedRequest& request : server.requests("/v4/games"))
            queries.append(QString::fromUtf8(request.body));
        return queries;
    }

    NetworkManager facade{environment};
};
