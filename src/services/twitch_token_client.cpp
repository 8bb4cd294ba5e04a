#include "services/twitch_token_client.h"

#include "services/credential_store.h"
#include "services/igdb_records.h"
#include "services/request_trace.h"
#include "services/service_request.h"

#include <QDateTime>
#include <QSettings>

namespace {

// A token this close to its expiry is renewed rather than used.
constexpr qint64 RenewalMarginMs = 60'000;

} // namespace

TwitchTokenClient::TwitchTokenClient(ServiceEnvironment environment)
    : m_environment(std::move(environment))
{
}

QCoro::Task<std::optional<QString>> TwitchTokenClient::accessToken(bool forceRefresh)
{
    if (forceRefresh) {
        co_await m_environment.credentials->save(CredentialStore::IGDBAccessToken, QString());
        QSettings().remove(ExpiryKey);
    } else if (std::optional<QString> token = co_await storedToken()) {
        co_return token;
    }
    co_return co_await requestToken();
}

QCoro::Task<std::optional<QString>> TwitchTokenClient::storedToken()
{
    const QString token = co_await m_environment.credentials->read(CredentialStore::IGDBAccessToken);
    if (token.isEmpty())
        co_return std::nullopt;
    const QVariant expiry = QSettings().value(ExpiryKey);
    if (expiry.typeId() != QMetaType::QDateTime)
        co_return token;
    // An expiry that is not a valid moment counts as past (msecsTo gives 0).
    if (QDateTime::currentDateTimeUtc().msecsTo(expiry.toDateTime()) > RenewalMarginMs)
        co_return token;
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> TwitchTokenClient::requestToken()
{
    CredentialStore& credentials = *m_environment.credentials;
    const QString clientID = co_await credentials.read(CredentialStore::IGDBClientID);
    QString clientSecret;
    if (!clientID.isEmpty())
        clientSecret = co_await credentials.read(CredentialStore::IGDBClientSecret);
    if (clientSecret.isEmpty()) {
        if (m_environment.trace)
            m_environment.trace->recordMissingKey(ServiceHost::Twitch);
        co_return std::nullopt;
    }
    const std::optional<QUrl> url = serviceURL(m_environment.endpoints.twitch, QStringLiteral("/oauth2/token"));
    if (!url)
        co_return std::nullopt;

    // The secret travels in the form-encoded body, never in the address, where logs and
    // error texts would show it.
    ServiceRequest request;
    request.service = ServiceHost::Twitch;
    request.url = *url;
    request.method = "POST";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = formBody({{QStringLiteral("client_id"), clientID},
                             {QStringLiteral("client_secret"), clientSecret},
                             {QStringLiteral("grant_type"), QStringLiteral("client_credentials")}});
    request.reportToMonitor = false;

    // Neither the status nor the kind of answer matters: what does not decode as a
    // token is no token.
    const std::optional<ServiceResponse> response = co_await sendServiceRequest(m_environment, request);
    if (!response)
        co_return std::nullopt;
    const std::optional<TwitchTokenResponse> answer = decodeTwitchTokenResponse(response->body);
    if (!answer)
        co_return std::nullopt;

    // The expiry is written only with the token it belongs to; a token that could not
    // be stored is used for this call and asked for again next time.
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(answer->expires_in);
    if (!(co_await credentials.save(CredentialStore::IGDBAccessToken, answer->access_token)))
        QSettings().setValue(ExpiryKey, expiry);
    co_return answer->access_token;
}
