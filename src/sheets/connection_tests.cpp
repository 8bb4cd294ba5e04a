#include "sheets/connection_tests.h"

#include "services/network_manager.h"
#include "services/service_request.h"

namespace ConnectionTests {

bool isSuccess(const QString& status)
{
    return status.contains(QStringLiteral("Success"));
}

QCoro::Task<QString> testRAWGConnection(ServiceEnvironment environment)
{
    NetworkManager facade(std::move(environment));
    co_await facade.search(QStringLiteral("Mario"), true);
    if (!facade.searchResults().isEmpty())
        co_return Success;
    co_return facade.lastSearchProblem() == LookupProblem::Unreachable ? NetworkError : RAWGFailed;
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
    NetworkManager facade(std::move(environment));
    const auto requests = std::make_shared<RequestTrace>();
    facade.setTrace(requests);
    const std::optional<QString> cover = co_await facade.fetchIGDBVerticalCover(
        QStringLiteral("Super Mario Bros."), false, IgdbLookups::Freshness::FromIGDBWithNewToken);
    if (cover && !cover->isEmpty())
        co_return Success;
    co_return requests->problem() == LookupProblem::Unreachable ? NetworkError : IGDBFailed;
}

} // namespace ConnectionTests
