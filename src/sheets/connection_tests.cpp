#include "sheets/connection_tests.h"

#include "services/credential_store.h"
#include "services/network_manager.h"
#include "services/service_request.h"

namespace ConnectionTests {

namespace {

// The text of a test that failed for the problem its requests met, or for `failed`
// when they met none (the service answered, and found nothing).
QCoro::Task<QString> failureText(std::optional<LookupProblem> problem, CredentialStore& store, QString failed)
{
    if (problem == LookupProblem::Unreachable)
        co_return NetworkError;
    if (problem != LookupProblem::NoKey)
        co_return failed;
    // The sheet saves a key before testing it, so a store without one could not keep it.
    const std::optional<CredentialStore::Error> unavailable = co_await store.checkAvailable();
    co_return unavailable ? NotSaved + u' ' + unavailable->message : NotSaved;
}

} // namespace

bool isSuccess(const QString& status)
{
    return status.contains(QStringLiteral("Success"));
}

QCoro::Task<QString> testRAWGConnection(ServiceEnvironment environment)
{
    CredentialStore& store = *environment.credentials;
    NetworkManager facade(std::move(environment));
    co_await facade.search(QStringLiteral("Mario"), true);
    if (!facade.searchResults().isEmpty())
        co_return Success;
    co_return co_await failureText(facade.lastSearchProblem(), store, RAWGFailed);
}

QCoro::Task<QString> testSteamConnection(ServiceEnvironment environment, QString key)
{
    // The key travels as one encoded query value, so characters such as "&" or "#"
    // typed in it can't change the request.
    const std::optional<QUrl> url = serviceURL(environment.endpoints.steam,
                                               QStringLiteral("/ISteamWebAPIUtil/GetSupportedAPIList/v1/"),
                                               {{QStringLiteral("key"), key}});
    if (!url)
        co_return SteamInvalidURL;

    ServiceRequest request;
    request.service = ServiceHost::Steam;
    request.url = *url;
    request.reportToMonitor = false;
    request.waitsForRateLimiter = false;
    const std::optional<ServiceResponse> response = co_await sendServiceRequest(std::move(environment), std::move(request));
    if (!response)
        co_return NetworkError;
    co_return response->status == 200 && !response->body.isEmpty() ? Success : SteamFailed;
}

QCoro::Task<QString> testIGDBConnection(ServiceEnvironment environment)
{
    CredentialStore& store = *environment.credentials;
    NetworkManager facade(std::move(environment));
    const auto requests = std::make_shared<RequestTrace>();
    facade.setTrace(requests);
    const std::optional<QString> cover = co_await facade.fetchIGDBVerticalCover(
        QStringLiteral("Super Mario Bros."), false, IgdbLookups::Freshness::FromIGDBWithNewToken);
    if (cover && !cover->isEmpty())
        co_return Success;
    co_return co_await failureText(requests->problem(), store, IGDBFailed);
}

} // namespace ConnectionTests
